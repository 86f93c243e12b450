// Block Ten: two cards adding up to 10, or two jacks, queens or kings, go
// together and the stock refills their places; tens never move.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "pairs/frmBlockTen.h"
#include "support/GridPlay.h"

namespace corvalen {
namespace {

using testing::At;
using testing::Card;
using testing::GridOrder;
using testing::OrderWith;
using testing::RankPair;
using testing::Snapshot;
using testing::kClubs;
using testing::kDiamonds;
using testing::kHearts;
using testing::kSpades;

using BlockTenTest = testing::GridPlayTest<frmBlockTen, testing::games::kBlockTen>;

TEST_F(BlockTenTest, DealLaysTenCardsFromTheEndOfTheOrder) {
    ASSERT_NO_FATAL_FAILURE(LayReverseOrder(10));
    testing::ExpectPlaces(g, g.P1, {{0, 2752, 1080}, {3, 6352, 1080}, {5, 2752, 2760}, {9, 7552, 2760}});
    testing::ExpectFreshDeal(h, g, "Block Ten", 42, "Cards Left in Deck: 42");
    EXPECT_TRUE(g.GameCommands().empty());
}

// A card of the first rank (clubs) at P1(1) picked, one of the second rank
// (hearts) at P1(8) clicked.
class BlockTenPairTest : public BlockTenTest, public ::testing::WithParamInterface<RankPair> {};

TEST_P(BlockTenPairTest, TenInTwoCardsOrTwoEqualFaceCardsGo) {
    ExpectPairVerdict(GetParam(), 1, kClubs, 8, kHearts, 42);
}

INSTANTIATE_TEST_SUITE_P(Ranks, BlockTenPairTest,
                         ::testing::Values(RankPair{1, 9, true}, RankPair{9, 1, true}, RankPair{2, 8, true},
                                           RankPair{7, 3, true}, RankPair{4, 6, true}, RankPair{5, 5, true},
                                           RankPair{11, 11, true}, RankPair{12, 12, true}, RankPair{13, 13, true},
                                           RankPair{11, 13, false}, RankPair{9, 13, false}, RankPair{12, 13, false},
                                           RankPair{2, 2, false}, RankPair{5, 6, false}, RankPair{3, 13, false}),
                         testing::RankPairName);

TEST_F(BlockTenTest, ATenTakesNoPickAndLeavesAPickAsItWas) {
    const int ten = Card(10, kClubs), five = Card(5, kDiamonds);
    h.Lay(OrderWith({{At(2), ten}, {At(7), five}, {At(4), Card(10, kSpades)}}));
    const std::vector<std::string> dealt = Snapshot(g.Table());

    ClickAt(2);
    EXPECT_FALSE(Deal().PickActive);
    EXPECT_EQ(Snapshot(g.Table()), dealt);

    ClickAt(7);
    ClickAt(2);  // a ten after a five: nothing
    ClickAt(4);  // nor another ten
    EXPECT_TRUE(Deal().PickActive);
    EXPECT_EQ(Deal().PickIndex, 7);
    EXPECT_EQ(PictureAt(7), iGCard(five));
    EXPECT_EQ(PictureAt(2), iCard(ten));
    EXPECT_EQ(g.Panel(2), "Score:  0");
    EXPECT_EQ(g.Panel(3), "Cards Left in Deck: 42");
}

// The 24 pairs that leave the table: 10 in two cards of one suit, and two
// fives, jacks, queens or kings.
std::vector<std::pair<int, int>> PairsOfTen() {
    std::vector<std::pair<int, int>> pairs;
    for (int suit : {kClubs, kDiamonds, kHearts, kSpades})
        for (int r = 1; r <= 4; ++r) pairs.emplace_back(Card(r, suit), Card(10 - r, suit));
    for (int r : {5, 11, 12, 13}) {
        pairs.emplace_back(Card(r, kClubs), Card(r, kDiamonds));
        pairs.emplace_back(Card(r, kHearts), Card(r, kSpades));
    }
    return pairs;
}

TEST_F(BlockTenTest, The48thCardWinsAndTheFourTensStay) {
    // The pair at P1(0) and P1(1) refilled by pair after pair, two more pairs
    // at P1(2..5), the tens at P1(6..9).
    const auto pairs = PairsOfTen();
    const std::vector<std::pair<int, int>> refills(pairs.begin() + 1, pairs.begin() + 22);
    std::vector<int> places{pairs[0].first,  pairs[0].second,  pairs[22].first,   pairs[22].second,
                            pairs[23].first, pairs[23].second, Card(10, kClubs), Card(10, kDiamonds),
                            Card(10, kHearts), Card(10, kSpades)};
    std::vector<int> stock;
    testing::AddRefills(stock, refills);
    h.Lay(GridOrder(places, stock));
    const std::vector<std::string> dealt = Snapshot(g.Table());
    DuringDialog seen;
    WatchWinDialog(seen);

    PairAsRefilled(0, 1, refills);
    EXPECT_EQ(g.Panel(3), "Cards Left in Deck: 0");
    Pair(0, 1);  // the stock empty: both places stay empty
    EXPECT_FALSE(Shown(0) || Shown(1));
    Pair(2, 3);
    EXPECT_EQ(g.Panel(2), "Score:  46");
    EXPECT_EQ(h.services.winDialogs, 0);
    Pair(4, 5);

    ExpectWonOnce(seen, "WinDialog:Block Ten", "Score:  48");
    EXPECT_EQ(g.Panel(3), "Cards Left in Deck: 0");
    for (int i = 6; i <= 9; ++i) EXPECT_TRUE(Shown(i)) << "P1(" << i << ")";
    ExpectWonTableStays();

    ExpectRedealAsDealt(dealt, "Cards Left in Deck: 42");
    Pair(0, 1);
    EXPECT_EQ(PictureAt(1), iCard(pairs[1].second));
}

}  // namespace
}  // namespace corvalen
