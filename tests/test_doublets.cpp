// Doublets: thirteen overlapping columns of four, seven above and six below;
// two free cards of the same rank leave the table.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "games/pairs/frmDoublets.h"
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

// Column c holds P1(4c..4c + 3), top card first.
std::vector<std::vector<int>> Columns() {
    std::vector<std::vector<int>> columns;
    for (int c = 0; c < 13; ++c) columns.push_back({4 * c, 4 * c + 1, 4 * c + 2, 4 * c + 3});
    return columns;
}

const std::vector<int> kFreeAfterDeal = {3, 7, 11, 15, 19, 23, 27, 31, 35, 39, 43, 47, 51};

class DoubletsTest : public ::testing::Test {
protected:
    Harness h;
    frmDoublets& g = h.Open<frmDoublets>(games::kDoublets);
    const CardTable& t = g.Table();

    bool Shown(int i) const { return t.Visible(g.P1(i)); }
    Picture PictureAt(int i) const { return t[g.P1(i)].picture; }
    std::vector<int> Picked() { return PickedByClicks(h, g, g.P1); }
    void Pair(int first, int second) {
        ASSERT_TRUE(h.ClickAsPlayer(g.P1(first)));
        ASSERT_TRUE(h.ClickAsPlayer(g.P1(second)));
    }
};

TEST_F(DoubletsTest, DealLaysThirteenColumnsOfFourFromTheEndOfTheOrder) {
    h.Lay(testing::ReverseOrder());  // P1(i) gets card i + 1
    for (int i = 0; i < 52; ++i) {
        SCOPED_TRACE("P1(" + std::to_string(i) + ")");
        const CardControl& c = t[g.P1(i)];
        EXPECT_EQ(c.picture, iCard(i + 1));
        EXPECT_TRUE(c.visible);
        EXPECT_FALSE(c.border);
    }
    for (const auto& [i, left, top] :
         {std::tuple{0, 1552, 720}, {3, 1552, 1800}, {4, 2752, 720}, {27, 8752, 1800}, {28, 1552, 3480},
          {33, 2752, 3840}, {48, 7552, 3480}, {51, 7552, 4560}})
        EXPECT_EQ((std::pair{t[g.P1(i)].left, t[g.P1(i)].top}), (std::pair{left, top})) << "P1(" << i << ")";
    for (const std::vector<int>& column : Columns())
        for (std::size_t k = 0; k + 1 < column.size(); ++k) {
            const PixelRect r = t[g.P1(column[k])].Pixels();
            EXPECT_EQ(t.HitTest(r.x + 30, r.y + 5), g.P1(column[k]));
            EXPECT_EQ(t.HitTest(r.x + 30, r.y + 30), g.P1(column[k + 1]));
        }
    EXPECT_EQ(h.start.deal.Score, 0);
    ASSERT_EQ(g.PanelCount(), 2);
    EXPECT_EQ(g.Panel(1), "Doublets");
    EXPECT_EQ(g.Panel(2), "Score:  0");
}

TEST_F(DoubletsTest, AfterTheDealOnlyTheFootOfEachColumnCanBePicked) {
    h.Lay(testing::ReverseOrder());
    EXPECT_EQ(Picked(), kFreeAfterDeal);
}

// Two free cards: rank a at P1(7), rank b at P1(51).
struct PairCase {
    int a, b;
    bool removes;
};
void PrintTo(const PairCase& p, std::ostream* os) { *os << p.a << " and " << p.b; }

class DoubletsPairTest : public DoubletsTest, public ::testing::WithParamInterface<PairCase> {};

TEST_P(DoubletsPairTest, TwoFreeCardsOfOneRankGoInEitherOrder) {
    const PairCase p = GetParam();
    const int a = Card(p.a, kSpades), b = Card(p.b, kDiamonds);
    h.Lay(PlacesWith({{7, a}, {51, b}}));
    for (const auto& [first, second] : {std::pair{7, 51}, {51, 7}}) {
        SCOPED_TRACE("P1(" + std::to_string(first) + ") picked first");
        h.start.RunCommand(Command::GameRedeal);
        Pair(first, second);
        if (p.removes) {
            EXPECT_FALSE(Shown(7));
            EXPECT_FALSE(Shown(51));
            EXPECT_EQ(h.start.deal.Score, 2);
            EXPECT_EQ(g.Panel(2), "Score:  2");
            EXPECT_EQ(Picked(), (std::vector<int>{3, 6, 11, 15, 19, 23, 27, 31, 35, 39, 43, 47, 50}));
        } else {
            EXPECT_TRUE(Shown(7) && Shown(51));
            EXPECT_EQ(h.start.deal.PickIndex, first);
            EXPECT_EQ(PictureAt(first), iGCard(first == 7 ? a : b));
            EXPECT_EQ(PictureAt(second), iCard(second == 7 ? a : b));
            EXPECT_EQ(g.Panel(2), "Score:  0");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Ranks, DoubletsPairTest,
                         ::testing::Values(PairCase{1, 1, true}, PairCase{7, 7, true}, PairCase{13, 13, true},
                                           PairCase{7, 6, false}, PairCase{1, 13, false},
                                           PairCase{6, 8, false}),  // 14 counts for nothing here
                         [](const auto& c) {
                             return std::to_string(c.param.a) + "And" + std::to_string(c.param.b);
                         });

TEST_F(DoubletsTest, ACoveredCardTakesNoClickEvenWhenItsRankWouldPair) {
    h.Lay(PlacesWith({{3, Card(9, kClubs)}, {2, Card(9, kDiamonds)}, {51, Card(5, kHearts)}}));
    ASSERT_TRUE(h.ClickAsPlayer(g.P1(2)));  // its strip, with nothing picked
    EXPECT_FALSE(h.start.deal.PickActive);
    ASSERT_TRUE(h.ClickAsPlayer(g.P1(3)));
    ASSERT_TRUE(h.ClickAsPlayer(g.P1(2)));  // with the 9 above it picked
    ASSERT_TRUE(h.ClickAsPlayer(g.P1(51)));  // a free card of another rank
    EXPECT_EQ(h.start.deal.PickIndex, 3);
    EXPECT_EQ(PictureAt(3), iGCard(Card(9, kClubs)));
    EXPECT_EQ(PictureAt(2), iCard(Card(9, kDiamonds)));
    EXPECT_EQ(h.start.deal.Score, 0);
}

TEST_F(DoubletsTest, RemovingAColumnsTopCardLeavesTheColumnBeforeItAsItWas) {
    // Column 7 (P1(28..31)), the first below, against column 12 (P1(48..51)).
    std::vector<std::pair<int, int>> places;
    for (int k = 0; k < 4; ++k) {
        places.push_back({28 + k, Card(k + 1, kClubs)});
        places.push_back({48 + k, Card(k + 1, kHearts)});
    }
    h.Lay(PlacesWith(places));
    for (int k = 3; k >= 0; --k) Pair(28 + k, 48 + k);
    EXPECT_EQ(h.start.deal.Score, 8);
    for (int i = 28; i < 32; ++i) EXPECT_FALSE(Shown(i));
    // Column 6 above, P1(24..27), still has only its foot free.
    EXPECT_EQ(Picked(), (std::vector<int>{3, 7, 11, 15, 19, 23, 27, 35, 39, 43, 47}));
    EXPECT_FALSE(g.S().CardFree[26]);
}

TEST_F(DoubletsTest, APairWithPlaceZeroTouchesNothingBeforeIt) {
    // Column 0 against column 1; P1(0) and P1(4) go last.
    std::vector<std::pair<int, int>> places;
    for (int k = 0; k < 4; ++k) {
        places.push_back({k, Card(k + 1, kClubs)});
        places.push_back({4 + k, Card(k + 1, kSpades)});
    }
    h.Lay(PlacesWith(places));
    for (const auto& [first, second] : {std::pair{0, 4}, {4, 0}}) {
        SCOPED_TRACE("P1(" + std::to_string(first) + ") picked first");
        h.start.RunCommand(Command::GameRedeal);
        for (int k = 3; k >= 1; --k) Pair(k, 4 + k);
        const ColumnPairsState before = g.S();
        Pair(first, second);
        ASSERT_EQ(h.start.deal.Score, 8);
        ColumnPairsState expected = before;
        expected.Shown[0] = expected.Shown[4] = false;
        expected.PickRank = g.S().PickRank;
        EXPECT_EQ(g.S(), expected);
    }
}

TEST_F(DoubletsTest, RedealAfterPlayLaysTheSameCards) {
    h.Lay(PlacesWith({{7, Card(4, kClubs)}, {51, Card(4, kHearts)}}));
    const std::vector<std::string> dealt = Snapshot(g.Table());
    Pair(7, 51);
    ASSERT_TRUE(h.ClickAsPlayer(g.P1(6)));
    h.start.RunCommand(Command::GameRedeal);
    EXPECT_EQ(Snapshot(g.Table()), dealt);
    EXPECT_FALSE(h.start.deal.PickActive);
    EXPECT_EQ(g.Panel(2), "Score:  0");
}

TEST_F(DoubletsTest, TheLastPairWinsOnce) {
    // Columns 0-9 two by two from the foot up; columns 10, 11 and 12 in turns.
    std::vector<std::pair<int, int>> steps;
    for (int c = 0; c < 10; c += 2)
        for (int d = 0; d < 4; ++d) steps.push_back({c, c + 1});
    for (int d = 0; d < 2; ++d)
        for (const auto& step : {std::pair{10, 11}, {12, 10}, {11, 12}}) steps.push_back(step);
    const auto pairs = testing::PairsDown(Columns(), steps);
    h.Lay(testing::OrderOfPairs(pairs, [](int k) { return std::pair{k / 2 + 1, k / 2 + 1}; }));
    testing::PlayToTheWin(h, g, g.P1, pairs, "Doublets");
}

}  // namespace
}  // namespace corvalen
