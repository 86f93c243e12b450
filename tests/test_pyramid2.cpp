// Pyramid 2: Pyramid's pyramid and pairs, a face-down stock turned onto the
// waste, and the win at the cleared pyramid that is announced again later.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "pyramid/frmPyramid2.h"
#include "support/PyramidChecks.h"
#include "support/PyramidDeals.h"

namespace corvalen {
namespace {

using testing::Card;
using testing::DealtAt;
using testing::OrderWith;
using testing::ReverseOrder;
namespace games = testing::games;
using testing::kClubs;
using testing::kDiamonds;
using testing::kHearts;
using testing::kSpades;

constexpr int kWaste = frmPyramid2::kWaste;

class Pyramid2Test : public testing::PositionsTest<frmPyramid2, games::kPyramid2> {
protected:
    void Turn() { ASSERT_TRUE(h.ClickAsPlayer(g.pDeck)); }
};

TEST_F(Pyramid2Test, DealCountsDownOverTwentyNinePlacesAndShowsTheStockFaceDown) {
    h.start.DeckBackIndex = 4;
    h.Lay(ReverseOrder());  // DealtDeck(n) = 53 - n: position i shows card i + 1
    for (int i = 0; i < 29; ++i) {
        SCOPED_TRACE("P1(" + std::to_string(i) + ")");
        EXPECT_EQ(PictureAt(i), iCard(i + 1));
        EXPECT_TRUE(Shown(i));
        EXPECT_FALSE(t[g.P1(i)].border);
        EXPECT_FALSE(g.HandlesDblClick(g.P1(i)));
    }
    for (const auto& [i, left, top] : {std::tuple{0, 4372, 960}, {2, 4972, 1560}, {21, 772, 4560},
                                       {27, 7972, 4560}, {28, 9532, 960}})
        EXPECT_EQ((std::pair{t[g.P1(i)].left, t[g.P1(i)].top}), (std::pair{left, top})) << "P1(" << i << ")";
    EXPECT_EQ((std::pair{t[g.pDeck].left, t[g.pDeck].top}), (std::pair{8332, 960}));
    EXPECT_EQ(t[g.pDeck].picture, iDeck(4));
    EXPECT_TRUE(t.Visible(g.pDeck));
    EXPECT_FALSE(t[g.pDeck].border);

    std::vector<Action> expected;
    for (int i = 21; i <= 28; ++i) expected.push_back(ClickOn(g.P1(i)));
    expected.push_back(ClickOn(g.pDeck));
    EXPECT_EQ(Legal(), expected);

    ASSERT_EQ(g.PanelCount(), 3);
    EXPECT_EQ(g.Panel(1), "Pyramid 2");
    EXPECT_EQ(g.Panel(2), "Score:  0");
    EXPECT_EQ(g.Panel(3), "Cards Left in Deck:  23");

    // The waste took DealtDeck(24); the first turn shows DealtDeck(23).
    Turn();
    EXPECT_EQ(PictureAt(kWaste), iCard(Dealt(23)));
    EXPECT_EQ(g.Panel(3), "Cards Left in Deck:  22");
    EXPECT_EQ(h.start.deal.Score, 0);
}

// A card of P1(21) picked, the waste card clicked.
class Pyramid2PairTest : public Pyramid2Test, public ::testing::WithParamInterface<testing::PairCase> {};

TEST_P(Pyramid2PairTest, APyramidCardAndTheWasteTopLeaveTogetherWhenTheyMakeThirteen) {
    const testing::PairCase c = GetParam();
    const int first = Card(c.first, kClubs), second = Card(c.second, kDiamonds);
    h.Lay(OrderWith({{DealtAt(21), first}, {24, second}}));
    ASSERT_TRUE(h.ClickAsPlayer(g.P1(21)));
    ASSERT_TRUE(h.ClickAsPlayer(g.P1(kWaste)));
    EXPECT_EQ(Shown(21), !c.removed);
    EXPECT_EQ(Shown(kWaste), !c.removed);
    EXPECT_EQ(h.start.deal.Score, c.removed ? 2 : 0);
    EXPECT_EQ(h.start.deal.PickActive, !c.removed);
    if (!c.removed) {
        EXPECT_EQ(PictureAt(21), iGCard(first));
        EXPECT_EQ(PictureAt(kWaste), iCard(second));
    }
    EXPECT_EQ(g.Panel(3), "Cards Left in Deck:  23");
    EXPECT_EQ(h.services.winDialogs, 0);
}

INSTANTIATE_TEST_SUITE_P(Ranks, Pyramid2PairTest, ::testing::ValuesIn(testing::PairCases()),
                         [](const auto& c) { return testing::PairName(c.param); });

TEST_F(Pyramid2Test, WasteCardsLeaveFromTheTopAndTheNextShowsPlain) {
    // Waste: an ace of clubs; the stock turns a five of hearts, then a king.
    h.Lay(OrderWith({{24, Card(1, kClubs)}, {23, Card(5, kHearts)}, {22, Card(13, kSpades)},
                     {DealtAt(21), Card(8, kHearts)}, {DealtAt(22), Card(6, kDiamonds)}}));
    Turn();
    Turn();
    // A king does nothing while a card is picked; alone it leaves.
    ASSERT_TRUE(h.ClickAsPlayer(g.P1(22)));
    ASSERT_TRUE(h.ClickAsPlayer(g.P1(kWaste)));
    EXPECT_EQ(PictureAt(kWaste), iCard(Card(13, kSpades)));
    ASSERT_TRUE(h.ClickAsPlayer(g.P1(22)));
    ASSERT_TRUE(h.ClickAsPlayer(g.P1(kWaste)));
    EXPECT_EQ(PictureAt(kWaste), iCard(Card(5, kHearts)));
    EXPECT_EQ(h.start.deal.Score, 1);
    // The waste's top picked and paired: the card beneath shows, plain.
    ASSERT_TRUE(h.ClickAsPlayer(g.P1(kWaste)));
    EXPECT_EQ(PictureAt(kWaste), iGCard(Card(5, kHearts)));
    ASSERT_TRUE(h.ClickAsPlayer(g.P1(21)));
    EXPECT_EQ(PictureAt(kWaste), iCard(Card(1, kClubs)));
    EXPECT_FALSE(Shown(21));
    EXPECT_EQ(h.start.deal.Score, 3);
    EXPECT_EQ(g.Panel(2), "Score:  3");
    EXPECT_EQ(g.Panel(3), "Cards Left in Deck:  21");
}

// The stock is no card: a click on it with a card picked drops the pick and
// turns a card, even one that would pair with the pick. Non-kings at
// DealtDeck(24) and (23); P1(21) a four whose partner is turned.
class Pyramid2StockTest : public Pyramid2Test, public ::testing::WithParamInterface<int> {};

TEST_P(Pyramid2StockTest, AStockClickDropsThePickBeforeItTurnsACard) {
    const int picked = GetParam();
    h.Lay(OrderWith({{DealtAt(21), Card(4, kClubs)}, {24, Card(2, kHearts)}, {23, Card(9, kClubs)}}));
    ASSERT_TRUE(h.ClickAsPlayer(g.P1(picked)));
    ASSERT_TRUE(h.start.deal.PickActive);
    Turn();
    EXPECT_FALSE(h.start.deal.PickActive);
    EXPECT_EQ(PictureAt(21), iCard(Card(4, kClubs)));
    EXPECT_TRUE(Shown(21));
    EXPECT_EQ(PictureAt(kWaste), iCard(Card(9, kClubs)));
    EXPECT_EQ(h.start.deal.Score, 0);
    // So a click on the waste picks its new top instead of dropping a pick.
    ASSERT_TRUE(h.ClickAsPlayer(g.P1(kWaste)));
    EXPECT_TRUE(h.start.deal.PickActive);
    EXPECT_EQ(PictureAt(kWaste), iGCard(Card(9, kClubs)));
}

INSTANTIATE_TEST_SUITE_P(Picks, Pyramid2StockTest, ::testing::Values(kWaste, 21),
                         [](const auto& c) { return c.param == kWaste ? "WastePicked" : "PyramidCardPicked"; });

TEST_F(Pyramid2Test, TheTwentyThirdTurnEmptiesTheStockWhichStillTakesTheChosenBack) {
    h.Lay(ReverseOrder());
    for (int k = 1; k <= 23; ++k) {
        Turn();
        EXPECT_EQ(PictureAt(kWaste), iCard(Dealt(24 - k)));
        EXPECT_EQ(t.Visible(g.pDeck), k < 23);
    }
    EXPECT_EQ(g.Panel(3), "Cards Left in Deck:  0");
    EXPECT_FALSE(h.ClickAsPlayer(g.pDeck));
    const auto before = g.Save();
    g.Click(g.pDeck);  // as no player can: nothing is left to turn
    EXPECT_TRUE(g.Save()->Equals(*before));

    const std::int16_t back = h.start.DeckBackIndex == 9 ? 10 : 9;
    h.start.DeckBackIndex = back;
    h.start.RunCommand(Command::OptionsDeck);
    EXPECT_EQ(t[g.pDeck].picture, iDeck(back));
    EXPECT_FALSE(t.Visible(g.pDeck));
    h.start.RunCommand(Command::GameDeal);
    EXPECT_EQ(t[g.pDeck].picture, iDeck(back));
    EXPECT_TRUE(t.Visible(g.pDeck));
}

// The apex, a five, can only go with an eight, and all four eights lie over
// it; the cards left on the waste and in the stock need no partner.
TEST_F(Pyramid2Test, TheSearchGivesUpAtOnceOnAPyramidCardNothingCanTake) {
    h.Lay(OrderWith({{DealtAt(0), Card(5, kClubs)}, {DealtAt(27), Card(8, kClubs)}, {DealtAt(9), Card(8, kDiamonds)},
                     {DealtAt(13), Card(8, kHearts)}, {DealtAt(1), Card(8, kSpades)}}));
    ExpectSearchGivesUpAtOnce();
}

// The apex, a five, can only go last of the pyramid, with the eight of clubs,
// the first card turned: the other eights lie over it. The two at 21 must go
// before it, with a jack, and every jack comes after the queen of clubs,
// which can never go, as every ace comes after it too. So the queen lands on
// the eight for good before the two can go.
TEST_F(Pyramid2Test, TheSearchGivesUpAtOnceWhenTheApexsOnlyPartnerWouldBeBuried) {
    std::vector<std::pair<int, int>> placed{{DealtAt(0), Card(5, kClubs)},   {DealtAt(27), Card(8, kDiamonds)},
                                            {DealtAt(9), Card(8, kHearts)},  {DealtAt(13), Card(8, kSpades)},
                                            {23, Card(8, kClubs)},           {22, Card(12, kClubs)},
                                            {DealtAt(21), Card(2, kClubs)}};
    for (const int suit : {kClubs, kDiamonds, kHearts, kSpades}) {
        placed.push_back({21 - suit, Card(11, suit)});
        placed.push_back({17 - suit, Card(1, suit)});
    }
    h.Lay(OrderWith(placed));
    ExpectSearchGivesUpAtOnce();
}

// Which of two fives lies on the waste is never read: the eight at 21 taken
// with the deal's five before the next is turned, or with that next five
// after it, leaves one position for the search.
TEST_F(Pyramid2Test, TheSearchKeysTheWasteByItsRanks) {
    h.Lay(OrderWith({{DealtAt(21), Card(8, kClubs)}, {24, Card(5, kClubs)}, {23, Card(5, kDiamonds)},
                     {22, Card(9, kClubs)}}));
    ASSERT_TRUE(h.ClickAsPlayer(g.P1(21)));
    ASSERT_TRUE(h.ClickAsPlayer(g.P1(kWaste)));
    Turn();
    const Pyramid2State firstTaken = g.S();
    const Key128 key = SearchKey();

    h.start.RunCommand(Command::GameRedeal);
    Turn();
    ASSERT_TRUE(h.ClickAsPlayer(g.P1(21)));
    ASSERT_TRUE(h.ClickAsPlayer(g.P1(kWaste)));
    EXPECT_NE(g.S(), firstTaken);
    EXPECT_EQ(SearchKey(), key);
    // The next turn puts a nine on the five: another position.
    Turn();
    EXPECT_NE(SearchKey(), key);
}

TEST_F(Pyramid2Test, RedealLaysOutTheSameCardsAndStock) {
    h.Lay(OrderWith({{DealtAt(21), Card(4, kClubs)}, {24, Card(9, kDiamonds)}}));
    const std::vector<std::string> dealt = testing::ShownTable(t);
    ASSERT_TRUE(h.ClickAsPlayer(g.P1(21)));
    ASSERT_TRUE(h.ClickAsPlayer(g.P1(kWaste)));
    Turn();
    Turn();
    ExpectRedealLaysOut(dealt, "Cards Left in Deck:  23");
    Turn();
    EXPECT_EQ(PictureAt(kWaste), iCard(Dealt(23)));
}

// Row 6 pairs off within itself but for a king at 27; rows 5 to 0 hold two
// kings and 19 cards each paired with a card turned onto the waste in the
// order they become free. The stock also holds a card left on the waste under
// the others, and after the partners a card, the last king and two more.
TEST_F(Pyramid2Test, TheClearedPyramidWinsAndEachLaterRemovalAnnouncesItAgain) {
    const std::vector<int> low = testing::LowCards();
    std::size_t next = 0;
    std::vector<std::pair<int, int>> placed;
    for (const int i : {21, 23, 25}) {
        placed.push_back({DealtAt(i), low[next]});
        placed.push_back({DealtAt(i + 1), testing::PartnerOf(low[next++])});
    }
    placed.push_back({DealtAt(27), Card(13, kClubs)});
    const auto isKing = [](int i) { return i == 10 || i == 3; };
    std::vector<int> rows;  // rows 5 to 0 as they become free
    for (const int i : testing::PyramidClearingOrder())
        if (i < 21) rows.push_back(i);
    // Partners from DealtDeck(24) down, with DealtDeck(23) left on the waste.
    int pile = 24;
    int leftOnWaste = 0;
    for (const int i : rows) {
        if (isKing(i)) {
            placed.push_back({DealtAt(i), Card(13, i == 10 ? kDiamonds : kHearts)});
            continue;
        }
        placed.push_back({DealtAt(i), low[next]});
        placed.push_back({pile--, testing::PartnerOf(low[next++])});
        if (pile == 23) {
            leftOnWaste = low[next++];
            placed.push_back({pile--, leftOnWaste});
        }
    }
    ASSERT_EQ(pile, 4);
    const int turnedAfter = low[next++];
    placed.push_back({4, turnedAfter});
    placed.push_back({3, Card(13, kSpades)});
    ASSERT_EQ(next, 24u);
    h.Lay(OrderWith(placed));

    std::vector<bool> wonDuringDialog;
    h.services.onWinDialog = [&] { wonDuringDialog.push_back(h.start.deal.GameWon); };
    const std::int32_t games = h.start.TotalGames, wins = h.start.TotalWins, points = h.start.TotalPoints;

    for (const int i : {21, 23, 25}) {
        ASSERT_TRUE(h.ClickAsPlayer(g.P1(i)));
        ASSERT_TRUE(h.ClickAsPlayer(g.P1(i + 1)));
    }
    ASSERT_TRUE(h.ClickAsPlayer(g.P1(27)));
    int paired = 0;
    for (const int i : rows) {
        SCOPED_TRACE("P1(" + std::to_string(i) + ")");
        EXPECT_EQ(h.services.winDialogs, 0);
        if (!isKing(i)) {
            if (paired == 1) Turn();  // the card that stays on the waste
            if (paired >= 1) Turn();
            ASSERT_EQ(PictureAt(kWaste), iCard(testing::PartnerOf(Dealt(DealtAt(i)))));
            ASSERT_TRUE(h.ClickAsPlayer(g.P1(i)));
            ++paired;
        }
        ASSERT_TRUE(h.ClickAsPlayer(g.P1(isKing(i) ? i : kWaste)));
        ASSERT_FALSE(Shown(i));
        if (Shown(0)) {
            EXPECT_FALSE(frmPyramid2::Prune({h.start.deal, g.S()}));  // the search would go this way
        }
    }
    // The apex went last: won with four cards in the stock and one on the waste.
    EXPECT_EQ(h.services.winDialogs, 1);
    EXPECT_EQ(wonDuringDialog, std::vector<bool>{false});
    EXPECT_TRUE(h.start.deal.GameWon);
    EXPECT_EQ(h.start.deal.Score, 47);
    EXPECT_EQ(g.Panel(2), "Score:  47");
    EXPECT_EQ(g.Panel(3), "Cards Left in Deck:  4");
    EXPECT_EQ(PictureAt(kWaste), iCard(leftOnWaste));

    // Play goes on: a turn announces nothing, a waste king taken announces again.
    Turn();
    EXPECT_EQ(PictureAt(kWaste), iCard(turnedAfter));
    Turn();
    EXPECT_EQ(h.services.winDialogs, 1);
    ASSERT_EQ(PictureAt(kWaste), iCard(Card(13, kSpades)));
    ASSERT_TRUE(h.ClickAsPlayer(g.P1(kWaste)));
    EXPECT_EQ(h.services.winDialogs, 2);
    EXPECT_EQ(wonDuringDialog, (std::vector<bool>{false, true}));
    EXPECT_TRUE(h.start.deal.GameWon);
    EXPECT_EQ(h.start.deal.Score, 48);
    EXPECT_EQ(PictureAt(kWaste), iCard(turnedAfter));
    EXPECT_FALSE(g.CanUndo());

    // The next deal counts one win with the final score.
    h.start.RunCommand(Command::GameDeal);
    EXPECT_EQ(h.start.TotalGames, games + 1);
    EXPECT_EQ(h.start.TotalWins, wins + 1);
    EXPECT_EQ(h.start.TotalPoints, points + 48);
    EXPECT_EQ(h.start.HighScore, 48);
}

// The search's shortcuts against the search without them, near the lines
// that win deals.
TEST_F(Pyramid2Test, TheSearchsShortcutsKeepItsVerdictsNearAWin) {
    const testing::NearWinsRecord checked = testing::CheckShortcutsNearWins(h, g, testing::Pyramid2WinnableDeals(), 30, 100'000);
    EXPECT_EQ(checked.fault, "");
    std::cout << "  " << checked.compared << " compared, " << checked.won << " won\n";
    EXPECT_GT(checked.won, 0);
    EXPECT_GT(checked.compared, checked.won);
}

}  // namespace
}  // namespace corvalen
