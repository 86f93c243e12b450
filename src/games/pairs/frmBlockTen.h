// Block Ten: ten cards in two rows of five; two cards whose ranks add up to
// 10, or two jacks, queens or kings, go together and the stock refills their
// places; tens never move.
#pragma once

#include "pairs/RefilledPairs.h"

namespace corvalen {

using BlockTenState = RefilledGrid<10>;

// The ranks of the picked card and the card clicked second add up to 10, or
// both are jacks, queens or kings; tens never move.
inline constexpr RefilledPairsGame kBlockTen{
    .Places = 10,
    .PairTest = [](int pickRank, int rank) { return pickRank + rank == 10 || (pickRank == rank && rank >= 11); },
    .StayingRank = 10,
    .AloneRank = kNoRank,
    .WinScore = 48,
};

// P1(0..4) the top row, P1(5..9) below them.
class frmBlockTen : public RefilledPairs<10> {
public:
    explicit frmBlockTen(DealContext& context);
};

}  // namespace corvalen
