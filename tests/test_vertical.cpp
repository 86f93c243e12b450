// Vertical: seven overlapping columns of six and a reserve of ten in two rows;
// two playable cards of the same rank leave the table. Its toolbar is not
// docked (the window's part of that is tested with the real window).
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "games/pairs/frmVertical.h"
#include "support/ColumnPlay.h"

namespace corvalen {
namespace {

using testing::Card;
using testing::Harness;
using testing::PickedByClicks;
using testing::PlacesWith;
using testing::Snapshot;
using testing::kClubs;
using testing::kDiamonds;
using testing::kHearts;
using testing::kSpades;
namespace games = testing::games;

// Columns 0-6 (P1(c), P1(c + 7), ..., P1(c + 35)), then the reserve places 42-51 one by one.
std::vector<std::vector<int>> Piles() {
    std::vector<std::vector<int>> piles(7);
    for (int i = 0; i < 42; ++i) piles[static_cast<std::size_t>(i % 7)].push_back(i);
    for (int i = 42; i < 52; ++i) piles.push_back({i});
    return piles;
}

const std::vector<int> kPlayableAfterDeal = {35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51};

class VerticalTest : public ::testing::Test {
protected:
    Harness h;
    frmVertical& g = h.Open<frmVertical>(games::kVertical);
    const CardTable& t = g.Table();

    bool Shown(int i) const { return t.Visible(g.P1(i)); }
    Picture PictureAt(int i) const { return t[g.P1(i)].picture; }
    std::vector<int> Picked() { return PickedByClicks(h, g, g.P1); }
    void Pair(int first, int second) {
        ASSERT_TRUE(h.ClickAsPlayer(g.P1(first)));
        ASSERT_TRUE(h.ClickAsPlayer(g.P1(second)));
    }
};

TEST_F(VerticalTest, DealLaysSevenColumnsOfSixAndTwoReserveRowsOfFive) {
    h.Lay(testing::ReverseOrder());  // P1(i) gets card i + 1
    for (int i = 0; i < 52; ++i) {
        SCOPED_TRACE("P1(" + std::to_string(i) + ")");
        const CardControl& c = t[g.P1(i)];
        EXPECT_EQ(c.picture, iCard(i + 1));
        EXPECT_TRUE(c.visible);
        EXPECT_FALSE(c.border);
    }
    for (const auto& [i, left, top] :
         {std::tuple{0, 1552, 600}, {6, 8752, 600}, {9, 3952, 960}, {35, 1552, 2400}, {41, 8752, 2400},
          {42, 2752, 4080}, {46, 7552, 4080}, {47, 2752, 5760}, {51, 7552, 5760}})
        EXPECT_EQ((std::pair{t[g.P1(i)].left, t[g.P1(i)].top}), (std::pair{left, top})) << "P1(" << i << ")";
    // The lowest card of all ends at 7260 twips, clear of the status bar from 7530.
    EXPECT_EQ(t[g.P1(51)].top + t[g.P1(51)].height, 7260);
    EXPECT_LE(7260, g.ClientHeight() - Game::kStatusBarHeight);
    EXPECT_FALSE(g.ToolbarDocked());
    // A lower card lies over the one above it, whose top 360 twips show.
    for (int i = 0; i < 35; ++i) {
        const PixelRect r = t[g.P1(i)].Pixels();
        EXPECT_EQ(t.HitTest(r.x + 30, r.y + 5), g.P1(i));
        EXPECT_EQ(t.HitTest(r.x + 30, r.y + 30), g.P1(i + 7));
    }
    EXPECT_EQ(g.S().ColumnTop, (std::array<std::int16_t, 8>{5, 5, 5, 5, 5, 5, 5, 0}));  // seven columns
    ASSERT_EQ(g.PanelCount(), 2);
    EXPECT_EQ(g.Panel(1), "Vertical");
    EXPECT_EQ(g.Panel(2), "Score:  0");
}

TEST_F(VerticalTest, AfterTheDealTheFootOfEachColumnAndEveryReserveCardCanBePicked) {
    h.Lay(testing::ReverseOrder());
    EXPECT_EQ(Picked(), kPlayableAfterDeal);
}

// Two cards of one rank at places a and b, paired in both orders.
struct RemovalCase {
    const char* name;
    int a, b;
    std::vector<int> playableAfter;
    std::array<std::int16_t, 8> columnTop;
};
void PrintTo(const RemovalCase& c, std::ostream* os) { *os << c.name; }

class VerticalRemovalTest : public VerticalTest, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(VerticalRemovalTest, OnlyTheColumnsOfTheCardsRemovedFall) {
    const RemovalCase& c = GetParam();
    h.Lay(PlacesWith({{c.a, Card(6, kClubs)}, {c.b, Card(6, kSpades)}}));
    for (const auto& [first, second] : {std::pair{c.a, c.b}, {c.b, c.a}}) {
        SCOPED_TRACE("P1(" + std::to_string(first) + ") picked first");
        h.start.RunCommand(Command::GameRedeal);
        Pair(first, second);
        EXPECT_FALSE(Shown(c.a));
        EXPECT_FALSE(Shown(c.b));
        EXPECT_EQ(h.start.deal.Score, 2);
        EXPECT_EQ(g.Panel(2), "Score:  2");
        EXPECT_EQ(g.S().ColumnTop, c.columnTop);
        EXPECT_EQ(Picked(), c.playableAfter);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Places, VerticalRemovalTest,
    ::testing::Values(
        RemovalCase{"ColumnTwoAndAReserveCard", 37, 44,
                    {30, 35, 36, 38, 39, 40, 41, 42, 43, 45, 46, 47, 48, 49, 50, 51}, {5, 5, 4, 5, 5, 5, 5, 0}},
        RemovalCase{"ReserveCardsOfBothRows", 43, 49,
                    {35, 36, 37, 38, 39, 40, 41, 42, 44, 45, 46, 47, 48, 50, 51}, {5, 5, 5, 5, 5, 5, 5, 0}},
        RemovalCase{"TwoColumnCards", 35, 41,
                    {28, 34, 36, 37, 38, 39, 40, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51}, {4, 5, 5, 5, 5, 5, 4, 0}}),
    [](const auto& c) { return std::string(c.param.name); });

TEST_F(VerticalTest, WithACardPickedAnotherRankOrACoveredCardChangesNothing) {
    // A 9 at the foot of column 2 and in the second reserve row; a 9 covered
    // in column 2; other ranks beside.
    h.Lay(PlacesWith({{37, Card(9, kClubs)}, {30, Card(9, kDiamonds)}, {50, Card(9, kHearts)},
                      {38, Card(10, kClubs)}, {42, Card(8, kClubs)}}));
    const std::vector<std::string> dealt = Snapshot(g.Table());
    ASSERT_TRUE(h.ClickAsPlayer(g.P1(30)));  // covered: no pick
    EXPECT_EQ(Snapshot(g.Table()), dealt);
    for (const int picked : {37, 50}) {
        SCOPED_TRACE("P1(" + std::to_string(picked) + ") picked");
        ASSERT_TRUE(h.ClickAsPlayer(g.P1(picked)));
        for (const int other : {30, 38, 42}) ASSERT_TRUE(h.ClickAsPlayer(g.P1(other)));
        EXPECT_TRUE(h.start.deal.PickActive);
        EXPECT_EQ(h.start.deal.PickIndex, picked);
        EXPECT_EQ(PictureAt(picked), iGCard(picked == 37 ? Card(9, kClubs) : Card(9, kHearts)));
        EXPECT_EQ(h.start.deal.Score, 0);
        ASSERT_TRUE(h.ClickAsPlayer(g.P1(picked)));  // dropped again
        EXPECT_EQ(Snapshot(g.Table()), dealt);
    }
}

TEST_F(VerticalTest, AnEmptiedColumnOffersNothingToClick) {
    // Column 0 against column 1, row by row from the foot up.
    std::vector<std::pair<int, int>> places;
    for (int r = 0; r < 6; ++r) {
        places.push_back({7 * r, Card(r + 1, kClubs)});
        places.push_back({7 * r + 1, Card(r + 1, kHearts)});
    }
    h.Lay(PlacesWith(places));
    for (int r = 5; r >= 0; --r) Pair(7 * r, 7 * r + 1);
    EXPECT_EQ(h.start.deal.Score, 12);
    EXPECT_EQ(g.S().ColumnTop[0], -1);
    EXPECT_EQ(g.S().ColumnTop[1], -1);
    for (int r = 0; r < 6; ++r) {
        EXPECT_FALSE(h.PointOn(g.P1(7 * r)).has_value());
        const PixelRect p = t[g.P1(7 * r)].Pixels();
        EXPECT_EQ(t.HitTest(p.x + 30, p.y + 5), -1);
    }
    EXPECT_EQ(Picked(), (std::vector<int>{37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51}));
}

TEST_F(VerticalTest, RedealAfterPlayLaysTheSameCards) {
    h.Lay(PlacesWith({{37, Card(2, kClubs)}, {47, Card(2, kHearts)}}));
    const std::vector<std::string> dealt = Snapshot(g.Table());
    Pair(37, 47);
    ASSERT_TRUE(h.ClickAsPlayer(g.P1(30)));
    h.start.RunCommand(Command::GameRedeal);
    EXPECT_EQ(Snapshot(g.Table()), dealt);
    EXPECT_FALSE(h.start.deal.PickActive);
    EXPECT_EQ(g.S().ColumnTop[2], 5);
    EXPECT_EQ(g.Panel(2), "Score:  0");
}

TEST_F(VerticalTest, TheLastPairWinsOnce) {
    // Columns 0-5 two by two from the foot up, column 6 against the first
    // reserve row and P1(47), then the rest of the second row two by two.
    std::vector<std::pair<int, int>> steps;
    for (int c = 0; c < 6; c += 2)
        for (int r = 0; r < 6; ++r) steps.push_back({c, c + 1});
    for (int k = 7; k < 13; ++k) steps.push_back({6, k});
    steps.push_back({13, 14});
    steps.push_back({15, 16});
    const auto pairs = testing::PairsDown(Piles(), steps);
    h.Lay(testing::OrderOfPairs(pairs, [](int k) { return std::pair{k / 2 + 1, k / 2 + 1}; }));
    testing::PlayToTheWin(h, g, g.P1, pairs, "Vertical");
}

}  // namespace
}  // namespace corvalen
