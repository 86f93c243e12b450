// Pairs: nine cards in three rows of three; two cards of one rank go
// together and the stock refills their places.
#pragma once

#include "games/pairs/RefilledPairs.h"

namespace corvalen {

using PairsState = RefilledGrid<9>;

// P1(i): row i div 3, column i mod 3.
class frmPairs : public RefilledPairs<frmPairs, 9> {
public:
    explicit frmPairs(DealContext& context);

    // The picked card and the card clicked second are of one rank.
    static constexpr bool PairTest(int pickRank, int rank) { return pickRank == rank; }
    static constexpr int kWinScore = 52;
};

}  // namespace corvalen
