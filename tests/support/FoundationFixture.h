// Fixtures for the foundation games' tests: the window opened in a harness,
// the panels as the player reads them, the literal places of the table, what
// the table does after a win, and for both Auld Lang Syne windows a table of
// clicks and the rows dealt and played.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "support/FoundationDeals.h"

namespace corvalen::testing {

// The second pack's copy of a card.
constexpr int Second(int card) { return card + 52; }

template <typename G>
class FoundationTest : public ::testing::Test {
protected:
    // deckLabel: panel 3 up to its number, as the window writes it.
    FoundationTest(int game, std::string deckLabel) : g(h.Open<G>(game)), deckLabel_(std::move(deckLabel)) {}

    Harness h;
    G& g;

    Picture Face(int id) const { return g.Table()[id].picture; }
    bool Shown(int id) const { return g.Table().Visible(id); }
    void ExpectPanels(int score, int left) {
        EXPECT_EQ(g.Panel(2), "Score:  " + std::to_string(score));
        EXPECT_EQ(g.Panel(3), deckLabel_ + std::to_string(left));
        EXPECT_EQ(h.start.deal.Score, score);
    }
    // Each control at its (left, top).
    void ExpectPlaces(std::initializer_list<std::tuple<int, int, int>> places) const {
        const CardTable& t = g.Table();
        for (const auto& [id, left, top] : places)
            EXPECT_EQ((std::pair{t[id].left, t[id].top}), (std::pair{left, top})) << g.ControlName(id);
    }

    // After the win the table stays as it is, whatever is clicked (and
    // whatever `more` does), and no second dialog shows.
    template <typename More>
    void ExpectTheWonTableStays(More&& more) {
        const std::vector<std::string> won = Snapshot(g.Table());
        h.ClickAllOver();
        more();
        EXPECT_EQ(Snapshot(g.Table()), won);
        EXPECT_EQ(h.services.winDialogs, 1);
    }
    // Redeal after the win counts it (TotalWins was `wins` before) and shows
    // the deal as it was first `dealt`.
    void ExpectRedealCountsTheWinAndRepeats(const std::vector<std::string>& dealt, std::int32_t wins) {
        h.start.RunCommand(Command::GameRedeal);
        EXPECT_EQ(h.start.TotalWins, wins + 1);
        EXPECT_EQ(SeenOf(g.Table()), dealt);
    }

    // Redeals `order` (52 cards) laid over an earlier two-pack deal, whose
    // cards ShuffleDeck(53..104) and DealtDeck(49..104) still hold: the walk
    // that takes the aces out stops at 52 and leaves DealtDeck(49..) alone.
    void RedealOverAnEarlierTwoPackDeal(const std::vector<int>& order) {
        for (int i = 53; i <= 104; ++i) h.start.ShuffleDeck[static_cast<std::size_t>(i)] = static_cast<CardNumber>(i);
        for (int i = 49; i <= 104; ++i)
            h.start.deal.DealtDeck[static_cast<std::size_t>(i)] = static_cast<CardNumber>(153 - i);
        for (std::size_t i = 0; i < order.size(); ++i) {
            h.start.ShuffleDeck[i + 1] = static_cast<CardNumber>(order[i]);
            h.start.deal.DealtDeck[i + 1] = static_cast<CardNumber>(order[i]);
        }
        const auto past = std::vector<CardNumber>(h.start.deal.DealtDeck.begin() + 49, h.start.deal.DealtDeck.end());
        h.start.RunCommand(Command::GameRedeal);
        EXPECT_EQ(std::vector<CardNumber>(h.start.deal.DealtDeck.begin() + 49, h.start.deal.DealtDeck.end()), past);
    }

private:
    std::string deckLabel_;
};

// Auld Lang Syne and Double Auld Lang Syne (G::kColumns columns of G::kRows).
template <typename G>
class AuldColumnsTest : public FoundationTest<G> {
protected:
    using FoundationTest<G>::FoundationTest;
    using FoundationTest<G>::h;
    using FoundationTest<G>::g;
    using FoundationTest<G>::Face;
    using FoundationTest<G>::Shown;
    using FoundationTest<G>::ExpectPanels;

    struct Step {
        const char* what;
        int control;
        int foundation;  // where the card goes, or -1 when refused
        int face;        // the face the foundation shows then
        int score, left;
    };
    // Clicks each step's control: a card that goes up leaves its slot and tops
    // its foundation; a refused card changes nothing; panels after each.
    void PlaySteps(const std::vector<Step>& steps) {
        for (const Step& s : steps) {
            SCOPED_TRACE(s.what);
            const std::vector<std::string> before = Snapshot(g.Table());
            h.Click(s.control);
            if (s.foundation >= 0) {
                EXPECT_FALSE(Shown(s.control));
                EXPECT_EQ(Face(g.pF1(s.foundation)), iCard(s.face));
                EXPECT_EQ(g.S().FoundationTop[static_cast<std::size_t>(s.foundation)], CardRank(s.face));
            } else if (s.control != g.pDeck) {
                EXPECT_EQ(Snapshot(g.Table()), before);
            }
            ExpectPanels(s.score, s.left);
        }
    }

    // With the columns empty before `row` (0-based) was dealt into their top
    // slots, plays that row from left to right: the card at DealtDeck position
    // p goes onto foundation (p - 1) / 12, a suit of a pack to each, and no win
    // dialog shows before the last card.
    void PlayTopRow(int row) {
        for (int c = 0; c < G::kColumns; ++c) {
            const int position = G::kColumns * row + c + 1;
            ASSERT_TRUE(Shown(g.P1(c))) << "the row did not land in the top slots";
            EXPECT_FALSE(Shown(g.P1(c + G::kColumns)));
            ASSERT_EQ(g.S().SlotCard[static_cast<std::size_t>(c)], position);
            ASSERT_TRUE(h.ClickAsPlayer(g.P1(c)));
            ASSERT_FALSE(Shown(g.P1(c))) << "card " << position << " did not play";
            EXPECT_EQ(Face(g.pF1((position - 1) / 12)),
                      iCard(h.start.deal.DealtDeck[static_cast<std::size_t>(position)]));
            if (h.start.deal.Score < G::kCards) {
                EXPECT_EQ(h.services.winDialogs, 0);
            }
        }
    }

    // Clicks the stock until the last row is dealt, without play: it shows
    // until then and panel 3 counts each row down. Then slot k shows dealt[k],
    // and the hidden stock, clicked all the same, deals nothing.
    void DealEveryRowLeft(const std::vector<int>& dealt) {
        for (int row = g.S().RowsDealt + 1; row <= G::kRows; ++row) {
            SCOPED_TRACE("row " + std::to_string(row));
            ASSERT_TRUE(h.ClickAsPlayer(g.pDeck));
            EXPECT_EQ(Shown(g.pDeck), row < G::kRows);
            ExpectPanels(G::kColumns, G::kStock - G::kColumns * row);
        }
        for (int k = 0; k < G::kStock; ++k) {
            EXPECT_TRUE(Shown(g.P1(k)));
            EXPECT_EQ(Face(g.P1(k)), iCard(dealt[static_cast<std::size_t>(k)])) << "P1(" << k << ")";
        }
        const std::vector<std::string> after = Snapshot(g.Table());
        h.Click(g.pDeck);
        EXPECT_EQ(Snapshot(g.Table()), after);
        EXPECT_EQ(g.S().RowsDealt, G::kRows);
        ExpectPanels(G::kColumns, 0);
    }
};

}  // namespace corvalen::testing
