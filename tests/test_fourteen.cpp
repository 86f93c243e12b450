// Fourteen Out: twelve overlapping columns, four of five cards and eight of
// four; two free cards whose ranks add up to 14 leave the table.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "pairs/frmFourteen.h"
#include "support/ColumnFixture.h"

namespace corvalen {
namespace {

using testing::Card;
using testing::PlacesWith;
using testing::RankPairCase;
using testing::Snapshot;
using testing::kClubs;
using testing::kDiamonds;
using testing::kHearts;
using testing::kSpades;
namespace games = testing::games;

// The places of each column, top card first: columns 0-3 of five, 4-11 of four.
std::vector<std::vector<int>> Columns() {
    std::vector<std::vector<int>> columns;
    int next = 0;
    for (int c = 0; c < 12; ++c) {
        columns.emplace_back();
        for (int k = 0; k < (c < 4 ? 5 : 4); ++k) columns.back().push_back(next++);
    }
    return columns;
}

const std::vector<int> kFreeAfterDeal = {4, 9, 14, 19, 23, 27, 31, 35, 39, 43, 47, 51};

class FourteenTest : public testing::FreeColumnsTest<frmFourteen, games::kFourteenOut> {};

TEST_F(FourteenTest, DealLaysTwelveColumnsFromTheEndOfTheOrder) {
    // Each card lies over the one above it: of a covered card only its top strip shows.
    ExpectDealtFaceUp({{0, 2152, 720}, {4, 2152, 2160}, {5, 3352, 720}, {19, 5752, 2160}, {20, 6952, 720},
                       {27, 8152, 1800}, {28, 2152, 3840}, {39, 4552, 4920}, {48, 8152, 3840}, {51, 8152, 4920}},
                      Columns(), 30, "Fourteen Out");
}

TEST_F(FourteenTest, AfterTheDealOnlyTheLowestCardOfEachColumnCanBePicked) {
    h.Lay(testing::ReverseOrder());
    // Every place is clicked where it shows: a covered one (P1(3), say) picks nothing.
    EXPECT_EQ(Picked(), kFreeAfterDeal);
    ASSERT_TRUE(h.ClickAsPlayer(g.P1(3)));
    EXPECT_FALSE(h.start.deal.PickActive);
    EXPECT_EQ(PictureAt(3), iCard(4));
}

class FourteenPairTest : public FourteenTest, public ::testing::WithParamInterface<RankPairCase> {};

TEST_P(FourteenPairTest, TwoFreeCardsAddingUpTo14GoInEitherOrder) {
    // Rank a at P1(19), the foot of a five-card column, and rank b at P1(51),
    // the foot of a four-card one.
    const RankPairCase p = GetParam();
    ExpectPairInEitherOrder(p, 19, Card(p.a, kClubs), 51, Card(p.b, kHearts),
                            {4, 9, 14, 18, 23, 27, 31, 35, 39, 43, 47, 50});
}

INSTANTIATE_TEST_SUITE_P(Ranks, FourteenPairTest,
                         ::testing::Values(RankPairCase{1, 13, true}, RankPairCase{2, 12, true},
                                           RankPairCase{3, 11, true}, RankPairCase{4, 10, true},
                                           RankPairCase{5, 9, true}, RankPairCase{6, 8, true},
                                           RankPairCase{7, 7, true}, RankPairCase{6, 7, false},
                                           RankPairCase{13, 13, false},
                                           RankPairCase{1, 12, false},  // 13 is not enough
                                           RankPairCase{8, 7, false}),
                         testing::RankPairCaseName);

TEST_F(FourteenTest, ACoveredCardTakesNoClickEvenWhenItsRankWouldPair) {
    // P1(18), under the 7 at P1(19), is a 7 too; so is P1(50) under P1(51).
    h.Lay(PlacesWith({{19, Card(7, kClubs)}, {18, Card(7, kDiamonds)}, {51, Card(7, kHearts)},
                      {50, Card(7, kSpades)}}));
    ASSERT_TRUE(h.ClickAsPlayer(g.P1(18)));  // its strip, with nothing picked
    EXPECT_FALSE(h.start.deal.PickActive);
    ASSERT_TRUE(h.ClickAsPlayer(g.P1(19)));
    ASSERT_TRUE(h.ClickAsPlayer(g.P1(50)));  // with a pick
    ASSERT_TRUE(h.ClickAsPlayer(g.P1(18)));  // the picked card's own neighbour
    EXPECT_TRUE(h.start.deal.PickActive);
    EXPECT_EQ(h.start.deal.PickIndex, 19);
    EXPECT_EQ(PictureAt(19), iGCard(Card(7, kClubs)));
    EXPECT_EQ(PictureAt(18), iCard(Card(7, kDiamonds)));
    EXPECT_EQ(PictureAt(50), iCard(Card(7, kSpades)));
    EXPECT_EQ(h.start.deal.Score, 0);
    // The free 7 completes the pair.
    ASSERT_TRUE(h.ClickAsPlayer(g.P1(51)));
    EXPECT_EQ(h.start.deal.Score, 2);
}

TEST_F(FourteenTest, RemovingAColumnsTopCardLeavesTheColumnBeforeItAsItWas) {
    // Column 4 (P1(20..23)) against column 10 (P1(44..47)), from the foot up.
    h.Lay(PlacesWith({{23, Card(1, kClubs)}, {47, Card(13, kClubs)}, {22, Card(2, kClubs)}, {46, Card(12, kClubs)},
                      {21, Card(3, kClubs)}, {45, Card(11, kClubs)}, {20, Card(4, kClubs)}, {44, Card(10, kClubs)}}));
    for (int k = 3; k >= 0; --k) Pair(20 + k, 44 + k);
    EXPECT_EQ(h.start.deal.Score, 8);
    for (int i : {20, 21, 22, 23, 44, 45, 46, 47}) {
        EXPECT_FALSE(Shown(i)) << "P1(" << i << ")";
        EXPECT_TRUE(g.S().CardFree[static_cast<std::size_t>(i)]) << "a flag stays set on a hidden card";
    }
    // Column 3 above still has only its foot free; P1(18) stays covered.
    EXPECT_EQ(Picked(), (std::vector<int>{4, 9, 14, 19, 27, 31, 35, 39, 43, 51}));
    EXPECT_FALSE(g.S().CardFree[18]);
    EXPECT_FALSE(g.S().CardFree[42]);
}

TEST_F(FourteenTest, APairWithPlaceZeroTouchesNothingBeforeIt) {
    // Column 0 (P1(0..4)) against column 1 (P1(5..9)); P1(0) and P1(5) go last.
    std::vector<std::pair<int, int>> places;
    for (int k = 0; k < 5; ++k) {
        places.push_back({k, Card(k + 1, kClubs)});
        places.push_back({5 + k, Card(13 - k, kDiamonds)});
    }
    ExpectPlaceZeroFreesNothing(places, 5, {14, 19, 23, 27, 31, 35, 39, 43, 47, 51});
}

TEST_F(FourteenTest, RedealLaysTheSameCardsWithNothingPicked) {
    ExpectRedealAfterPlay(PlacesWith({{19, Card(7, kClubs)}, {51, Card(7, kHearts)}, {50, Card(9, kHearts)}}), 19, 51,
                          50, kFreeAfterDeal);
}

TEST_F(FourteenTest, TheLastPairWinsOnce) {
    // Column c against column c + 6 from the foot up; then the tops of the
    // five-card columns, 0 with 1 and 2 with 3. Pairs 0-23 go A-K, A-K, ...
    // up to 6-8 (four of each), pairs 24 and 25 are two 7s each.
    std::vector<std::pair<int, int>> steps;
    for (int d = 0; d < 4; ++d)
        for (int c = 0; c < 6; ++c) steps.push_back({c, c + 6});
    steps.push_back({0, 1});
    steps.push_back({2, 3});
    const auto pairs = testing::PairsDown(Columns(), steps);
    h.Lay(testing::OrderOfPairs(pairs, [](int k) {
        const int r = k < 24 ? k / 4 + 1 : 7;
        return std::pair{r, 14 - r};
    }));
    const std::vector<std::string> dealt = Snapshot(g.Table());
    testing::PlayToTheWin(h, g, g.P1, pairs, "Fourteen Out");

    h.start.RunCommand(Command::GameRedeal);
    EXPECT_EQ(Snapshot(g.Table()), dealt);
    EXPECT_EQ(h.start.TotalWins, 1);
}

// A few cards left; only a column's lowest card is free.
struct LeftCase {
    const char* name;
    std::vector<std::pair<int, int>> left;  // place, card
    bool lost;
};
void PrintTo(const LeftCase& c, std::ostream* os) { *os << c.name; }

class FourteenLeftTest : public FourteenTest, public ::testing::WithParamInterface<LeftCase> {};

TEST_P(FourteenLeftTest, TheCardsLeftMatchAcrossColumnsOrTheDealIsLost) {
    ExpectMatchedOrLost(GetParam().left, GetParam().lost);
}

INSTANTIATE_TEST_SUITE_P(
    Positions, FourteenLeftTest,
    ::testing::Values(LeftCase{"ARankAndItsPartnerInOneColumn", {{0, Card(3, kClubs)}, {1, Card(11, kClubs)}}, true},
                      LeftCase{"CrossedOverTwoColumns",
                               {{0, Card(3, kClubs)}, {1, Card(11, kClubs)}, {5, Card(11, kDiamonds)}, {6, Card(3, kDiamonds)}},
                               false},
                      // Column 0 holds three of the threes and jacks, with two of each left.
                      LeftCase{"ThreeOfFourInOneColumn",
                               {{0, Card(3, kClubs)}, {1, Card(11, kClubs)}, {2, Card(3, kDiamonds)}, {6, Card(11, kDiamonds)}},
                               true},
                      LeftCase{"SevensInTwoColumns", {{0, Card(7, kClubs)}, {5, Card(7, kDiamonds)}}, false}),
    [](const auto& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace corvalen
