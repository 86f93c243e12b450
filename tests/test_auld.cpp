// Auld Lang Syne: the aces out of the deal, the first row dealt at once, rows
// from the stock into each column's first free slot, the last card of a
// column onto the first foundation one rank lower, and the win at 52.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/AcesOut.h"
#include "foundation/frmAuld.h"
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
using testing::SeenOf;
using testing::WithAcesAt;
namespace games = testing::games;

class AuldTest : public testing::AuldColumnsTest<frmAuld> {
protected:
    AuldTest() : AuldColumnsTest(games::kAuldLangSyne, "Cards Left in Deck:  ") {}

    Snapshot<AuldState> Now() const { return {h.start.deal, g.S()}; }
    // The click the search must make here, or none.
    std::vector<Action> Forced() const {
        ActionList forced;
        const bool given = frmAuld::Forced(Now(), forced);
        EXPECT_EQ(given, !forced.Empty());
        return {forced.begin(), forced.end()};
    }
};

TEST(AcesOut, WritesOnlyTheNonAcesOfTheFirstNPositions) {
    for (const int n : {52, 104}) {
        SCOPED_TRACE(n);
        // n, n - 1, ..., 1, and past n the cards of another deal, aces among them.
        std::array<CardNumber, 105> from{}, to{};
        for (int i = 1; i <= 104; ++i)
            from[static_cast<std::size_t>(i)] = static_cast<CardNumber>(i <= n ? n + 1 - i : i);
        to.fill(-1);
        const int written = TakeAcesOut(from, to, n);
        EXPECT_EQ(written, n - n / 13);
        std::vector<CardNumber> expected;
        for (int c = n; c >= 1; --c)
            if (CardRank(c) != 1) expected.push_back(static_cast<CardNumber>(c));
        EXPECT_EQ(std::vector<CardNumber>(to.begin() + 1, to.begin() + 1 + written), expected);
        for (int i = written + 1; i <= 104; ++i) EXPECT_EQ(to[static_cast<std::size_t>(i)], -1) << "position " << i;
        EXPECT_EQ(to[0], -1);
    }
}

TEST_F(AuldTest, DealShowsTheAcesTheFirstRowAndFortyFourLeft) {
    h.start.DeckBackIndex = 4;
    h.Lay(Ascending(52));  // DealtDeck: 2..13, 15..26, 28..39, 41..52
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Face(g.pF1(i)), iCard(Card(1, i)));
        EXPECT_TRUE(Shown(g.pF1(i)));
    }
    for (int k = 0; k < 48; ++k) {
        SCOPED_TRACE("P1(" + std::to_string(k) + ")");
        EXPECT_EQ(Shown(g.P1(k)), k < 4);
        if (k < 4) {
            EXPECT_EQ(Face(g.P1(k)), iCard(Card(k + 2, kClubs)));
        }
    }
    EXPECT_TRUE(Shown(g.pDeck));
    EXPECT_EQ(Face(g.pDeck), iDeck(4));
    ExpectPlaces({{g.pF1(0), 3352, 840},
                  {g.pF1(3), 6952, 840},
                  {g.P1(0), 3360, 2520},
                  {g.P1(1), 4552, 2520},
                  {g.P1(3), 6952, 2520},
                  {g.P1(4), 3352, 2760},
                  {g.P1(9), 4552, 3000},
                  {g.P1(44), 3352, 5160},
                  {g.P1(47), 6952, 5160},
                  {g.pDeck, 1920, 2520}});
    ASSERT_EQ(g.PanelCount(), 3);
    EXPECT_EQ(g.Panel(1), "Auld Lang Syne");
    ExpectPanels(4, 44);
    // The last card of a column shows whole; the one above shows its top strip.
    h.Click(g.pDeck);
    const CardTable& t = g.Table();
    const PixelRect first = t[g.P1(0)].Pixels(), second = t[g.P1(4)].Pixels();
    EXPECT_EQ(t.HitTest(first.x + 5, first.y + 5), g.P1(0));
    EXPECT_EQ(t.HitTest(first.x + 5, first.y + 40), g.P1(4));
    EXPECT_EQ(t.HitTest(second.x + 5, second.y + 90), g.P1(4));
}

// The ascending order plays out row by row: every row's four cards go up,
// leaving the columns empty for the next row at their top slots.
TEST_F(AuldTest, AscendingDealWinsRowByRowAtTheFiftySecondCard) {
    h.Lay(Ascending(52));
    const std::vector<std::string> dealt = SeenOf(g.Table());
    const std::int32_t wins = h.start.TotalWins;
    bool wonDuringDialog = true;
    std::string scoreDuringDialog;
    h.services.onWinDialog = [&] {
        wonDuringDialog = h.start.deal.GameWon;
        scoreDuringDialog = g.Panel(2);
    };
    for (int row = 0; row < 12; ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        if (row > 0) {
            ASSERT_TRUE(h.ClickAsPlayer(g.pDeck));
        }
        ASSERT_NO_FATAL_FAILURE(PlayTopRow(row));  // a suit's twelve cards on its own foundation
        EXPECT_EQ(Shown(g.pDeck), row < 11);
    }
    EXPECT_EQ(h.services.winDialogs, 1);
    EXPECT_EQ(h.services.calls.back(), "WinDialog:Auld Lang Syne");
    EXPECT_FALSE(wonDuringDialog);
    EXPECT_EQ(scoreDuringDialog, "Score:  52");
    EXPECT_TRUE(h.start.deal.GameWon);
    ExpectPanels(52, 0);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Face(g.pF1(i)), iCard(Card(13, i)));

    ExpectTheWonTableStays([&] { h.Click(g.pDeck); });
    ExpectRedealCountsTheWinAndRepeats(dealt, wins);
    ExpectPanels(4, 44);
}

// First row 2H 2S 3D KC; the second row 2D 5H 3S 2C; the third 9H 9S 9D 9C.
TEST_F(AuldTest, ColumnEndsGoToTheFirstFoundationOneRankLowerWhateverTheSuit) {
    h.Lay(AcesLast(NonAcesWith({{1, Card(2, kHearts)},
                                {2, Card(2, kSpades)},
                                {3, Card(3, kDiamonds)},
                                {4, Card(13, kClubs)},
                                {5, Card(2, kDiamonds)},
                                {6, Card(5, kHearts)},
                                {7, Card(3, kSpades)},
                                {8, Card(2, kClubs)},
                                {9, Card(9, kHearts)},
                                {10, Card(9, kSpades)},
                                {11, Card(9, kDiamonds)},
                                {12, Card(9, kClubs)}})));
    PlaySteps({
        {"a two onto the first ace, the clubs'", g.P1(0), 0, Card(2, kHearts), 5, 44},
        {"the next two onto the next ace", g.P1(1), 1, Card(2, kSpades), 6, 44},
        {"a three onto the first two, though the second is a two too", g.P1(2), 0, Card(3, kDiamonds), 7, 44},
        {"a king fits no foundation", g.P1(3), -1, 0, 7, 44},
        {"the stock: columns 0..2 refill at their top slots, column 3 under its king", g.pDeck, -1, 0, 7, 40},
        {"a two onto the first foundation still showing its ace", g.P1(0), 2, Card(2, kDiamonds), 8, 40},
        {"a card played from a column's top slot", g.P1(2), 1, Card(3, kSpades), 9, 40},
        {"the stock again", g.pDeck, -1, 0, 9, 36},
        {"the king, now covered", g.P1(3), -1, 0, 9, 36},
        {"a covered two, though a foundation shows an ace", g.P1(7), -1, 0, 9, 36},
        {"a nine fits nowhere", g.P1(11), -1, 0, 9, 36},
    });
    // Where the rows went: an emptied column takes its card at its top slot, a
    // column that still holds cards under them.
    EXPECT_EQ(Face(g.P1(0)), iCard(Card(9, kHearts)));
    EXPECT_EQ(Face(g.P1(1)), iCard(Card(5, kHearts)));
    EXPECT_EQ(Face(g.P1(5)), iCard(Card(9, kSpades)));
    EXPECT_EQ(Face(g.P1(2)), iCard(Card(9, kDiamonds)));
    EXPECT_EQ(Face(g.P1(7)), iCard(Card(2, kClubs)));
    EXPECT_EQ(Face(g.P1(11)), iCard(Card(9, kClubs)));
    EXPECT_FALSE(Shown(g.P1(4)));
    EXPECT_FALSE(Shown(g.P1(6)));
}

TEST_F(AuldTest, ElevenStockClicksDealTheRestIntoTheLastSlotsAndHideTheStock) {
    const std::vector<int> dealt = NonAcesWith({});
    h.Lay(AcesLast(dealt));
    ASSERT_EQ(g.S().RowsDealt, 1);
    DealEveryRowLeft(dealt);  // eleven clicks, 40 down to 0 left
    EXPECT_EQ(g.Table()[g.P1(47)].top, 5160);
}

// The aces first, in the middle and last in the shuffled order; the walk
// stops at 52 although 53..104 hold the cards of an earlier two-pack deal.
TEST_F(AuldTest, DealTakesTheAcesOutWhereverTheyStandAndStopsAtFiftyTwo) {
    std::vector<int> dealt = NonAcesWith({});
    std::reverse(dealt.begin(), dealt.end());
    RedealOverAnEarlierTwoPackDeal(WithAcesAt(dealt, {1, 20, 35, 52}));
    for (int i = 1; i <= 48; ++i)
        EXPECT_EQ(h.start.deal.DealtDeck[static_cast<std::size_t>(i)], dealt[static_cast<std::size_t>(i - 1)]);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Face(g.pF1(i)), iCard(Card(1, i)));
    for (int click = 0; click < 11; ++click) h.Click(g.pDeck);
    for (int k = 0; k < 48; ++k)
        EXPECT_EQ(Face(g.P1(k)), iCard(dealt[static_cast<std::size_t>(k)])) << "P1(" << k << ")";

    // Redeal after play takes the aces out of the same shuffled order again.
    h.start.RunCommand(Command::GameRedeal);
    for (int i = 1; i <= 48; ++i)
        EXPECT_EQ(h.start.deal.DealtDeck[static_cast<std::size_t>(i)], dealt[static_cast<std::size_t>(i - 1)]);
    for (int c = 0; c < 4; ++c) EXPECT_EQ(Face(g.P1(c)), iCard(dealt[static_cast<std::size_t>(c)]));
    ExpectPanels(4, 44);
}

// The search keeps a column as its ranks: the two of clubs played before the
// second row, or the two of diamonds dealt onto it played after, leave column 0
// with a two in either case, and the same position to search.
TEST_F(AuldTest, TheSearchKnowsAColumnByItsRanksNotByWhichCardsTheyAre) {
    const std::vector<int> order = AcesLast(NonAcesWith({{1, Card(2, kClubs)}, {5, Card(2, kDiamonds)}}));
    h.Lay(order);
    const Key128 dealt = frmAuld::Key(Now());
    h.Click(g.P1(0));
    h.Click(g.pDeck);
    const Snapshot<AuldState> first = Now();
    h.Lay(order);
    h.Click(g.pDeck);
    h.Click(g.P1(4));
    const Snapshot<AuldState> second = Now();
    ASSERT_EQ(first.s.ColumnHeight, second.s.ColumnHeight);
    EXPECT_NE(first.s.SlotCard, second.s.SlotCard);
    EXPECT_EQ(frmAuld::Key(first), frmAuld::Key(second));
    EXPECT_NE(frmAuld::Key(first), dealt);
    h.Click(g.P1(0));  // the two left in column 0 goes up as well
    EXPECT_NE(frmAuld::Key(Now()), frmAuld::Key(second));
}

// A card goes up at once when no card of its rank can want its foundation
// more: every foundation below it is matched by a card of its rank under it.
TEST_F(AuldTest, TheSearchPlaysACardAtOnceOnlyWhereNoOtherCanNeedItsFoundation) {
    h.Lay(Ascending(52));  // the first row: the two, three, four and five of clubs
    EXPECT_EQ(Forced(), std::vector<Action>{ClickOn(g.P1(0))});  // every foundation takes a two
    h.Click(g.P1(0));
    EXPECT_EQ(Forced(), std::vector<Action>{});  // the three of clubs: three other threes want the two

    // Column 0 holds three threes; twos top columns 1 and 2 after the third row.
    h.Lay(AcesLast(NonAcesWith({{1, Card(3, kClubs)},
                                {5, Card(3, kDiamonds)},
                                {9, Card(3, kHearts)},
                                {10, Card(2, kClubs)},
                                {11, Card(2, kDiamonds)}})));
    h.Click(g.pDeck);
    h.Click(g.pDeck);
    EXPECT_EQ(Forced(), std::vector<Action>{ClickOn(g.P1(9))});
    h.Click(g.P1(9));
    EXPECT_EQ(Forced(), std::vector<Action>{ClickOn(g.P1(10))});  // not yet the three: three aces, two threes under it
    h.Click(g.P1(10));
    EXPECT_EQ(Forced(), std::vector<Action>{ClickOn(g.P1(8))});  // two aces, two threes under it
}

TEST_F(AuldTest, TheSearchCutsPositionsThatCanNoLongerBeWon) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> placed;  // DealtDeck positions
        std::vector<int> clicks;
        bool lost;
    };
    const std::vector<Case> cases = {
        {"the twos on top", {{1, Card(2, kClubs)}, {2, Card(2, kDiamonds)}, {3, Card(2, kHearts)}, {4, Card(2, kSpades)},
          {5, Card(3, kClubs)}, {6, Card(3, kDiamonds)}, {7, Card(3, kHearts)}, {8, Card(3, kSpades)}}, {}, false},
        // Threes need a foundation showing a two, and every two lies under a three.
        {"a three on every two", {{1, Card(2, kClubs)}, {2, Card(2, kDiamonds)}, {3, Card(2, kHearts)}, {4, Card(2, kSpades)},
          {5, Card(3, kClubs)}, {6, Card(3, kDiamonds)}, {7, Card(3, kHearts)}, {8, Card(3, kSpades)}}, {g.pDeck}, true},
        // One foundation shows a four, so any five may go; but the last five
        // to go up finds every lower card gone, and each lies on a two or a three.
        {"every five on a lower card",
         {{1, Card(2, kClubs)}, {2, Card(3, kClubs)}, {3, Card(4, kClubs)}, {4, Card(13, kSpades)},
          {5, Card(2, kDiamonds)}, {6, Card(2, kHearts)}, {7, Card(2, kSpades)}, {8, Card(3, kDiamonds)},
          {9, Card(5, kClubs)}, {10, Card(5, kDiamonds)}, {11, Card(5, kHearts)}, {12, Card(5, kSpades)}},
         {g.P1(0), g.P1(1), g.P1(2), g.pDeck, g.pDeck}, true},
        {"the twos over the fives' lower cards still free",
         {{1, Card(2, kClubs)}, {2, Card(3, kClubs)}, {3, Card(4, kClubs)}, {4, Card(13, kSpades)},
          {5, Card(2, kDiamonds)}, {6, Card(2, kHearts)}, {7, Card(2, kSpades)}, {8, Card(3, kDiamonds)},
          {9, Card(5, kClubs)}, {10, Card(5, kDiamonds)}, {11, Card(5, kHearts)}, {12, Card(5, kSpades)}},
         {g.P1(0), g.P1(1), g.P1(2), g.pDeck}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        h.Lay(AcesLast(NonAcesWith(c.placed)));
        for (const int control : c.clicks) ASSERT_TRUE(h.ClickAsPlayer(control));
        EXPECT_EQ(frmAuld::Prune(Now()), c.lost);
        if (!c.lost) continue;
        EXPECT_EQ(g.Search(SearchLimits{}).verdict, Verdict::NotWinnable);
        EXPECT_EQ(g.SearchWithoutShortcuts(SearchLimits{}).verdict, Verdict::NotWinnable);
    }
}

TEST_F(AuldTest, NearItsWinsTheSearchDecidesAsWithoutItsShortcuts) {
    const testing::NearWinsRecord checked =
        testing::CheckShortcutsNearWins(h, g, testing::AuldWinnableDeals(), 36, 200'000);
    EXPECT_EQ(checked.fault, "");
    EXPECT_GT(checked.won, 50);
    EXPECT_GT(checked.lost, 10);
}

}  // namespace
}  // namespace corvalen
