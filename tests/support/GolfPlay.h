// Golf and Easy Golf deals laid out to be played in a chosen order, and the
// play of such a deal as a player clicks it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sequence/frmGolf.h"
#include "support/Harness.h"

namespace corvalen::testing {

// A Golf or Easy Golf deal laid out so that it can be played in a given order.
// Each move takes a card from the tableau or turns it from the stock. The n-th
// tableau card played lies lowest in column n mod 7, row 4 - n div 7, so it is
// uncovered when its turn comes; the stock holds the turned cards in order.
struct GolfMove {
    int card;
    bool fromStock;
};
struct GolfDeal {
    std::vector<int> order;  // DealtDeck(1..52)
    std::vector<int> moves;  // per move: the tableau index P1(i), or -1 for the stock
};
// Appends the cards of one suit from rank a to rank b (upwards or downwards).
inline void AddRun(std::vector<GolfMove>& moves, int suit, int a, int b, bool fromStock) {
    const int step = a <= b ? 1 : -1;
    for (int r = a;; r += step) {
        moves.push_back({Card(r, suit), fromStock});
        if (r == b) break;
    }
}
inline GolfDeal GolfDealPlayedAs(int waste, const std::vector<GolfMove>& moves) {
    GolfDeal deal;
    deal.order.assign(52, 0);
    deal.order[35] = waste;  // DealtDeck(36)
    int tableau = 0, stock = 0;
    for (const GolfMove& m : moves) {
        if (m.fromStock) {
            deal.order.at(static_cast<std::size_t>(36 + stock++)) = m.card;  // DealtDeck(37 + k)
            deal.moves.push_back(-1);
        } else {
            const int i = (4 - tableau / 7) * 7 + tableau % 7;
            ++tableau;
            deal.order.at(static_cast<std::size_t>(i)) = m.card;  // DealtDeck(i + 1)
            deal.moves.push_back(i);
        }
    }
    return deal;
}

// What a played deal showed: the score at which the tableau emptied, and the
// won flag and panels while the win dialog was open.
struct GolfPlay {
    int clearedAt = 0;
    bool wonFlagDuringDialog = true;
    std::string scoreDuringDialog, deckDuringDialog;
};

// Plays the deal's moves through the hit test; every move must play and
// nothing may win before the last.
inline GolfPlay PlayGolfDeal(Harness& h, frmGolf& g, const GolfDeal& deal) {
    GolfPlay out;
    h.services.onWinDialog = [&] {
        out.wonFlagDuringDialog = h.start.deal.GameWon;
        out.scoreDuringDialog = g.Panel(2);
        out.deckDuringDialog = g.Panel(3);
    };
    for (std::size_t n = 0; n < deal.moves.size(); ++n) {
        SCOPED_TRACE("move " + std::to_string(n));
        const int i = deal.moves[n];
        EXPECT_TRUE(h.ClickAsPlayer(i < 0 ? g.pDeck : g.P1(i)));
        EXPECT_EQ(h.start.deal.Score, static_cast<int>(n) + 2) << "the move did not play";
        if (h.start.deal.Score != static_cast<int>(n) + 2) break;
        if (n + 1 < deal.moves.size()) {
            EXPECT_EQ(h.services.winDialogs, 0);
            EXPECT_FALSE(h.start.deal.GameWon);
        }
        bool cleared = true;
        for (int p = 0; p < 35; ++p) cleared = cleared && !g.Table().Visible(g.P1(p));
        if (out.clearedAt == 0 && cleared) out.clearedAt = h.start.deal.Score;
    }
    h.services.onWinDialog = nullptr;
    return out;
}

}  // namespace corvalen::testing
