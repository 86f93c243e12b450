// Block Ten: ten cards in two rows of five; two cards whose ranks add up to
// 10, or two jacks, queens or kings, go together and the stock refills their
// places; tens never move.
#pragma once

#include "games/pairs/RefilledPairs.h"

namespace corvalen {

using BlockTenState = RefilledGrid<10>;

// P1(0..4) the top row, P1(5..9) below them.
class frmBlockTen : public RefilledPairs<frmBlockTen, 10> {
public:
    explicit frmBlockTen(DealContext& context);

    // The ranks of the picked card and the card clicked second make a pair.
    static constexpr bool PairTest(int pickRank, int rank) {
        return pickRank + rank == 10 || (pickRank == rank && rank >= 11);
    }
    static constexpr int kStayingRank = 10;
    static constexpr int kWinScore = 48;
};

}  // namespace corvalen
