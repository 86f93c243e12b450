// Easy Golf: Golf's table with ranks wrapping round and no block on a king.
#include <gtest/gtest.h>

#include <numeric>
#include <ostream>
#include <string>
#include <vector>

#include "sequence/frmEasyGolf.h"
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

using testing::games::kEasyGolf;
using testing::games::kGolf;
using testing::kClubs;
using testing::kDiamonds;
using testing::kHearts;
using testing::kSpades;

class EasyGolfTest : public ::testing::Test {
protected:
    // Members are initialised in the order they are declared, and g is bound by a call on h, so h
    // has to stay first.
    Harness h;
    frmEasyGolf& g = h.Open<frmEasyGolf>(kEasyGolf);
};

TEST_F(EasyGolfTest, DealLaysOutGolfsTable) {
    const std::vector<int> order = ReverseOrder();
    h.Lay(order);
    // A second harness lays the same order on Golf's own window, so a difference between the two
    // snapshots comes from the game and not from the cards.
    Harness golf;
    golf.Open(kGolf);
    golf.Lay(order);
    EXPECT_EQ(Snapshot(g.Table()), Snapshot(golf.game().Table()));
    // DealtDeck counts from 1 and the vector from 0: P1(0) shows order[0], which is 52 in the
    // reversed order, and the waste shows order[35], the 36th card dealt.
    EXPECT_EQ(g.Table()[g.P1(0)].picture, iCard(52));  // DealtDeck(1)
    EXPECT_EQ(g.Table()[g.pWaste].picture, iCard(order[35]));

    ASSERT_EQ(g.PanelCount(), 3);
    EXPECT_EQ(g.Panel(1), "Easy Golf");
    // The card dealt to the waste counts as the first point. With 35 cards in the tableau and one
    // on the waste, 16 stay in the stock.
    EXPECT_EQ(g.Panel(2), "Score:  1");
    EXPECT_EQ(g.Panel(3), "Cards Left in Deck:  16");
}

using testing::MoveCase;

class EasyGolfMoveTest : public EasyGolfTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(EasyGolfMoveTest, LowestCardPlaysOneRankAboveOrBelowWithAceAndKingAdjacent) {
    const MoveCase m = GetParam();
    const int waste = Card(m.onRank, kClubs);
    const int card = Card(m.cardRank, kDiamonds);
    // P1(i) takes DealtDeck(i + 1), and the order is filled up round the two cards that matter
    // here.
    h.Lay(OrderWith({{36, waste}, {29, card}}));  // waste DealtDeck(36); P1(28) DealtDeck(29)

    // The click itself has to land in both outcomes. Whether the card plays shows only in the
    // table, the score and the panels below.
    ASSERT_TRUE(h.ClickAsPlayer(g.P1(28)));
    const CardTable& t = g.Table();
    EXPECT_EQ(t.Visible(g.P1(28)), !m.plays);
    EXPECT_EQ(t[g.pWaste].picture, iCard(m.plays ? card : waste));
    EXPECT_EQ(h.start.deal.Score, m.plays ? 2 : 1);
    EXPECT_EQ(g.Panel(2), m.plays ? "Score:  2" : "Score:  1");
    // A card from the tableau leaves the stock alone, so this panel stays at 16 even when the card
    // plays.
    EXPECT_EQ(g.Panel(3), "Cards Left in Deck:  16");
}

INSTANTIATE_TEST_SUITE_P(Ranks, EasyGolfMoveTest,
                         ::testing::Values(MoveCase{5, 6, true},     // one above
                                           MoveCase{5, 4, true},     // one below
                                           MoveCase{5, 5, false},    // same rank
                                           MoveCase{5, 7, false},    // two above
                                           MoveCase{13, 12, true},   // a queen onto a king
                                           MoveCase{13, 1, true},    // an ace onto a king
                                           MoveCase{13, 11, false},  // a jack is not next to a king
                                           MoveCase{1, 2, true},     // a two onto an ace
                                           MoveCase{1, 13, true},    // a king onto an ace
                                           MoveCase{12, 13, true},   // a king onto a queen
                                           MoveCase{12, 1, false},   // wrap is one step only
                                           MoveCase{2, 13, false}),
                         [](const auto& c) {
                             return "Waste" + std::to_string(c.param.onRank) + "Card" +
                                    std::to_string(c.param.cardRank);
                         });

TEST_F(EasyGolfTest, CoveredCardDoesNotPlayEvenWhenItsRankFits) {
    // P1(28) lies on P1(21). The six would fit the five on the waste, and the nine on top of it
    // would not, so a card that moves here can only have moved because the cover was ignored.
    h.Lay(OrderWith({{36, Card(5, kClubs)}, {22, Card(6, kHearts)}, {29, Card(9, kDiamonds)}}));
    ASSERT_TRUE(h.ClickAsPlayer(g.P1(21)));  // on its visible strip
    EXPECT_TRUE(g.Table().Visible(g.P1(21)));
    EXPECT_EQ(h.start.deal.Score, 1);
    EXPECT_EQ(g.Table()[g.pWaste].picture, iCard(Card(5, kClubs)));
}

TEST_F(EasyGolfTest, StockTurnsInOrderAndHidesAfterTheSixteenth) {
    const std::vector<int> order = ReverseOrder();
    h.Lay(order);
    // Turn k shows order[35 + k], from order[36] on the first turn to order[51] on the sixteenth.
    // No rank is checked on the way: a stock card goes to the waste whatever lies there.
    for (int k = 1; k <= 16; ++k) {
        SCOPED_TRACE("turn " + std::to_string(k));
        ASSERT_TRUE(h.ClickAsPlayer(g.pDeck));
        EXPECT_EQ(g.Table()[g.pWaste].picture, iCard(order[static_cast<std::size_t>(35 + k)]));
        EXPECT_EQ(h.start.deal.Score, 1 + k);
        // The deck stays visible through turn 15 and hides on turn 16, when it is empty.
        EXPECT_EQ(g.Table().Visible(g.pDeck), k < 16);
        if (k == 1) {
            EXPECT_EQ(g.Panel(3), "Cards Left in Deck:  15");
        }
    }
    EXPECT_EQ(g.Panel(2), "Score:  17");
    EXPECT_EQ(g.Panel(3), "Cards Left in Deck:  0");
    // With the deck hidden the click finds nothing to land on, so the helper reports false.
    EXPECT_FALSE(h.ClickAsPlayer(g.pDeck));
}

struct WinCase {
    const char* name;
    GolfDeal deal;
    // The text of panel 3 while the win dialog is open, which differs between the two ways to win.
    const char* deckPanelDuringDialog;
    int clearedAtScore;  // the score when the tableau is empty
};
void PrintTo(const WinCase& w, std::ostream* os) { *os << w.name; }

std::vector<WinCase> WinCases() {
    // The tableau empties first (the score is then 36), the last stock card wins.
    std::vector<GolfMove> stockLast;
    // The last argument tells whether a run comes from the stock. The tableau runs hold 12 + 13 +
    // 10 = 35 cards, and with the card first on the waste the score is 36 when they are gone. The
    // stock runs hold 3 + 13 = 16.
    AddRun(stockLast, kClubs, 2, 13, false);
    AddRun(stockLast, kDiamonds, 1, 13, false);  // an ace onto the king of clubs
    AddRun(stockLast, kHearts, 1, 10, false);
    AddRun(stockLast, kHearts, 11, 13, true);
    AddRun(stockLast, kSpades, 1, 13, true);

    // The whole stock first, then the tableau up through two wraps.
    std::vector<GolfMove> tableauLast;
    // Here the stock runs come first, 12 + 4 = 16 cards. The 35 tableau cards then go up in rank
    // without a break, with an ace of hearts on the king of diamonds and an ace of spades on the
    // king of hearts.
    AddRun(tableauLast, kClubs, 2, 13, true);
    AddRun(tableauLast, kDiamonds, 1, 4, true);
    AddRun(tableauLast, kDiamonds, 5, 13, false);
    AddRun(tableauLast, kHearts, 1, 13, false);
    AddRun(tableauLast, kSpades, 1, 13, false);

    // The last stock card announces the win before panel 3 is rewritten.
    return {{"LastCardFromStock", GolfDealPlayedAs(Card(1, kClubs), stockLast), "Cards Left in Deck:  1", 36},
            {"LastCardFromTableau", GolfDealPlayedAs(Card(1, kClubs), tableauLast), "Cards Left in Deck:  0", 52}};
}

class EasyGolfWinTest : public EasyGolfTest, public ::testing::WithParamInterface<WinCase> {};

TEST_P(EasyGolfWinTest, FiftySecondCardOnTheWasteWinsAndEndsPlay) {
    const WinCase& w = GetParam();
    // The ace of clubs is dealt to the waste, so 51 moves bring the other cards onto it.
    ASSERT_EQ(w.deal.moves.size(), 51u);
    h.Lay(w.deal.order);
    const std::vector<std::string> dealt = Snapshot(g.Table());

    // The result keeps what could be seen at two moments that are gone afterwards: when the
    // tableau emptied and while the dialog was open.
    const GolfPlay play = PlayGolfDeal(h, g, w.deal);
    // Clearing the tableau while the stock lasts does not win.
    EXPECT_EQ(play.clearedAt, w.clearedAtScore);

    EXPECT_EQ(h.services.winDialogs, 1);
    EXPECT_EQ(h.services.calls.back(), "WinDialog:Easy Golf");
    EXPECT_EQ(h.services.sounds, std::vector<std::string>{"SPACE.WAV"});
    // The dialog opens before GameWon is set, so code that runs during it still sees the deal as
    // not won. The flag is set once the dialog has closed.
    EXPECT_FALSE(play.wonFlagDuringDialog);
    EXPECT_TRUE(h.start.deal.GameWon);
    EXPECT_EQ(play.scoreDuringDialog, "Score:  52");
    EXPECT_EQ(play.deckDuringDialog, w.deckPanelDuringDialog);
    EXPECT_EQ(g.Panel(3), "Cards Left in Deck:  0");
    EXPECT_FALSE(g.Table().Visible(g.pDeck));

    const std::vector<std::string> won = Snapshot(g.Table());
    // Clicks all over the won table must change neither the cards nor the score, and must not
    // bring up the dialog a second time.
    h.ClickAllOver();
    EXPECT_EQ(Snapshot(g.Table()), won);
    EXPECT_EQ(h.start.deal.Score, 52);
    EXPECT_EQ(h.services.winDialogs, 1);

    h.start.RunCommand(Command::GameRedeal);
    // A redeal after a win has to bring back the whole table, including the hidden deck, as it was
    // before the first move.
    EXPECT_EQ(Snapshot(g.Table()), dealt);
}

INSTANTIATE_TEST_SUITE_P(Deals, EasyGolfWinTest, ::testing::ValuesIn(WinCases()),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_F(EasyGolfTest, RedealLaysOutTheSameCards) {
    // An ace on a king, so the first play before the redeal is a wrap.
    const std::vector<int> order = OrderWith({{36, Card(13, kClubs)}, {29, Card(1, kDiamonds)}});
    h.Lay(order);
    const std::vector<std::string> dealt = Snapshot(g.Table());
    h.ClickAsPlayer(g.P1(28));
    h.ClickAsPlayer(g.pDeck);
    // One point from the deal, one from the ace and one from the stock. This shows that both
    // clicks took effect, without which the redeal would have nothing to undo.
    ASSERT_EQ(h.start.deal.Score, 3);

    h.start.RunCommand(Command::GameRedeal);
    EXPECT_EQ(Snapshot(g.Table()), dealt);
    EXPECT_EQ(g.Panel(2), "Score:  1");
    EXPECT_EQ(g.Panel(3), "Cards Left in Deck:  16");
    h.ClickAsPlayer(g.pDeck);
    // The first stock card is order[36] again: the redeal also takes the stock back to its start.
    EXPECT_EQ(g.Table()[g.pWaste].picture, iCard(order[36]));
}

}  // namespace
}  // namespace corvalen
