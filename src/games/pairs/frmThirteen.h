// Thirteens: ten cards in two rows of five; a king goes alone, two cards
// whose ranks add up to 13 go together, and the stock refills each place.
#pragma once

#include "pairs/RefilledPairs.h"

namespace corvalen {

using ThirteenState = RefilledGrid<10>;

// The ranks of the picked card and the card clicked second add up to 13; a
// king never pairs, and goes alone.
inline constexpr RefilledPairsGame kThirteens{
    .Places = 10,
    .PairTest = [](int pickRank, int rank) { return pickRank + rank == 13; },
    .StayingRank = kNoRank,
    .AloneRank = 13,
    .WinScore = 52,
};

// P1(0..4) the top row, P1(5..9) below them.
class frmThirteen : public RefilledPairs<10> {
public:
    explicit frmThirteen(DealContext& context);
};

}  // namespace corvalen
