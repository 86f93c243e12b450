// Golf: the deal, the tableau and stock moves, the status texts and the win.
#include <gtest/gtest.h>

#include <numeric>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "sequence/frmGolf.h"
#include "support/GolfPlay.h"

namespace corvalen {
namespace {

using testing::AddRun;
using testing::Card;
using testing::GolfDeal;
using testing::GolfDealPlayedAs;
using testing::GolfMove;
using testing::GolfPlay;
using testing::Harness;
using testing::ReverseOrder;
using testing::PlayGolfDeal;
using testing::OrderWith;
using testing::Snapshot;

using testing::games::kGolf;
using testing::kClubs;
using testing::kDiamonds;
using testing::kHearts;
using testing::kSpades;

// 52, 51, ..., 1: every position gets a card of its own.
class GolfTest : public ::testing::Test {
protected:
    Harness h;
    frmGolf& g = h.Open<frmGolf>(kGolf);
};

TEST_F(GolfTest, DealLaysOutTheOrderRowByRowWithEachRowInFront) {
    h.start.DeckBackIndex = 4;
    const std::vector<int> order = ReverseOrder();
    h.Lay(order);
    const CardTable& t = g.Table();

    for (int i = 0; i < 35; ++i) {
        SCOPED_TRACE("P1(" + std::to_string(i) + ")");
        const CardControl& c = t[g.P1(i)];
        EXPECT_EQ(c.picture, iCard(order[static_cast<std::size_t>(i)]));
        EXPECT_TRUE(c.visible);
        EXPECT_FALSE(c.border);
        // The strip of a card that shows takes its click; below the strip
        // lies the next row, which is in front.
        const PixelRect px = c.Pixels();
        EXPECT_EQ(t.HitTest(px.x + 5, px.y + 2), g.P1(i));
        EXPECT_EQ(t.HitTest(px.x + 5, px.y + 40), i < 28 ? g.P1(i + 7) : g.P1(i));
    }
    // A few places as the table gives them.
    for (const auto& [i, left, top] : {std::tuple{0, 1552, 960}, {6, 8752, 960}, {8, 2752, 1440}, {28, 1552, 2880},
                                       {34, 8752, 2880}})
        EXPECT_EQ((std::pair{t[g.P1(i)].left, t[g.P1(i)].top}), (std::pair{left, top})) << "P1(" << i << ")";
    EXPECT_EQ(t[g.pWaste].picture, iCard(order[35]));
    EXPECT_TRUE(t[g.pWaste].visible);
    EXPECT_EQ(t[g.pDeck].picture, iDeck(4));
    EXPECT_TRUE(t[g.pDeck].visible);
    EXPECT_EQ((std::pair{t[g.pDeck].left, t[g.pDeck].top}), (std::pair{3952, 4560}));
    EXPECT_EQ((std::pair{t[g.pWaste].left, t[g.pWaste].top}), (std::pair{6352, 4560}));

    EXPECT_EQ(h.start.deal.Score, 1);
    ASSERT_EQ(g.PanelCount(), 3);
    EXPECT_EQ(g.Panel(1), "Golf");
    EXPECT_EQ(g.Panel(2), "Score:  1");
    EXPECT_EQ(g.Panel(3), "Cards Left in Deck:  16");
}

// The lowest card of column 0 (P1(28), DealtDeck(29)) against the starting
// waste card (DealtDeck(36)).
using testing::MoveCase;

class GolfMoveTest : public GolfTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(GolfMoveTest, LowestCardPlaysOnlyOneRankAboveOrBelowAndNeverOntoAKing) {
    const MoveCase m = GetParam();
    const int waste = Card(m.onRank, kClubs);
    const int card = Card(m.cardRank, kDiamonds);
    h.Lay(OrderWith({{36, waste}, {29, card}}));

    ASSERT_TRUE(h.ClickAsPlayer(g.P1(28)));
    const CardTable& t = g.Table();
    if (m.plays) {
        EXPECT_FALSE(t.Visible(g.P1(28)));
        EXPECT_EQ(t[g.pWaste].picture, iCard(card));
        EXPECT_EQ(h.start.deal.Score, 2);
        EXPECT_EQ(g.Panel(2), "Score:  2");
    } else {
        EXPECT_TRUE(t.Visible(g.P1(28)));
        EXPECT_EQ(t[g.pWaste].picture, iCard(waste));
        EXPECT_EQ(h.start.deal.Score, 1);
        EXPECT_EQ(g.Panel(2), "Score:  1");
    }
    EXPECT_EQ(g.Panel(3), "Cards Left in Deck:  16");
}

INSTANTIATE_TEST_SUITE_P(Ranks, GolfMoveTest,
                         ::testing::Values(MoveCase{5, 6, true},     // one above
                                           MoveCase{5, 4, true},     // one below
                                           MoveCase{5, 5, false},    // same rank
                                           MoveCase{5, 7, false},    // two above
                                           MoveCase{5, 3, false},    // two below
                                           MoveCase{1, 2, true},     // two onto an ace
                                           MoveCase{2, 1, true},     // ace onto a two
                                           MoveCase{12, 13, true},   // king onto a queen
                                           MoveCase{13, 12, false},  // nothing onto a king
                                           MoveCase{13, 1, false},   // no wrap: ace not onto king
                                           MoveCase{1, 13, false}),  // no wrap: king not onto ace
                         [](const auto& c) {
                             return "Waste" + std::to_string(c.param.onRank) + "Card" +
                                    std::to_string(c.param.cardRank);
                         });

TEST_F(GolfTest, OnlyTheLowestCardOfAColumnPlays) {
    // Waste 5; column 0 ends 6 (row 3) over 4 (row 4); the stock starts with a 5.
    h.Lay(OrderWith({{36, Card(5, kClubs)}, {29, Card(4, kDiamonds)}, {22, Card(6, kHearts)},
                     {37, Card(5, kSpades)}}));
    const CardTable& t = g.Table();

    ASSERT_TRUE(h.ClickAsPlayer(g.P1(21)));  // its rank fits, but it is covered
    EXPECT_TRUE(t.Visible(g.P1(21)));
    EXPECT_EQ(h.start.deal.Score, 1);

    ASSERT_TRUE(h.ClickAsPlayer(g.P1(28)));  // 4 onto 5
    ASSERT_TRUE(h.ClickAsPlayer(g.pDeck));   // 5 from the stock
    ASSERT_TRUE(h.ClickAsPlayer(g.P1(21)));  // now lowest: 6 onto 5
    EXPECT_FALSE(t.Visible(g.P1(21)));
    EXPECT_EQ(t[g.pWaste].picture, iCard(Card(6, kHearts)));
    EXPECT_EQ(h.start.deal.Score, 4);
    EXPECT_EQ(g.Panel(2), "Score:  4");
    EXPECT_EQ(g.Panel(3), "Cards Left in Deck:  15");
}

TEST_F(GolfTest, StockTurnsInOrderOverAnyWasteCardAndHidesAfterTheSixteenth) {
    const std::vector<int> order = OrderWith({{36, Card(13, kHearts)}});  // even onto a king
    h.Lay(order);
    const CardTable& t = g.Table();
    for (int k = 1; k <= 16; ++k) {
        SCOPED_TRACE("turn " + std::to_string(k));
        ASSERT_TRUE(h.ClickAsPlayer(g.pDeck));
        EXPECT_EQ(t[g.pWaste].picture, iCard(order[static_cast<std::size_t>(35 + k)]));  // DealtDeck(36 + k)
        EXPECT_EQ(h.start.deal.Score, 1 + k);
        EXPECT_EQ(t.Visible(g.pDeck), k < 16);
        if (k == 1) {
            EXPECT_EQ(g.Panel(3), "Cards Left in Deck:  15");
        }
        if (k == 7) {
            EXPECT_EQ(g.Panel(3), "Cards Left in Deck:  9");
        }
    }
    EXPECT_EQ(g.Panel(2), "Score:  17");
    EXPECT_EQ(g.Panel(3), "Cards Left in Deck:  0");
    EXPECT_FALSE(h.ClickAsPlayer(g.pDeck));  // a hidden stock takes no click
    EXPECT_EQ(h.services.winDialogs, 0);
}

TEST_F(GolfTest, DeckBackCommandShowsTheChosenBackOnTheStockEvenWhenHidden) {
    h.Lay(ReverseOrder());
    h.start.DeckBackIndex = 7;
    h.start.RunCommand(Command::OptionsDeck);
    EXPECT_EQ(g.Table()[g.pDeck].picture, iDeck(7));
    for (int k = 0; k < 16; ++k) h.ClickAsPlayer(g.pDeck);
    h.start.DeckBackIndex = 2;
    h.start.RunCommand(Command::OptionsDeck);
    EXPECT_EQ(g.Table()[g.pDeck].picture, iDeck(2));
    EXPECT_FALSE(g.Table().Visible(g.pDeck));
}

struct WinCase {
    const char* name;
    GolfDeal deal;
    int clearedAtScore;  // the score when the tableau is empty
};
void PrintTo(const WinCase& w, std::ostream* os) { *os << w.name; }

std::vector<WinCase> WinCases() {
    // The last card comes from the stock. On the ace of clubs the clubs go
    // up from the tableau to the king; a diamond ace from the stock, diamonds
    // up to the king; a heart ace from the stock, hearts up to the queen; then
    // the heart king and all the spades from the stock.
    std::vector<GolfMove> stockLast;
    AddRun(stockLast, kClubs, 2, 13, false);
    AddRun(stockLast, kDiamonds, 1, 1, true);
    AddRun(stockLast, kDiamonds, 2, 13, false);
    AddRun(stockLast, kHearts, 1, 1, true);
    AddRun(stockLast, kHearts, 2, 12, false);
    AddRun(stockLast, kHearts, 13, 13, true);
    AddRun(stockLast, kSpades, 1, 13, true);

    // The last card comes from the tableau, after the whole stock is turned:
    // clubs up to the king, then the stock (diamonds, ace of spades, king of
    // hearts, queen of spades), then hearts down from the jack, spades up from
    // the two, the heart queen and the spade king.
    std::vector<GolfMove> tableauLast;
    AddRun(tableauLast, kClubs, 2, 13, false);
    AddRun(tableauLast, kDiamonds, 1, 13, true);
    AddRun(tableauLast, kSpades, 1, 1, true);
    AddRun(tableauLast, kHearts, 13, 13, true);
    AddRun(tableauLast, kSpades, 12, 12, true);
    AddRun(tableauLast, kHearts, 11, 1, false);  // down from the jack, onto the queen
    AddRun(tableauLast, kSpades, 2, 11, false);
    AddRun(tableauLast, kHearts, 12, 12, false);
    AddRun(tableauLast, kSpades, 13, 13, false);

    return {{"LastCardFromStock", GolfDealPlayedAs(Card(1, kClubs), stockLast), 38},
            {"LastCardFromTableau", GolfDealPlayedAs(Card(1, kClubs), tableauLast), 52}};
}

class GolfWinTest : public GolfTest, public ::testing::WithParamInterface<WinCase> {};

TEST_P(GolfWinTest, FiftySecondCardOnTheWasteWinsAndEndsPlay) {
    const WinCase& w = GetParam();
    ASSERT_EQ(w.deal.moves.size(), 51u);
    h.Lay(w.deal.order);
    const std::vector<std::string> dealt = Snapshot(g.Table());
    const std::int32_t wins = h.start.TotalWins;

    const GolfPlay play = PlayGolfDeal(h, g, w.deal);
    // Clearing the tableau while the stock lasts does not win.
    EXPECT_EQ(play.clearedAt, w.clearedAtScore);

    EXPECT_EQ(h.services.winDialogs, 1);
    EXPECT_EQ(h.services.calls.back(), "WinDialog:Golf");
    EXPECT_EQ(h.services.sounds, std::vector<std::string>{"SPACE.WAV"});
    EXPECT_FALSE(play.wonFlagDuringDialog);
    EXPECT_TRUE(h.start.deal.GameWon);
    EXPECT_EQ(play.scoreDuringDialog, "Score:  52");
    EXPECT_EQ(play.deckDuringDialog, "Cards Left in Deck:  0");
    EXPECT_EQ(g.Panel(3), "Cards Left in Deck:  0");
    EXPECT_FALSE(g.Table().Visible(g.pDeck));

    // The won table stays as it is, whatever the player clicks.
    const std::vector<std::string> won = Snapshot(g.Table());
    h.ClickAllOver();
    EXPECT_EQ(Snapshot(g.Table()), won);
    EXPECT_EQ(h.start.deal.Score, 52);
    EXPECT_EQ(h.services.winDialogs, 1);

    // Redeal counts the win and lays out the same cards again.
    h.start.RunCommand(Command::GameRedeal);
    EXPECT_EQ(h.start.TotalWins, wins + 1);
    EXPECT_EQ(h.start.HighScore, 52);
    EXPECT_FALSE(h.start.deal.GameWon);
    EXPECT_EQ(Snapshot(g.Table()), dealt);
}

INSTANTIATE_TEST_SUITE_P(Deals, GolfWinTest, ::testing::ValuesIn(WinCases()),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_F(GolfTest, RedealLaysOutTheSameCardsAndStock) {
    const std::vector<int> order =
        OrderWith({{36, Card(7, kClubs)}, {29, Card(8, kDiamonds)}, {30, Card(9, kDiamonds)}});
    h.Lay(order);
    const std::vector<std::string> dealt = Snapshot(g.Table());

    h.ClickAsPlayer(g.P1(28));
    h.ClickAsPlayer(g.P1(29));
    h.ClickAsPlayer(g.pDeck);
    ASSERT_EQ(h.start.deal.Score, 4);

    h.start.RunCommand(Command::GameRedeal);
    EXPECT_EQ(Snapshot(g.Table()), dealt);
    EXPECT_EQ(h.start.deal.Score, 1);
    EXPECT_EQ(g.Panel(2), "Score:  1");
    EXPECT_EQ(g.Panel(3), "Cards Left in Deck:  16");
    // The stock starts again at DealtDeck(37).
    h.ClickAsPlayer(g.pDeck);
    EXPECT_EQ(g.Table()[g.pWaste].picture, iCard(order[36]));
    EXPECT_EQ(g.Panel(3), "Cards Left in Deck:  15");
}

}  // namespace
}  // namespace corvalen
