// The fixture of the tests of Five Piles and Suits, dealt a row at a time
// from a face-down stock onto piles: the window on a harness, clicks as a
// player makes them, and the checks whose steps read alike in both games,
// each game giving its own places, cards and panels.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "support/Harness.h"
#include "support/PileChecks.h"

namespace corvalen::testing {

// A deal order whose first rows are the given cards, pile 0 first, row k's
// card p at dealPosition(k, p); the other positions take the remaining cards
// in ascending order.
inline std::vector<int> OrderOfRows(const std::vector<std::vector<int>>& rows, int (*dealPosition)(int row, int pile)) {
    std::vector<std::pair<int, int>> placed;
    for (std::size_t k = 0; k < rows.size(); ++k)
        for (std::size_t p = 0; p < rows[k].size(); ++p)
            placed.emplace_back(dealPosition(static_cast<int>(k), static_cast<int>(p)), rows[k][p]);
    return OrderWith(placed);
}

// dealPosition(row, pile): the deal position (1-based) laid on the pile in that row.
template <typename Window, int kIndex, int (*dealPosition)(int row, int pile)>
class RowPilesTest : public ::testing::Test {
protected:
    Harness h;
    Window& g = h.Open<Window>(kIndex);

    const CardControl& At(int i) const { return g.Table()[g.P1(i)]; }
    bool Shown(int i) const { return g.Table().Visible(g.P1(i)); }
    void Click(int i) { ASSERT_TRUE(h.ClickAsPlayer(g.P1(i))) << "P1(" << i << ") does not show"; }
    void DealRow() { ASSERT_TRUE(h.ClickAsPlayer(g.pDeck)); }

    static std::vector<int> Rows(const std::vector<std::vector<int>>& rows) { return OrderOfRows(rows, dealPosition); }

    // The search's key after one pair: of row 0 (places a, b) before row 1
    // is dealt, or of row 1 after; {-1, -1} for none. From the deal as laid.
    Key128 KeyAfterAPair(std::pair<int, int> before, std::pair<int, int> after) {
        h.start.RunCommand(Command::GameRedeal);
        if (before.first >= 0) {
            Click(before.first);
            Click(before.second);
        }
        DealRow();
        if (after.first >= 0) {
            Click(after.first);
            Click(after.second);
        }
        EXPECT_EQ(h.start.deal.Score, 2);
        return Window::Key({h.start.deal, g.S()});
    }

    // The deal from ReverseOrder with deck back 4: only the first row shows,
    // no place has a border, the places listed ({place, left, top}) and the
    // stock lie where the game puts them, the stock face down; no pick, and
    // the panels read name, no score and stockPanel.
    void ExpectFirstRowBesideTheStock(int piles, std::initializer_list<std::tuple<int, int, int>> places,
                                      std::pair<int, int> stock, const char* name, const char* stockPanel) {
        h.start.DeckBackIndex = 4;
        h.Lay(ReverseOrder());  // DealtDeck(n) = 53 - n
        const CardTable& t = g.Table();
        for (int i = 0; i < 52; ++i) {
            SCOPED_TRACE("P1(" + std::to_string(i) + ")");
            EXPECT_EQ(Shown(i), i < piles);
            EXPECT_FALSE(At(i).border);
        }
        // A few places as the table gives them: piles 1200 twips apart, rows 360.
        for (const auto& [i, left, top] : places)
            EXPECT_EQ((std::pair{At(i).left, At(i).top}), (std::pair{left, top})) << "P1(" << i << ")";
        EXPECT_EQ((std::pair{t[g.pDeck].left, t[g.pDeck].top}), stock);
        EXPECT_EQ(t[g.pDeck].picture, iDeck(4));
        EXPECT_TRUE(t[g.pDeck].visible);
        EXPECT_FALSE(t[g.pDeck].border);

        EXPECT_FALSE(h.start.deal.PickActive);
        ASSERT_EQ(g.PanelCount(), 3);
        EXPECT_EQ(g.Panel(1), name);
        EXPECT_EQ(g.Panel(2), "Score:  0");
        EXPECT_EQ(g.Panel(3), stockPanel);
    }

    // With the stock gone, the hidden stock takes no click, not even one sent
    // past the hit test.
    void ExpectTheHiddenStockTakesNoClick() {
        const std::vector<std::string> all = Showing(g.Table());
        EXPECT_FALSE(h.ClickAsPlayer(g.pDeck));
        h.Click(g.pDeck);
        EXPECT_EQ(Showing(g.Table()), all);
        EXPECT_EQ(g.Panel(3), "Cards Left in Deck:  0");
    }

    // Card a on pile 0 is picked, then card b on pile 1 is clicked: both go
    // when `removed`, otherwise the first stays picked.
    void ExpectPairOfTops(int a, int b, bool removed) {
        h.Lay(Rows({{a, b}}));
        Click(0);
        EXPECT_EQ(At(0).picture, iGCard(a));
        Click(1);
        if (removed) {
            EXPECT_FALSE(Shown(0));
            EXPECT_FALSE(Shown(1));
            EXPECT_FALSE(h.start.deal.PickActive);
            EXPECT_EQ(g.Panel(2), "Score:  2");
        } else {
            EXPECT_EQ(At(0).picture, iGCard(a));  // the first card stays picked
            EXPECT_EQ(At(1).picture, iCard(b));
            EXPECT_TRUE(h.start.deal.PickActive);
            EXPECT_EQ(h.start.deal.PickIndex, 0);
            EXPECT_EQ(g.Panel(2), "Score:  0");
        }
    }

    // Laid from order with one row dealt, P1(0) is covered: its strip picks
    // nothing, and with the card at P1(picked) picked, it pairs with nothing.
    void ExpectTheCoveredCardTakesNoClick(const std::vector<int>& order, int picked, int pickedCard) {
        h.Lay(order);
        DealRow();
        const std::vector<std::string> dealt = Showing(g.Table());
        Click(0);  // the strip of the card under P1(0)'s pile top
        EXPECT_EQ(Showing(g.Table()), dealt);
        EXPECT_FALSE(h.start.deal.PickActive);
        Click(picked);  // the covered card would pair with it
        Click(0);
        EXPECT_TRUE(Shown(0));
        EXPECT_EQ(h.start.deal.PickIndex, picked);
        EXPECT_EQ(At(picked).picture, iGCard(pickedCard));
        EXPECT_EQ(g.Panel(2), "Score:  0");
    }

    // From ReverseOrder, card is picked at P1(pile); the next row drops the
    // pick and lays cardOver at P1(over) on it, the stock panel then reads
    // stockPanel; the dropped card's strip does nothing.
    void ExpectTheStockDropsThePick(int pile, int card, int over, int cardOver, const char* stockPanel) {
        h.Lay(ReverseOrder());
        Click(pile);
        ASSERT_EQ(At(pile).picture, iGCard(card));
        DealRow();
        EXPECT_FALSE(h.start.deal.PickActive);
        EXPECT_EQ(At(pile).picture, iCard(card));
        EXPECT_EQ(At(over).picture, iCard(cardOver));
        EXPECT_EQ(g.Panel(3), stockPanel);
        // The dropped card lies under the new row now: its strip does nothing.
        const std::vector<std::string> dealt = Showing(g.Table());
        Click(pile);
        EXPECT_EQ(Showing(g.Table()), dealt);
        EXPECT_FALSE(h.start.deal.PickActive);
    }

    // From order, three more rows dealt, the cards at `removed` clicked away,
    // and a row dealt onto the places they left: after the rows and after the
    // refill, where two cards of a pile overlap the one laid later shows.
    void ExpectCardsLaidLaterLieInFront(const std::vector<int>& order, int piles, std::initializer_list<int> removed) {
        h.Lay(order);
        for (int k = 0; k < 3; ++k) DealRow();
        {
            SCOPED_TRACE("the rows dealt");
            ExpectEachCardInFrontOfTheOneBefore(piles, 4 * piles);
        }
        for (const int i : removed) Click(i);
        for (const int i : removed) ASSERT_FALSE(Shown(i)) << "P1(" << i << ") was not removed";
        DealRow();
        SCOPED_TRACE("the places refilled");
        ExpectEachCardInFrontOfTheOneBefore(piles, 4 * piles);
        for (const int i : removed) EXPECT_TRUE(Shown(i)) << "P1(" << i << ") was not refilled";
    }
    // Each of the first `places` cards that lies on another of its pile shows
    // on the strip where the two overlap, just below its own top edge.
    void ExpectEachCardInFrontOfTheOneBefore(int piles, int places) {
        const CardTable& t = g.Table();
        for (int i = piles; i < places; ++i) {
            ASSERT_TRUE(Shown(i) && Shown(i - piles)) << "P1(" << i << ") lies on no card";
            const PixelRect r = t[g.P1(i)].Pixels();
            EXPECT_EQ(t.HitTest(r.x + 1, r.y + 1), g.P1(i)) << "P1(" << i << ") lies behind P1(" << i - piles << ")";
        }
    }

    // A shuffled deal and its rows dealt, then Redeal: the same first row with
    // no score and stockPanel, and the same rows after it.
    void ExpectRedealDealsTheSameRows(int rows, const char* stockPanel) {
        h.start.RunCommand(Command::GameDeal);  // a shuffled deal
        std::vector<std::vector<std::string>> dealt{Showing(g.Table())};
        for (int k = 0; k < rows; ++k) {
            DealRow();
            dealt.push_back(Showing(g.Table()));
        }
        h.start.RunCommand(Command::GameRedeal);
        EXPECT_EQ(Showing(g.Table()), dealt[0]);
        EXPECT_EQ(g.Panel(2), "Score:  0");
        EXPECT_EQ(g.Panel(3), stockPanel);
        for (int k = 1; k <= rows; ++k) {
            DealRow();
            EXPECT_EQ(Showing(g.Table()), dealt[static_cast<std::size_t>(k)]) << "row " << k;
        }
    }

    // With all rows dealt, a new deck back reaches the hidden stock, and shows
    // once Redeal brings the stock back.
    void ExpectDeckBackReachesTheHiddenStock(int rows) {
        h.Lay(ReverseOrder());
        for (int k = 0; k < rows; ++k) DealRow();
        ASSERT_FALSE(g.Table().Visible(g.pDeck));
        h.start.DeckBackIndex = 9;
        h.start.RunCommand(Command::OptionsDeck);
        EXPECT_EQ(g.Table()[g.pDeck].picture, iDeck(9));
        EXPECT_FALSE(g.Table().Visible(g.pDeck));
        h.start.RunCommand(Command::GameRedeal);
        EXPECT_TRUE(g.Table().Visible(g.pDeck));
        EXPECT_EQ(g.Table()[g.pDeck].picture, iDeck(9));
    }
};

}  // namespace corvalen::testing
