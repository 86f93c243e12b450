// Nestor: eight overlapping columns of six and a reserve of four; two
// playable cards of the same rank leave the table.
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "games/pairs/frmNestor.h"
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

// Columns 0-7 (P1(c), P1(c + 8), ..., P1(c + 40)), then the reserve places 48-51 one by one.
std::vector<std::vector<int>> Piles() {
    std::vector<std::vector<int>> piles(8);
    for (int i = 0; i < 48; ++i) piles[static_cast<std::size_t>(i % 8)].push_back(i);
    for (int i = 48; i < 52; ++i) piles.push_back({i});
    return piles;
}

const std::vector<int> kPlayableAfterDeal = {40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51};

class NestorTest : public ::testing::Test {
protected:
    Harness h;
    frmNestor& g = h.Open<frmNestor>(games::kNestor);
    const CardTable& t = g.Table();

    bool Shown(int i) const { return t.Visible(g.P1(i)); }
    Picture PictureAt(int i) const { return t[g.P1(i)].picture; }
    std::vector<int> Picked() { return PickedByClicks(h, g, g.P1); }
    void Pair(int first, int second) {
        ASSERT_TRUE(h.ClickAsPlayer(g.P1(first)));
        ASSERT_TRUE(h.ClickAsPlayer(g.P1(second)));
    }
};

TEST_F(NestorTest, DealLaysEightColumnsOfSixAndAReserveOfFour) {
    h.Lay(testing::ReverseOrder());  // P1(i) gets card i + 1
    for (int i = 0; i < 52; ++i) {
        SCOPED_TRACE("P1(" + std::to_string(i) + ")");
        const CardControl& c = t[g.P1(i)];
        EXPECT_EQ(c.picture, iCard(i + 1));
        EXPECT_TRUE(c.visible);
        EXPECT_FALSE(c.border);
    }
    for (const auto& [i, left, top] :
         {std::tuple{0, 952, 720}, {7, 9352, 720}, {11, 4552, 1200}, {40, 952, 3120}, {47, 9352, 3120},
          {48, 3352, 4800}, {51, 6952, 4800}})
        EXPECT_EQ((std::pair{t[g.P1(i)].left, t[g.P1(i)].top}), (std::pair{left, top})) << "P1(" << i << ")";
    // A lower card lies over the one above it, whose top 480 twips show.
    for (int i = 0; i < 40; ++i) {
        const PixelRect r = t[g.P1(i)].Pixels();
        EXPECT_EQ(t.HitTest(r.x + 30, r.y + 5), g.P1(i));
        EXPECT_EQ(t.HitTest(r.x + 30, r.y + 40), g.P1(i + 8));
    }
    EXPECT_EQ(g.S().ColumnTop, (std::array<std::int16_t, 8>{5, 5, 5, 5, 5, 5, 5, 5}));
    ASSERT_EQ(g.PanelCount(), 2);
    EXPECT_EQ(g.Panel(1), "Nestor");
    EXPECT_EQ(g.Panel(2), "Score:  0");
}

TEST_F(NestorTest, AfterTheDealTheFootOfEachColumnAndEveryReserveCardCanBePicked) {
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

class NestorRemovalTest : public NestorTest, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(NestorRemovalTest, OnlyTheColumnsOfTheCardsRemovedFall) {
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
    Places, NestorRemovalTest,
    ::testing::Values(
        RemovalCase{"ColumnThreeAndAReserveCard", 43, 49, {35, 40, 41, 42, 44, 45, 46, 47, 48, 50, 51},
                    {5, 5, 5, 4, 5, 5, 5, 5}},
        RemovalCase{"TwoReserveCards", 48, 50, {40, 41, 42, 43, 44, 45, 46, 47, 49, 51}, {5, 5, 5, 5, 5, 5, 5, 5}},
        RemovalCase{"TwoColumnCards", 41, 46, {33, 38, 40, 42, 43, 44, 45, 47, 48, 49, 50, 51},
                    {5, 4, 5, 5, 5, 5, 4, 5}}),
    [](const auto& c) { return std::string(c.param.name); });

TEST_F(NestorTest, WithACardPickedAnotherRankOrACoveredCardChangesNothing) {
    // A 9 at the foot of column 3 and in the reserve; a 9 covered in column 3; other ranks beside.
    h.Lay(PlacesWith({{43, Card(9, kClubs)}, {35, Card(9, kDiamonds)}, {50, Card(9, kHearts)},
                      {44, Card(10, kClubs)}, {49, Card(8, kClubs)}}));
    const std::vector<std::string> dealt = Snapshot(g.Table());
    ASSERT_TRUE(h.ClickAsPlayer(g.P1(35)));  // covered: no pick
    EXPECT_EQ(Snapshot(g.Table()), dealt);
    for (const int picked : {43, 50}) {
        SCOPED_TRACE("P1(" + std::to_string(picked) + ") picked");
        ASSERT_TRUE(h.ClickAsPlayer(g.P1(picked)));
        for (const int other : {35, 44, 49}) ASSERT_TRUE(h.ClickAsPlayer(g.P1(other)));
        EXPECT_TRUE(h.start.deal.PickActive);
        EXPECT_EQ(h.start.deal.PickIndex, picked);
        EXPECT_EQ(PictureAt(picked), iGCard(picked == 43 ? Card(9, kClubs) : Card(9, kHearts)));
        EXPECT_EQ(h.start.deal.Score, 0);
        ASSERT_TRUE(h.ClickAsPlayer(g.P1(picked)));  // dropped again
        EXPECT_EQ(Snapshot(g.Table()), dealt);
    }
}

TEST_F(NestorTest, AnEmptiedColumnOffersNothingToClick) {
    // Column 0 against column 1, row by row from the foot up.
    std::vector<std::pair<int, int>> places;
    for (int r = 0; r < 6; ++r) {
        places.push_back({8 * r, Card(r + 1, kClubs)});
        places.push_back({8 * r + 1, Card(r + 1, kHearts)});
    }
    h.Lay(PlacesWith(places));
    for (int r = 5; r >= 0; --r) Pair(8 * r, 8 * r + 1);
    EXPECT_EQ(h.start.deal.Score, 12);
    EXPECT_EQ(g.S().ColumnTop[0], -1);
    EXPECT_EQ(g.S().ColumnTop[1], -1);
    for (int r = 0; r < 6; ++r) {
        EXPECT_FALSE(h.PointOn(g.P1(8 * r)).has_value());
        const PixelRect p = t[g.P1(8 * r)].Pixels();
        EXPECT_EQ(t.HitTest(p.x + 30, p.y + 5), -1);
    }
    EXPECT_EQ(Picked(), (std::vector<int>{42, 43, 44, 45, 46, 47, 48, 49, 50, 51}));
}

TEST_F(NestorTest, RedealAfterPlayLaysTheSameCards) {
    h.Lay(PlacesWith({{43, Card(2, kClubs)}, {48, Card(2, kHearts)}}));
    const std::vector<std::string> dealt = Snapshot(g.Table());
    Pair(43, 48);
    ASSERT_TRUE(h.ClickAsPlayer(g.P1(35)));
    h.start.RunCommand(Command::GameRedeal);
    EXPECT_EQ(Snapshot(g.Table()), dealt);
    EXPECT_FALSE(h.start.deal.PickActive);
    EXPECT_EQ(g.S().ColumnTop[3], 5);
    EXPECT_EQ(g.Panel(2), "Score:  0");
}

TEST_F(NestorTest, TheLastPairWinsOnce) {
    // Columns two by two from the foot up, then the reserve two by two.
    std::vector<std::pair<int, int>> steps;
    for (int c = 0; c < 8; c += 2)
        for (int r = 0; r < 6; ++r) steps.push_back({c, c + 1});
    steps.push_back({8, 9});
    steps.push_back({10, 11});
    const auto pairs = testing::PairsDown(Piles(), steps);
    h.Lay(testing::OrderOfPairs(pairs, [](int k) { return std::pair{k / 2 + 1, k / 2 + 1}; }));
    testing::PlayToTheWin(h, g, g.P1, pairs, "Nestor");
}

}  // namespace
}  // namespace corvalen
