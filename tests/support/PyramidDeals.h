// Deals for the tests of Pyramid, Pyramid 2 and Triangle: where each table
// position's card lies in the deal order, the pair rule as a table, the
// cards of a deal built to be won, and a fixture that opens their windows.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <type_traits>
#include <utility>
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

// Shuffled orders (DealtDeck(1..52)) the search wins, for the tests of its
// shortcuts: Pyramid's eight of the 57 of a thousand random shuffles that it
// wins, and the first eight of bench/deals that Pyramid 2 and Triangle win.
inline const std::vector<std::vector<int>>& PyramidWinnableDeals() {
    static const std::vector<std::vector<int>> deals = {
        {20, 37, 36, 41, 44, 2, 1, 12, 14, 11, 27, 50, 46, 52, 31, 45, 6, 40, 49, 8, 4, 42, 28, 32, 16, 43,
         30, 47, 5, 9, 39, 15, 34, 29, 38, 7, 3, 51, 21, 13, 23, 25, 33, 24, 48, 26, 18, 17, 35, 10, 22, 19},
        {46, 31, 44, 21, 33, 4, 40, 13, 25, 39, 36, 49, 5, 52, 18, 27, 26, 47, 9, 16, 14, 45, 17, 19, 41, 12,
         28, 8, 48, 10, 51, 38, 42, 37, 34, 24, 22, 6, 23, 1, 29, 35, 3, 43, 11, 50, 2, 15, 30, 32, 7, 20},
        {26, 17, 27, 38, 10, 1, 49, 4, 33, 12, 34, 15, 19, 20, 28, 43, 13, 50, 48, 30, 25, 41, 40, 18, 36, 52,
         44, 2, 37, 39, 6, 51, 11, 3, 46, 47, 23, 32, 16, 35, 22, 7, 21, 14, 31, 5, 45, 24, 9, 42, 29, 8},
        {26, 25, 19, 16, 20, 38, 23, 35, 40, 5, 30, 32, 8, 10, 15, 21, 27, 52, 48, 12, 44, 17, 42, 6, 37, 47,
         50, 22, 28, 2, 39, 46, 41, 51, 33, 1, 24, 29, 11, 18, 3, 31, 34, 4, 9, 36, 7, 49, 45, 14, 43, 13},
        {34, 36, 3, 17, 12, 7, 50, 18, 38, 22, 2, 31, 43, 40, 4, 46, 42, 47, 45, 1, 49, 9, 52, 5, 25, 15,
         32, 27, 10, 24, 37, 16, 33, 35, 26, 30, 23, 19, 41, 8, 21, 6, 20, 28, 39, 11, 51, 29, 13, 48, 44, 14},
        {20, 50, 51, 44, 52, 38, 32, 48, 17, 11, 40, 10, 28, 2, 12, 9, 49, 42, 26, 22, 37, 25, 45, 16, 35, 4,
         24, 14, 36, 7, 34, 21, 23, 46, 13, 43, 30, 33, 15, 39, 18, 3, 5, 47, 8, 31, 1, 19, 6, 41, 29, 27},
        {11, 39, 5, 47, 14, 6, 33, 31, 9, 38, 30, 2, 46, 45, 29, 48, 34, 4, 50, 36, 12, 40, 7, 17, 35, 26,
         23, 21, 44, 42, 10, 41, 18, 37, 24, 51, 19, 8, 15, 13, 43, 20, 28, 27, 49, 3, 22, 32, 1, 25, 16, 52},
        {23, 41, 48, 13, 3, 34, 5, 21, 12, 1, 42, 40, 11, 26, 25, 7, 14, 10, 39, 37, 47, 17, 31, 16, 8, 30,
         24, 19, 22, 27, 29, 43, 51, 2, 28, 46, 44, 33, 35, 49, 45, 9, 18, 52, 15, 32, 20, 36, 38, 50, 6, 4},
    };
    return deals;
}
inline const std::vector<std::vector<int>>& Pyramid2WinnableDeals() {
    static const std::vector<std::vector<int>> deals = {
        {48, 30, 1, 18, 8, 2, 52, 4, 35, 29, 26, 13, 22, 50, 20, 45, 14, 21, 12, 10, 41, 16, 5, 19, 42, 27,
         39, 7, 6, 43, 9, 44, 38, 3, 11, 40, 49, 46, 36, 23, 32, 51, 37, 15, 28, 17, 34, 33, 47, 31, 25, 24},
        {50, 32, 15, 40, 48, 6, 4, 35, 3, 23, 29, 8, 21, 37, 28, 36, 38, 9, 27, 17, 52, 7, 49, 31, 16, 45,
         19, 22, 46, 34, 42, 30, 41, 44, 25, 24, 14, 13, 47, 5, 12, 51, 2, 1, 11, 10, 18, 33, 43, 39, 26, 20},
        {5, 27, 47, 23, 46, 43, 20, 48, 6, 33, 34, 42, 25, 37, 11, 41, 50, 40, 31, 8, 12, 1, 36, 30, 22, 14,
         18, 38, 49, 16, 39, 29, 2, 24, 21, 3, 51, 10, 52, 15, 28, 4, 44, 32, 45, 13, 19, 35, 17, 26, 9, 7},
        {42, 34, 36, 27, 12, 24, 37, 4, 2, 7, 44, 43, 20, 35, 38, 46, 6, 51, 49, 18, 14, 41, 11, 21, 33, 26,
         13, 32, 1, 28, 19, 50, 40, 31, 16, 52, 5, 23, 48, 8, 15, 9, 47, 39, 25, 10, 22, 17, 45, 29, 30, 3},
        {34, 18, 7, 1, 15, 36, 46, 43, 39, 44, 4, 49, 40, 20, 5, 33, 11, 21, 26, 51, 10, 29, 38, 52, 27, 28,
         42, 12, 23, 16, 17, 35, 41, 14, 50, 8, 24, 3, 13, 31, 47, 2, 6, 22, 32, 19, 30, 48, 9, 45, 25, 37},
        {9, 4, 2, 3, 8, 10, 47, 24, 7, 13, 39, 27, 40, 29, 20, 36, 23, 34, 49, 19, 32, 1, 38, 44, 17, 52,
         30, 35, 33, 21, 15, 51, 46, 28, 50, 45, 5, 16, 48, 6, 41, 43, 25, 37, 31, 18, 22, 14, 12, 42, 11, 26},
        {5, 51, 30, 1, 18, 12, 26, 16, 39, 42, 41, 10, 6, 44, 47, 33, 27, 32, 7, 52, 43, 15, 29, 19, 37, 23,
         46, 20, 35, 21, 38, 45, 36, 50, 2, 25, 3, 4, 31, 22, 17, 40, 34, 13, 48, 28, 49, 24, 11, 8, 14, 9},
        {49, 40, 2, 36, 37, 35, 13, 8, 10, 28, 30, 33, 4, 5, 38, 52, 20, 3, 50, 34, 7, 31, 42, 14, 27, 21,
         46, 18, 12, 41, 47, 44, 1, 39, 9, 45, 16, 15, 24, 48, 17, 23, 32, 51, 19, 11, 26, 29, 43, 22, 6, 25},
    };
    return deals;
}
inline const std::vector<std::vector<int>>& TriangleWinnableDeals() {
    static const std::vector<std::vector<int>> deals = {
        {28, 30, 20, 39, 12, 18, 27, 49, 48, 44, 37, 34, 17, 31, 8, 15, 52, 4, 3, 2, 46, 14, 36, 10, 11, 32,
         33, 38, 21, 19, 35, 50, 24, 29, 25, 40, 51, 6, 26, 7, 1, 41, 13, 23, 22, 43, 42, 5, 47, 9, 45, 16},
        {3, 37, 21, 14, 8, 13, 47, 27, 41, 17, 40, 44, 45, 16, 22, 1, 15, 5, 12, 50, 2, 23, 38, 19, 33, 34,
         7, 43, 10, 30, 25, 28, 4, 51, 9, 11, 32, 46, 29, 48, 42, 52, 36, 26, 31, 20, 39, 6, 24, 49, 35, 18},
        {37, 40, 35, 46, 36, 34, 27, 43, 42, 49, 11, 20, 6, 14, 8, 19, 47, 26, 15, 39, 22, 5, 7, 52, 10, 23,
         29, 1, 3, 38, 33, 21, 2, 25, 28, 51, 50, 41, 44, 13, 16, 30, 48, 32, 31, 18, 4, 45, 9, 12, 24, 17},
        {52, 33, 40, 4, 3, 5, 43, 26, 31, 15, 10, 16, 17, 8, 14, 35, 2, 9, 7, 18, 42, 20, 19, 50, 36, 29,
         13, 41, 45, 30, 23, 22, 37, 25, 38, 24, 1, 39, 44, 47, 28, 51, 49, 12, 46, 27, 32, 6, 34, 11, 48, 21},
        {30, 27, 33, 38, 51, 9, 44, 34, 23, 14, 20, 45, 22, 16, 35, 39, 43, 13, 10, 42, 12, 19, 24, 7, 6, 46,
         3, 5, 8, 32, 18, 50, 15, 47, 49, 4, 36, 41, 31, 52, 48, 37, 17, 40, 21, 1, 29, 2, 25, 28, 11, 26},
        {31, 29, 10, 3, 42, 43, 46, 47, 23, 36, 28, 15, 41, 1, 38, 22, 14, 33, 27, 8, 32, 44, 7, 51, 20, 17,
         18, 26, 24, 6, 11, 37, 12, 30, 9, 50, 35, 48, 49, 16, 52, 40, 13, 39, 2, 25, 5, 21, 4, 19, 45, 34},
        {36, 3, 7, 14, 24, 2, 47, 50, 25, 1, 29, 42, 11, 26, 33, 38, 23, 9, 16, 37, 21, 46, 28, 19, 32, 5,
         20, 18, 27, 40, 30, 51, 49, 15, 44, 10, 41, 45, 17, 13, 6, 52, 39, 4, 22, 43, 48, 31, 8, 34, 35, 12},
        {38, 50, 25, 19, 7, 14, 4, 21, 2, 47, 13, 27, 3, 42, 43, 34, 33, 11, 9, 40, 10, 24, 30, 28, 37, 15,
         6, 41, 23, 1, 29, 49, 22, 5, 46, 12, 44, 36, 52, 32, 48, 31, 39, 18, 20, 8, 45, 17, 16, 51, 35, 26},
    };
    return deals;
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

    // For the search: the position's key, and the first click of the move it
    // tries alone here, if there is one.
    using Snap = corvalen::Snapshot<std::decay_t<decltype(std::declval<G&>().S())>>;
    Key128 SearchKey() const { return g.GameRulesOf().Key(Snap{h.start.deal, g.S()}); }
    std::optional<Action> ForcedClick() const {
        ActionList first;
        if (!g.GameRulesOf().Forced(Snap{h.start.deal, g.S()}, first)) return std::nullopt;
        return first[0];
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
