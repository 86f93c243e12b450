// Triangle: the triangle on its point, its covering table, two waste columns
// fed two cards at a time from the stock, pairs to 13 and the win.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <array>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "pyramid/frmTriangle.h"
#include "support/PileChecks.h"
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

class TriangleTest : public testing::PositionsTest<frmTriangle, games::kTriangle> {
protected:
    void DealTwo() { ASSERT_TRUE(h.ClickAsPlayer(g.pDeck)); }
    void Pair(int a, int b) {
        ASSERT_TRUE(h.ClickAsPlayer(g.P1(a)));
        ASSERT_TRUE(h.ClickAsPlayer(g.P1(b)));
    }
};

TEST_F(TriangleTest, DealLaysOutTheTriangleOnItsPointWithEmptyColumns) {
    h.start.DeckBackIndex = 6;
    h.Lay(ReverseOrder());  // DealtDeck(n) = 53 - n: position i shows card i + 1
    // Each row: its first index and place, seven cards down to one, 1200 apart.
    for (const auto& [start, count, left, top] : {std::tuple{0, 7, 240, 600}, {7, 6, 840, 1080},
                                                  {13, 5, 1440, 1680}, {18, 4, 2040, 2280},
                                                  {22, 3, 2640, 2880}, {25, 2, 3240, 3360}, {27, 1, 3840, 3840}})
        for (int k = 0; k < count; ++k) {
            const int i = start + k;
            SCOPED_TRACE("P1(" + std::to_string(i) + ")");
            EXPECT_EQ((std::pair{t[g.P1(i)].left, t[g.P1(i)].top}), (std::pair{left + 1200 * k, top}));
            EXPECT_EQ(PictureAt(i), iCard(i + 1));
            EXPECT_TRUE(Shown(i));
            EXPECT_FALSE(t[g.P1(i)].border);
        }
    for (const auto& [i, left, top] : {std::tuple{28, 8880, 600}, {29, 8880, 960}, {39, 8880, 4560},
                                       {40, 10080, 600}, {51, 10080, 4560}})
        EXPECT_EQ((std::pair{t[g.P1(i)].left, t[g.P1(i)].top}), (std::pair{left, top})) << "P1(" << i << ")";
    for (int i = 28; i < 52; ++i) EXPECT_FALSE(Shown(i)) << "P1(" << i << ")";
    EXPECT_EQ((std::pair{t[g.pDeck].left, t[g.pDeck].top}), (std::pair{6960, 3840}));
    EXPECT_EQ(t[g.pDeck].picture, iDeck(6));
    EXPECT_TRUE(t.Visible(g.pDeck));
    // The stock at the back, then index order: each row and each column card
    // in front of the one before.
    std::vector<int> order{g.pDeck};
    for (int i = 0; i < 52; ++i) order.push_back(g.P1(i));
    EXPECT_EQ(t.ZOrder(), order);

    // Only the point plays, besides the stock.
    EXPECT_EQ(Legal(), (std::vector<Action>{ClickOn(g.P1(27)), ClickOn(g.pDeck)}));
    ASSERT_EQ(g.PanelCount(), 3);
    EXPECT_EQ(g.Panel(1), "Triangle");
    EXPECT_EQ(g.Panel(2), "Score:  0");
    EXPECT_EQ(g.Panel(3), "Cards Left in Deck:  24");
}

// A triangle card and the cards of the next row over it.
struct CoverCase {
    int card;
    std::vector<int> over;
};
void PrintTo(const CoverCase& c, std::ostream* os) { *os << c.card; }

class TriangleCoverTest : public TriangleTest, public ::testing::WithParamInterface<CoverCase> {
protected:
    // A click on the card on a copy of the deal with some places emptied.
    Outcome ClickWith(const std::vector<int>& gone) {
        Snapshot<TriangleState> copy{h.start.deal, g.S()};
        for (const int c : gone) copy.s.PositionShown[c] = false;
        frmTriangle::Pos p(copy);
        return frmTriangle::Act(p, ClickOn(g.P1(GetParam().card)));
    }
};

TEST_P(TriangleCoverTest, ACardPlaysOnceEveryCardOverItIsGone) {
    const CoverCase c = GetParam();
    h.Lay(OrderWith({{DealtAt(c.card), Card(5, kClubs)}}));
    EXPECT_EQ(ClickWith({}), c.over.empty() ? Outcome::Pick : Outcome::None);
    for (const int one : c.over)
        if (c.over.size() > 1) {
            EXPECT_EQ(ClickWith({one}), Outcome::None) << "only " << one << " gone";
        }
    EXPECT_EQ(ClickWith(c.over), Outcome::Pick);
}

INSTANTIATE_TEST_SUITE_P(Table, TriangleCoverTest,
                         ::testing::Values(CoverCase{0, {7}}, CoverCase{1, {7, 8}}, CoverCase{6, {12}},
                                           CoverCase{7, {13}}, CoverCase{12, {17}}, CoverCase{22, {25}},
                                           CoverCase{23, {25, 26}}, CoverCase{24, {26}}, CoverCase{25, {27}},
                                           CoverCase{26, {27}}, CoverCase{27, {}}),
                         [](const auto& c) { return "Card" + std::to_string(c.param.card); });

TEST_F(TriangleTest, ThePointGoneFreesBothCardsAboveIt) {
    h.Lay(OrderWith({{DealtAt(27), Card(13, kClubs)}}));
    ASSERT_TRUE(h.ClickAsPlayer(g.P1(27)));
    EXPECT_FALSE(Shown(27));
    EXPECT_EQ(h.start.deal.Score, 1);
    EXPECT_EQ(Legal(), (std::vector<Action>{ClickOn(g.P1(25)), ClickOn(g.P1(26)), ClickOn(g.pDeck)}));
}

TEST_F(TriangleTest, EachStockClickDealsTwoCardsOneOntoEachColumn) {
    // The first two stock cards pair; a queen at the point.
    const std::vector<int> order =
        OrderWith({{24, Card(4, kHearts)}, {23, Card(9, kSpades)}, {DealtAt(27), Card(12, kClubs)}});
    h.Lay(order);
    // With a pick, the click drops it; the new cards are not picked.
    ASSERT_TRUE(h.ClickAsPlayer(g.P1(27)));
    DealTwo();
    EXPECT_FALSE(h.start.deal.PickActive);
    EXPECT_EQ(PictureAt(27), iCard(Card(12, kClubs)));
    EXPECT_EQ(PictureAt(28), iCard(Card(4, kHearts)));
    EXPECT_EQ(PictureAt(40), iCard(Card(9, kSpades)));
    EXPECT_TRUE(Shown(28) && Shown(40));
    EXPECT_EQ(g.Panel(3), "Cards Left in Deck:  22");
    // The two new cards pair by their ranks.
    Pair(28, 40);
    EXPECT_FALSE(Shown(28) || Shown(40));
    EXPECT_EQ(h.start.deal.Score, 2);
    EXPECT_EQ(g.Panel(2), "Score:  2");

    // Eleven more: DeckLeft falls by two each time; the last hides the stock.
    for (int k = 2; k <= 12; ++k) {
        SCOPED_TRACE("click " + std::to_string(k));
        DealTwo();
        EXPECT_EQ(g.S().DeckLeft, 24 - 2 * k);
        EXPECT_EQ(PictureAt(28 + k - 2), iCard(Dealt(26 - 2 * k)));
        EXPECT_EQ(PictureAt(40 + k - 2), iCard(Dealt(25 - 2 * k)));
        EXPECT_EQ(t.Visible(g.pDeck), k < 12);
    }
    EXPECT_EQ(g.Panel(3), "Cards Left in Deck:  0");
    EXPECT_FALSE(h.ClickAsPlayer(g.pDeck));
    const auto before = g.Save();
    g.Click(g.pDeck);
    EXPECT_TRUE(g.Save()->Equals(*before));
    EXPECT_EQ(g.S().ColumnTop, (std::array<std::int16_t, 2>{10, 10}));
    // The hidden stock still takes the chosen back.
    const std::int16_t back = h.start.DeckBackIndex == 9 ? 10 : 9;
    h.start.DeckBackIndex = back;
    h.start.RunCommand(Command::OptionsDeck);
    EXPECT_EQ(t[g.pDeck].picture, iDeck(back));
    EXPECT_FALSE(t.Visible(g.pDeck));
}

TEST_F(TriangleTest, OnlyTheTopOfAColumnPlays) {
    // Column 0 gets a five, then a king; column 1 a jack, then an eight.
    h.Lay(OrderWith({{24, Card(5, kHearts)}, {23, Card(11, kSpades)}, {22, Card(13, kClubs)},
                     {21, Card(8, kDiamonds)}}));
    DealTwo();
    DealTwo();
    // The eight picked; the five under the king, clicked on its strip, stays.
    ASSERT_TRUE(h.ClickAsPlayer(g.P1(41)));
    ASSERT_TRUE(h.ClickAsPlayer(g.P1(28)));
    EXPECT_TRUE(Shown(28));
    EXPECT_TRUE(h.start.deal.PickActive);
    EXPECT_EQ(PictureAt(41), iGCard(Card(8, kDiamonds)));
    EXPECT_EQ(h.start.deal.Score, 0);
    // Once the king is gone the five is the top and pairs.
    ASSERT_TRUE(h.ClickAsPlayer(g.P1(41)));
    ASSERT_TRUE(h.ClickAsPlayer(g.P1(29)));
    Pair(41, 28);
    EXPECT_FALSE(Shown(28) || Shown(29) || Shown(41));
    EXPECT_EQ(h.start.deal.Score, 3);
    EXPECT_EQ(g.S().ColumnTop, (std::array<std::int16_t, 2>{-1, 0}));
}

// Emptied columns take the next cards at place 0, whatever else has gone:
// the point, removed while both columns are empty, belongs to neither.
TEST_F(TriangleTest, EmptiedColumnsStartAgainAtTheirFirstPlaceWithPlainFaces) {
    h.Lay(OrderWith({{24, Card(3, kHearts)}, {23, Card(10, kSpades)}, {DealtAt(27), Card(13, kClubs)}}));
    DealTwo();
    ASSERT_TRUE(h.ClickAsPlayer(g.P1(28)));  // picked: its grey face goes with it
    ASSERT_TRUE(h.ClickAsPlayer(g.P1(40)));
    ASSERT_TRUE(h.ClickAsPlayer(g.P1(27)));  // the king at the point
    EXPECT_EQ(h.start.deal.Score, 3);
    DealTwo();
    EXPECT_EQ(PictureAt(28), iCard(Dealt(22)));
    EXPECT_EQ(PictureAt(40), iCard(Dealt(21)));
    EXPECT_TRUE(Shown(28) && Shown(40));
    EXPECT_FALSE(Shown(27));
    EXPECT_FALSE(Shown(29) || Shown(41));
    EXPECT_EQ(g.S().ColumnTop, (std::array<std::int16_t, 2>{0, 0}));
}

// The tops of the two columns after the first stock click.
class TrianglePairTest : public TriangleTest, public ::testing::WithParamInterface<testing::PairCase> {};

TEST_P(TrianglePairTest, TwoColumnTopsLeaveTogetherWhenTheyMakeThirteen) {
    const testing::PairCase c = GetParam();
    const int first = Card(c.first, kClubs), second = Card(c.second, kDiamonds);
    h.Lay(OrderWith({{24, first}, {23, second}}));
    DealTwo();
    Pair(28, 40);
    EXPECT_EQ(Shown(28), !c.removed);
    EXPECT_EQ(Shown(40), !c.removed);
    EXPECT_EQ(h.start.deal.Score, c.removed ? 2 : 0);
    EXPECT_EQ(h.start.deal.PickActive, !c.removed);
    if (!c.removed) {
        EXPECT_EQ(PictureAt(28), iGCard(first));
        EXPECT_EQ(PictureAt(40), iCard(second));
    }
}

INSTANTIATE_TEST_SUITE_P(Ranks, TrianglePairTest, ::testing::ValuesIn(testing::PairCases()),
                         [](const auto& c) { return testing::PairName(c.param); });

TEST_F(TriangleTest, AKingOnAColumnTopGoesAloneOnlyWithNothingPicked) {
    h.Lay(OrderWith({{24, Card(12, kHearts)}, {23, Card(13, kSpades)}}));
    DealTwo();
    Pair(28, 40);  // the queen picked, the king clicked: nothing
    EXPECT_TRUE(Shown(40));
    ASSERT_TRUE(h.ClickAsPlayer(g.P1(28)));
    ASSERT_TRUE(h.ClickAsPlayer(g.P1(40)));
    EXPECT_FALSE(Shown(40));
    EXPECT_EQ(h.start.deal.Score, 1);
    EXPECT_EQ(g.S().ColumnTop, (std::array<std::int16_t, 2>{0, -1}));
}

// The point, a five, can only go with an eight, and all four eights lie under
// it in the triangle.
TEST_F(TriangleTest, TheSearchGivesUpAtOnceOnACardNothingCanTake) {
    h.Lay(OrderWith({{DealtAt(27), Card(5, kClubs)}, {DealtAt(0), Card(8, kClubs)}, {DealtAt(10), Card(8, kDiamonds)},
                     {DealtAt(20), Card(8, kHearts)}, {DealtAt(25), Card(8, kSpades)}}));
    ExpectSearchGivesUpAtOnce();
}

// The fives at the point (27) and at 26 lie over the eights at 20, 23 and 24:
// each five has a partner, the eight of spades in the stock, but the two
// cannot both have it, so the cards left cannot pair off.
TEST_F(TriangleTest, TheSearchGivesUpAtOnceWhenTheCardsCannotPairOff) {
    h.Lay(OrderWith({{DealtAt(27), Card(5, kClubs)}, {DealtAt(26), Card(5, kDiamonds)},
                     {DealtAt(0), Card(5, kHearts)}, {DealtAt(1), Card(5, kSpades)},
                     {DealtAt(20), Card(8, kClubs)}, {DealtAt(23), Card(8, kDiamonds)},
                     {DealtAt(24), Card(8, kHearts)}, {1, Card(8, kSpades)}}));
    ExpectSearchGivesUpAtOnce();
}

// The search's cuts against a search without them, over shuffled deals.
TEST_F(TriangleTest, TheSearchCutsOnlyWhatCannotChangeItsVerdict) {
    const testing::PruningRecord checked = testing::CheckPruning(h.start, g, 16, 100'000);
    EXPECT_EQ(checked.fault, "");
    EXPECT_GE(checked.decided, 12);
    EXPECT_GT(checked.won, 0);
}

// Which of two fives lies on column 0 is never read: the eight at the point
// taken with the first five dealt there before the second comes, or with the
// second, leaves one position for the search.
TEST_F(TriangleTest, TheSearchKeysTheColumnsByTheirRanks) {
    h.Lay(OrderWith({{DealtAt(27), Card(8, kClubs)}, {24, Card(5, kClubs)}, {23, Card(9, kClubs)},
                     {22, Card(5, kDiamonds)}, {21, Card(9, kDiamonds)}}));
    const auto deal = [&] { ASSERT_TRUE(h.ClickAsPlayer(g.pDeck)); };
    deal();
    ASSERT_TRUE(h.ClickAsPlayer(g.P1(27)));
    ASSERT_TRUE(h.ClickAsPlayer(g.P1(28)));
    deal();
    const TriangleState firstTaken = g.S();
    const Key128 key = SearchKey();

    h.start.RunCommand(Command::GameRedeal);
    deal();
    deal();
    ASSERT_TRUE(h.ClickAsPlayer(g.P1(27)));
    ASSERT_TRUE(h.ClickAsPlayer(g.P1(29)));
    EXPECT_NE(g.S(), firstTaken);
    EXPECT_EQ(SearchKey(), key);
}

// A king on a column's top goes alone: the search tries that alone, clicking
// the column's top where it lies.
TEST_F(TriangleTest, TheSearchTriesAKingOnAColumnTopAlone) {
    h.Lay(OrderWith({{DealtAt(27), Card(2, kClubs)}, {24, Card(3, kClubs)}, {23, Card(13, kClubs)},
                     {22, Card(4, kClubs)}, {21, Card(5, kClubs)}}));
    EXPECT_NE(ForcedClick(), ClickOn(g.P1(40)));
    ASSERT_TRUE(h.ClickAsPlayer(g.pDeck));
    EXPECT_EQ(ForcedClick(), ClickOn(g.P1(40)));
}

TEST_F(TriangleTest, RedealLaysOutTheSameTriangleAndStock) {
    h.Lay(OrderWith({{DealtAt(27), Card(13, kClubs)}}));
    const std::vector<std::string> dealt = testing::ShownTable(t);
    ASSERT_TRUE(h.ClickAsPlayer(g.P1(27)));
    DealTwo();
    DealTwo();
    ExpectRedealLaysOut(dealt, "Cards Left in Deck:  24");
}

// Kings and the cards of ranks 1 to 6 in the triangle; the stock deals their
// partners. Rows are cleared from the point up, each left to right; every
// two stock clicks fan two cards into each column, whose four cards then
// meet the next four triangle cards, tops first.
TEST_F(TriangleTest, ABuiltDealPlaysToTheWinAndEndsPlay) {
    const std::vector<int> kings{27, 20, 9, 0};
    std::vector<int> play;  // triangle positions as they become free
    for (const auto& [start, count] : {std::pair{27, 1}, {25, 2}, {22, 3}, {18, 4}, {13, 5}, {7, 6}, {0, 7}})
        for (int i = start; i < start + count; ++i) play.push_back(i);
    ASSERT_EQ(play.size(), 28u);
    const std::vector<int> low = testing::LowCards();
    std::vector<std::pair<int, int>> placed;
    std::vector<int> partnerPlace;  // the column place each non-king meets
    std::size_t next = 0, king = 0;
    // Each round of two clicks: DealtDeck(n) .. (n - 3) go to places 28, 40, 29, 41.
    const int meets[4] = {29, 41, 28, 40};
    const int dealtTo[4] = {2, 3, 0, 1};  // offset from n of the card at each place met
    for (const int i : play) {
        if (std::find(kings.begin(), kings.end(), i) != kings.end()) {
            placed.push_back({DealtAt(i), Card(13, static_cast<int>(king++))});
            partnerPlace.push_back(-1);
            continue;
        }
        const int round = static_cast<int>(next) / 4, slot = static_cast<int>(next) % 4;
        placed.push_back({DealtAt(i), low[next]});
        placed.push_back({24 - 4 * round - dealtTo[slot], testing::PartnerOf(low[next])});
        partnerPlace.push_back(meets[slot]);
        ++next;
    }
    ASSERT_EQ(next, 24u);
    h.Lay(OrderWith(placed));
    const std::vector<std::string> dealt = testing::ShownTable(t);
    const std::int32_t wins = h.start.TotalWins;
    DuringDialog seen;
    WatchWinDialog(seen);

    int paired = 0;
    for (std::size_t k = 0; k < play.size(); ++k) {
        const int i = play[k];
        SCOPED_TRACE("P1(" + std::to_string(i) + ")");
        EXPECT_EQ(h.services.winDialogs, 0);
        if (partnerPlace[k] < 0) {
            ASSERT_TRUE(h.ClickAsPlayer(g.P1(i)));
        } else {
            if (paired % 4 == 0) {
                DealTwo();
                DealTwo();
            }
            Pair(i, partnerPlace[k]);
            ++paired;
        }
        ASSERT_FALSE(Shown(i));
        if (h.start.deal.Score < 52) {
            EXPECT_FALSE(frmTriangle::Prune({h.start.deal, g.S()}));  // the search would go this way
        }
    }
    ExpectWonWithAllGoneAndPlayEnded("WinDialog:Triangle", seen, dealt, wins);
}

// The search's shortcuts against the search without them, near the lines
// that win deals.
TEST_F(TriangleTest, TheSearchsShortcutsKeepItsVerdictsNearAWin) {
    const testing::NearWinsRecord checked = testing::CheckShortcutsNearWins(h, g, testing::TriangleWinnableDeals(), 24, 100'000);
    EXPECT_EQ(checked.fault, "");
    std::cout << "  " << checked.compared << " compared, " << checked.won << " won\n";
    EXPECT_GT(checked.won, 0);
    EXPECT_GT(checked.compared, checked.won);
}

TEST_F(TriangleTest, TheSearchFromAKingThePlayerCoveredStillFindsTheWin) {
    // The player dealt from the stock over a king on column 1's top, where
    // the search would have taken the king first. The ace over the king pairs
    // with a queen, and the deal is still won: the search from here may not
    // cut it short.
    h.Lay({6,  39, 49, 26, 36, 3,  8,  40, 19, 7,  35, 4,  12, 38, 45, 41, 24, 31, 1,  14, 52, 32, 29, 28, 37, 51,
           13, 9,  50, 2,  15, 44, 11, 43, 48, 21, 34, 10, 30, 16, 20, 18, 5,  42, 22, 17, 25, 27, 23, 46, 47, 33});
    for (const int control : {27, 27, 52, 28, 27, 40, 52, 28, 52}) g.Click(control);
    ASSERT_EQ(g.S().PositionRank[frmTriangle::kColumnStart[1] + 1], 13);
    ASSERT_EQ(g.S().ColumnTop[1], 2);
    EXPECT_EQ(g.SearchWithoutShortcuts(SearchLimits{200'000}).verdict, Verdict::Winnable);
    EXPECT_EQ(g.Search(SearchLimits{200'000}).verdict, Verdict::Winnable);
}

}  // namespace
}  // namespace corvalen
