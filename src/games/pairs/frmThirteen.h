// Thirteens: ten cards in two rows of five; a king goes alone, two cards
// whose ranks add up to 13 go together, and the stock refills each place.
#pragma once

#include "games/pairs/RefilledPairs.h"

namespace corvalen {

using ThirteenState = RefilledGrid<10>;

// P1(0..4) the top row, P1(5..9) below them.
class frmThirteen : public RefilledPairs<frmThirteen, 10> {
public:
    explicit frmThirteen(DealContext& context);

    // The ranks of the picked card and the card clicked second add up to 13;
    // a king never pairs.
    static constexpr bool PairTest(int pickRank, int rank) { return pickRank + rank == 13; }
    static constexpr int kAloneRank = 13;
    static constexpr int kWinScore = 52;
};

}  // namespace corvalen
