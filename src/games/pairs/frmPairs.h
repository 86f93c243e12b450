// Pairs: nine cards in three rows of three; two cards of one rank go
// together and the stock refills their places.
#pragma once

#include "pairs/RefilledPairs.h"

namespace corvalen {

using PairsState = RefilledGrid<9>;

// The picked card and the card clicked second are of one rank.
inline constexpr RefilledPairsGame kPairs{
    .Places = 9,
    .PairTest = [](int pickRank, int rank) { return pickRank == rank; },
    .StayingRank = kNoRank,
    .AloneRank = kNoRank,
    .WinScore = 52,
};

// P1(i): row i div 3, column i mod 3.
class frmPairs : public RefilledPairs<9> {
public:
    explicit frmPairs(DealContext& context);
};

}  // namespace corvalen
