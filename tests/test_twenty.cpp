// Twenty One: two packs, eight foundations built in suit (two of each suit,
// the lower index first), 21 squared piles dealt to five times, the second
// pack's cards showing and playing as their twins, the win at 104.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/frmTwenty.h"
#include "Search.h"
#include "support/FoundationChecks.h"
#include "support/FoundationFixture.h"

namespace corvalen {
namespace {

using testing::AcesLast;
using testing::Ascending;
using testing::Card;
using testing::kClubs;
using testing::kDiamonds;
using testing::kHearts;
using testing::kSpades;
using testing::NonAcesWith;
using testing::Second;
using testing::SeenOf;
using testing::Snapshot;
namespace games = testing::games;

class TwentyTest : public testing::FoundationTest<frmTwenty> {
protected:
    TwentyTest() : FoundationTest(games::kTwentyOne, "Cards Left in Deck: ") {}  // no blank after the colon

    corvalen::Snapshot<TwentyState> Now() const { return {h.start.deal, g.S()}; }
    // The click the search must make here, or none.
    std::vector<Action> Forced() const {
        ActionList forced;
        const bool given = frmTwenty::Forced(Now(), forced);
        EXPECT_EQ(given, !forced.Empty());
        return {forced.begin(), forced.end()};
    }
};

TEST_F(TwentyTest, DealShowsEightAcesAndTwentyOnePilesOfOneWithSeventyFiveLeft) {
    h.start.DeckBackIndex = 6;
    h.Lay(Ascending(104));  // DealtDeck: the non-aces in ascending order
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(Face(g.ImgFound(i)), iCard(Card(1, i % 4))) << "ImgFound(" << i << ")";
        EXPECT_TRUE(Shown(g.ImgFound(i)));
    }
    for (int k = 0; k < 21; ++k) {
        EXPECT_TRUE(Shown(g.ImgLayout(k)));
        EXPECT_EQ(Face(g.ImgLayout(k)), iCard(k < 12 ? Card(k + 2, kClubs) : Card(k - 10, kDiamonds)))
            << "ImgLayout(" << k << ")";
        EXPECT_EQ(g.S().PileHeight[static_cast<std::size_t>(k)], 1);
    }
    ExpectPlaces({{g.ImgFound(0), 952, 720},
                  {g.ImgFound(7), 9352, 720},
                  {g.ImgLayout(0), 2152, 2400},
                  {g.ImgLayout(6), 9352, 2400},
                  {g.ImgLayout(7), 2152, 4080},
                  {g.ImgLayout(10), 5752, 4080},
                  {g.ImgLayout(16), 4552, 5760},
                  {g.ImgLayout(17), 5760, 5760},
                  {g.ImgLayout(18), 6952, 5760},
                  {g.ImgLayout(19), 8160, 5760},
                  {g.ImgLayout(20), 9352, 5760},
                  {g.ImgDeck, 952, 2400}});
    EXPECT_TRUE(Shown(g.ImgDeck));
    EXPECT_EQ(Face(g.ImgDeck), iDeck(6));
    ASSERT_EQ(g.PanelCount(), 3);
    EXPECT_EQ(g.Panel(1), "Twenty One");
    ExpectPanels(8, 75);
}

// Play piles 0..20 in order, then four times: deal, play piles 0..20 again.
TEST_F(TwentyTest, AscendingDealWinsOverFiveDeals) {
    h.Lay(Ascending(104));
    const std::vector<std::string> dealt = SeenOf(g.Table());
    const std::int32_t wins = h.start.TotalWins;
    std::string scoreDuringDialog, deckDuringDialog;
    h.services.onWinDialog = [&] {
        scoreDuringDialog = g.Panel(2);
        deckDuringDialog = g.Panel(3);
    };
    int played = 0;
    for (int deal = 1; deal <= 5; ++deal) {
        SCOPED_TRACE("deal " + std::to_string(deal));
        if (deal > 1) {
            ASSERT_TRUE(h.ClickAsPlayer(g.ImgDeck));
        }
        EXPECT_EQ(Shown(g.ImgDeck), deal < 5);
        const int piles = deal == 5 ? 12 : 21;
        for (int k = 0; k < 21; ++k) EXPECT_EQ(Shown(g.ImgLayout(k)), k < piles) << "ImgLayout(" << k << ")";
        for (int k = 0; k < piles; ++k) {
            const int card = h.start.deal.DealtDeck[static_cast<std::size_t>(++played)];
            ASSERT_TRUE(h.ClickAsPlayer(g.ImgLayout(k)));
            ASSERT_FALSE(Shown(g.ImgLayout(k))) << "card " << card << " did not play";
            // Each suit of the first pack on foundations 0..3, of the second on 4..7.
            EXPECT_EQ(Face(g.ImgFound(CardSuit(card))), iCard(card));
            if (played < 96) {
                EXPECT_EQ(h.services.winDialogs, 0);
            }
        }
    }
    EXPECT_EQ(h.services.winDialogs, 1);
    EXPECT_EQ(h.services.calls.back(), "WinDialog:Twenty One");
    EXPECT_EQ(scoreDuringDialog, "Score:  104");
    EXPECT_EQ(deckDuringDialog, "Cards Left in Deck: 0");
    EXPECT_TRUE(h.start.deal.GameWon);
    ExpectPanels(104, 0);

    ExpectTheWonTableStays([&] { h.Click(g.ImgDeck); });
    ExpectRedealCountsTheWinAndRepeats(dealt, wins);
    ExpectPanels(8, 75);
}

struct TwinCase {
    const char* name;
    int first, second;  // on piles 0 and 1
};

class TwentyTwinTest : public TwentyTest, public ::testing::WithParamInterface<TwinCase> {};

// The first of the two twos of hearts goes to foundation 2, the other to
// foundation 6, whichever pack each comes from; a three of hearts then goes
// to foundation 2, the lower of two that fit.
TEST_P(TwentyTwinTest, TheTwinsOfASuitFillItsFoundationsLowerIndexFirst) {
    const TwinCase& c = GetParam();
    h.Lay(
        AcesLast(NonAcesWith({{1, c.first}, {2, c.second}, {3, Second(Card(3, kHearts))}, {4, Card(3, kClubs)}}, 104)));
    EXPECT_EQ(Face(g.ImgLayout(0)), iCard(Card(2, kHearts)));
    EXPECT_EQ(Face(g.ImgLayout(1)), iCard(Card(2, kHearts)));
    ASSERT_TRUE(h.ClickAsPlayer(g.ImgLayout(0)));
    EXPECT_EQ(Face(g.ImgFound(2)), iCard(Card(2, kHearts)));
    EXPECT_EQ(g.S().FoundationTop[2], 2);
    EXPECT_EQ(g.S().FoundationTop[6], 1);
    ExpectPanels(9, 75);
    ASSERT_TRUE(h.ClickAsPlayer(g.ImgLayout(1)));
    EXPECT_EQ(Face(g.ImgFound(6)), iCard(Card(2, kHearts)));
    EXPECT_EQ(g.S().FoundationTop[6], 2);
    ExpectPanels(10, 75);
    ASSERT_TRUE(h.ClickAsPlayer(g.ImgLayout(2)));  // the second pack's three of hearts
    EXPECT_EQ(g.S().FoundationTop[2], 3);
    EXPECT_EQ(g.S().FoundationTop[6], 2);
    EXPECT_EQ(Face(g.ImgFound(2)), iCard(Card(3, kHearts)));
    ExpectPanels(11, 75);
    // A three of clubs onto the clubs' aces: refused.
    const std::vector<std::string> before = Snapshot(g.Table());
    ASSERT_TRUE(h.ClickAsPlayer(g.ImgLayout(3)));
    EXPECT_EQ(Snapshot(g.Table()), before);
    ExpectPanels(11, 75);
}

INSTANTIATE_TEST_SUITE_P(Packs, TwentyTwinTest,
                         ::testing::Values(TwinCase{"FirstPackFirst", Card(2, kHearts), Second(Card(2, kHearts))},
                                           TwinCase{"SecondPackFirst", Second(Card(2, kHearts)), Card(2, kHearts)}),
                         [](const auto& c) { return std::string(c.param.name); });

// Pile 0: a nine of clubs, then a two of clubs over it; pile 1: a two of diamonds.
TEST_F(TwentyTest, APileShowsItsTopCardThenTheOneBelowAndAnEmptiedPileComesBack) {
    h.Lay(AcesLast(NonAcesWith(
        {{1, Card(9, kClubs)}, {22, Card(2, kClubs)}, {2, Card(2, kDiamonds)}, {23, Card(9, kSpades)}}, 104)));
    ASSERT_TRUE(h.ClickAsPlayer(g.ImgLayout(1)));
    EXPECT_FALSE(Shown(g.ImgLayout(1)));
    EXPECT_EQ(Face(g.ImgFound(1)), iCard(Card(2, kDiamonds)));
    ExpectPanels(9, 75);
    EXPECT_FALSE(h.ClickAsPlayer(g.ImgLayout(1)));  // an empty pile takes no click
    const std::vector<std::string> before = Snapshot(g.Table());
    ASSERT_TRUE(h.ClickAsPlayer(g.ImgLayout(0)));  // a nine fits nowhere
    EXPECT_EQ(Snapshot(g.Table()), before);

    ASSERT_TRUE(h.ClickAsPlayer(g.ImgDeck));
    EXPECT_EQ(Face(g.ImgLayout(0)), iCard(Card(2, kClubs)));
    EXPECT_TRUE(Shown(g.ImgLayout(1)));
    EXPECT_EQ(Face(g.ImgLayout(1)), iCard(Card(9, kSpades)));
    EXPECT_EQ(g.S().PileHeight[0], 2);
    EXPECT_EQ(g.S().PileHeight[1], 1);
    ExpectPanels(9, 54);
    ASSERT_TRUE(h.ClickAsPlayer(g.ImgLayout(0)));
    EXPECT_EQ(Face(g.ImgFound(0)), iCard(Card(2, kClubs)));
    EXPECT_TRUE(Shown(g.ImgLayout(0)));
    EXPECT_EQ(Face(g.ImgLayout(0)), iCard(Card(9, kClubs)));
    ExpectPanels(10, 54);
}

TEST_F(TwentyTest, FiveDealsWithoutPlayLeavePilesFiveAndFourDeepAndASixthDoesNothing) {
    h.Lay(Ascending(104));
    for (int deal = 2; deal <= 5; ++deal) {
        ASSERT_TRUE(h.ClickAsPlayer(g.ImgDeck));
        ExpectPanels(8, 96 - 21 * std::min(deal, 4) - (deal == 5 ? 12 : 0));
    }
    EXPECT_FALSE(Shown(g.ImgDeck));
    for (int k = 0; k < 21; ++k) {
        SCOPED_TRACE("ImgLayout(" + std::to_string(k) + ")");
        EXPECT_EQ(g.S().PileHeight[static_cast<std::size_t>(k)], k < 12 ? 5 : 4);
        const int top = k < 12 ? 84 + k + 1 : 63 + k + 1;  // its card of the last deal that reached it
        EXPECT_EQ(Face(g.ImgLayout(k)), iCard(h.start.deal.DealtDeck[static_cast<std::size_t>(top)]));
    }
    // The stock is gone; a click on it, delivered all the same, deals nothing.
    const std::vector<std::string> before = Snapshot(g.Table());
    const TwentyState state = g.S();
    h.Click(g.ImgDeck);
    EXPECT_EQ(Snapshot(g.Table()), before);
    EXPECT_EQ(g.S(), state);
    EXPECT_EQ(g.S().NextDeal, 97);
    EXPECT_EQ(g.S().DealsDone, 5);
    ExpectPanels(8, 0);
}

// The search keeps a pile as its suits and ranks: the first pack's two of
// clubs played before the second deal, or its twin dealt onto it played
// after, leave pile 0 with a two of clubs and the same position to search.
TEST_F(TwentyTest, TheSearchKnowsTwinsAsOneCard) {
    const std::vector<int> order = AcesLast(NonAcesWith({{1, Card(2, kClubs)}, {22, Second(Card(2, kClubs))}}, 104));
    h.Lay(order);
    h.Click(g.ImgLayout(0));
    h.Click(g.ImgDeck);
    const corvalen::Snapshot<TwentyState> first = Now();
    h.Lay(order);
    h.Click(g.ImgDeck);
    h.Click(g.ImgLayout(0));
    const corvalen::Snapshot<TwentyState> second = Now();
    EXPECT_NE(first.s, second.s);
    EXPECT_EQ(frmTwenty::Key(first), frmTwenty::Key(second));
    h.Click(g.ImgLayout(0));  // the two left on pile 0 goes up as well
    EXPECT_NE(frmTwenty::Key(Now()), frmTwenty::Key(second));
}

// A card goes up at once when its twin cannot want its foundation more: the
// suit's other foundation is as high, or the twin lies under it.
TEST_F(TwentyTest, TheSearchPlaysACardAtOnceOnlyWhereItsTwinCannotNeedItsFoundation) {
    h.Lay(AcesLast(NonAcesWith({{1, Card(2, kClubs)},
                                {2, Second(Card(3, kClubs))},
                                {3, Card(2, kDiamonds)},
                                {4, Card(3, kDiamonds)},
                                {5, Second(Card(3, kDiamonds))},
                                {23, Card(3, kClubs)}},
                               104)));
    EXPECT_EQ(Forced(), std::vector<Action>{ClickOn(g.ImgLayout(0))});
    h.Click(g.ImgLayout(0));
    EXPECT_EQ(Forced(), std::vector<Action>{ClickOn(g.ImgLayout(2))});
    h.Click(g.ImgLayout(2));
    EXPECT_EQ(Forced(), std::vector<Action>{});  // threes whose twins may yet want the foundations showing a two
    h.Click(g.ImgDeck);                          // the three of clubs onto its twin
    EXPECT_EQ(Forced(), std::vector<Action>{ClickOn(g.ImgLayout(1))});
}

// Both fives of hearts under higher hearts that the next deal surely lays on
// them (no four of hearts comes before it): neither can go up first.
TEST_F(TwentyTest, TheSearchCutsPositionsThatCanNoLongerBeWon) {
    const std::vector<std::pair<int, int>> buried = {
        {1, Card(5, kHearts)}, {2, Second(Card(5, kHearts))}, {22, Card(9, kHearts)}, {23, Card(7, kHearts)}};
    h.Lay(AcesLast(NonAcesWith(buried, 104)));
    EXPECT_TRUE(frmTwenty::Prune(Now()));
    EXPECT_EQ(g.Search(SearchLimits{}).verdict, Verdict::NotWinnable);
    // With the two, three and four of hearts showing, a five may go up first.
    std::vector<std::pair<int, int>> free = buried;
    free.insert(free.end(), {{3, Card(2, kHearts)}, {4, Card(3, kHearts)}, {5, Card(4, kHearts)}});
    h.Lay(AcesLast(NonAcesWith(free, 104)));
    EXPECT_FALSE(frmTwenty::Prune(Now()));
}

TEST_F(TwentyTest, NearItsWinsTheSearchDecidesAsWithoutItsShortcuts) {
    const testing::NearWinsRecord checked =
        testing::CheckShortcutsNearWins(h, g, testing::TwentyWinnableDeals(), 40, 100'000);
    EXPECT_EQ(checked.fault, "");
    EXPECT_GT(checked.won, 150);
    EXPECT_GT(checked.lost, 3);
}

}  // namespace
}  // namespace corvalen
