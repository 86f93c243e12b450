// Deals for the tests of Pyramid, Pyramid 2 and Triangle: where each table
// position's card lies in the deal order, the pair rule as a table, the
// cards of a deal built to be won, and a fixture that opens their windows.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "support/Harness.h"

namespace corvalen::testing {

// Position i of the pyramid or the triangle takes DealtDeck(52 - i).
constexpr int DealtAt(int i) { return 52 - i; }

// Two free cards of these ranks, the first picked, the second clicked.
struct PairCase {
    int first;
    int second;
    bool removed;
};
inline void PrintTo(const PairCase& c, std::ostream* os) {
    *os << c.first << " with " << c.second << (c.removed ? " pairs" : " does not pair");
}
inline std::string PairName(const PairCase& c) {
    return "Rank" + std::to_string(c.first) + "With" + std::to_string(c.second);
}
inline const std::vector<PairCase>& PairCases() {
    static const std::vector<PairCase> cases{
        {1, 12, true}, {12, 1, true}, {2, 11, true}, {3, 10, true}, {4, 9, true}, {5, 8, true}, {6, 7, true},
        {6, 6, false}, {7, 7, false}, {1, 11, false}, {12, 13, false}, {1, 13, false}, {5, 9, false}};
    return cases;
}

// The 24 cards of ranks 1..6 and, for each, its partner to 13 in the same
// suit, in the same order.
inline std::vector<int> LowCards() {
    std::vector<int> cards;
    for (int suit : {kClubs, kDiamonds, kHearts, kSpades})
        for (int rank = 1; rank <= 6; ++rank) cards.push_back(Card(rank, suit));
    return cards;
}
inline int PartnerOf(int card) { return Card(13 - CardRank(card), CardSuit(card)); }

// The order in which the 28 cards of a pyramid become free when each row is
// cleared before the row above: row 6 left to right, then row 5, ... the apex last.
inline std::vector<int> PyramidClearingOrder() {
    std::vector<int> order;
    for (int r = 6; r >= 0; --r)
        for (int k = 0; k <= r; ++k) order.push_back(r * (r + 1) / 2 + k);
    return order;
}

// What the player sees of a table, for comparing two moments: each control's
// place and, while it shows, its picture and border; then the z-order. (A
// hidden place keeps the picture it last showed, which no one sees.)
inline std::vector<std::string> ShownTable(const CardTable& table) {
    std::vector<std::string> lines;
    for (int id = 0; id < table.Count(); ++id) {
        const CardControl& c = table[id];
        std::string line = std::to_string(id) + " at " + std::to_string(c.left) + "," + std::to_string(c.top);
        if (!c.visible) {
            line += " hidden";
        } else {
            line += " shows " + std::to_string(static_cast<int>(c.picture.kind)) + "/" + std::to_string(c.picture.index);
            if (c.border) line += " with border";
        }
        lines.push_back(line);
    }
    std::string z = "z-order:";
    for (const int id : table.ZOrder()) z += " " + std::to_string(id);
    lines.push_back(z);
    return lines;
}

// The window of game G, open at catalogue index `index`, with what the tests
// look at on its positions P1 and the checks its deals share.
template <typename G, int index>
class PositionsTest : public ::testing::Test {
protected:
    Harness h;
    G& g = h.template Open<G>(index);
    const CardTable& t = g.Table();

    bool Shown(int i) const { return t.Visible(g.P1(i)); }
    Picture PictureAt(int i) const { return t[g.P1(i)].picture; }
    int Dealt(int n) const { return h.start.deal.DealtDeck[n]; }
    std::vector<Action> Legal() const {
        ActionList legal;
        g.LegalActions(legal);
        return {legal.begin(), legal.end()};
    }

    // The search gives up on the deal laid without a move.
    void ExpectSearchGivesUpAtOnce() {
        const SearchResult r = g.Search(SearchLimits{});
        EXPECT_EQ(r.verdict, Verdict::NotWinnable);
        EXPECT_EQ(r.nodes, 1u);
    }
    // Redeal lays out the deal again, score 0 and the full stock.
    void ExpectRedealLaysOut(const std::vector<std::string>& dealt, const std::string& deckPanel) {
        h.start.RunCommand(Command::GameRedeal);
        EXPECT_EQ(ShownTable(t), dealt);
        EXPECT_EQ(g.Panel(2), "Score:  0");
        EXPECT_EQ(g.Panel(3), deckPanel);
    }

    // What the table showed while the win dialog was open.
    struct DuringDialog {
        bool wonFlag = true;
        std::string score, deck;
    };
    void WatchWinDialog(DuringDialog& seen) {
        h.services.onWinDialog = [this, &seen] {
            seen.wonFlag = h.start.deal.GameWon;
            seen.score = g.Panel(2);
            seen.deck = g.Panel(3);
        };
    }
    // A deal won with all 52 cards gone: one dialog, before the won flag and
    // with the last panels; no click changes the table after it; Redeal
    // counts the win and lays out the deal again.
    void ExpectWonWithAllGoneAndPlayEnded(const std::string& dialog, const DuringDialog& seen,
                                          const std::vector<std::string>& dealt, std::int32_t wins) {
        EXPECT_EQ(h.start.deal.Score, 52);
        EXPECT_EQ(h.services.winDialogs, 1);
        EXPECT_EQ(h.services.calls.back(), dialog);
        EXPECT_FALSE(seen.wonFlag);
        EXPECT_TRUE(h.start.deal.GameWon);
        EXPECT_EQ(seen.score, "Score:  52");
        EXPECT_EQ(seen.deck, "Cards Left in Deck:  0");

        const std::vector<std::string> won = ShownTable(t);
        h.ClickAllOver();
        EXPECT_EQ(ShownTable(t), won);
        EXPECT_EQ(h.services.winDialogs, 1);

        h.start.RunCommand(Command::GameRedeal);
        EXPECT_EQ(h.start.TotalWins, wins + 1);
        EXPECT_EQ(h.start.HighScore, 52);
        EXPECT_EQ(ShownTable(t), dealt);
    }
};

}  // namespace corvalen::testing
