// Pairs: two cards of one rank go together and the stock refills their
// places, the card clicked second first; the Deck Back item has no access key.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "pairs/frmPairs.h"
#include "pairs/frmThirteen.h"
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

using PairsTest = testing::GridPlayTest<frmPairs, testing::games::kPairs>;

TEST_F(PairsTest, DealLaysNineCardsFromTheEndOfTheOrder) {
    ASSERT_NO_FATAL_FAILURE(LayReverseOrder(9));
    testing::ExpectPlaces(g, g.P1,
                          {{0, 3960, 1080}, {2, 6360, 1080}, {4, 5160, 2640}, {6, 3960, 4200}, {8, 6360, 4200}});
    testing::ExpectFreshDeal(h, g, "Pairs", 43, "Cards Left in Deck: 43");
    EXPECT_TRUE(g.GameCommands().empty());
}

TEST_F(PairsTest, OnlyTheDeckBackItemLosesItsAccessKey) {
    testing::Harness other;
    const Game& thirteens = other.Open<frmThirteen>(testing::games::kThirteens);
    int items = 0;
    for (const MenuSpec& menu : CommonMenus())
        for (const MenuItemSpec& item : menu.items) {
            ++items;
            EXPECT_EQ(g.MenuCaption(item.name, item.caption), item.name == "mnuOptionsDeck" ? "Deck Back" : item.caption) << item.name;
            EXPECT_EQ(thirteens.MenuCaption(item.name, item.caption), item.caption) << item.name;
        }
    EXPECT_GT(items, 20);
}

// A card of the first rank (clubs) at P1(4) picked, one of the second rank
// (spades) at P1(0) clicked.
class PairsPairTest : public PairsTest, public ::testing::WithParamInterface<RankPair> {};

TEST_P(PairsPairTest, EqualRanksGoAndTheSecondPlaceIsRefilledFirst) {
    ExpectPairVerdict(GetParam(), 4, kClubs, 0, kSpades, 43);
}

INSTANTIATE_TEST_SUITE_P(Ranks, PairsPairTest,
                         ::testing::Values(RankPair{1, 1, true}, RankPair{7, 7, true}, RankPair{12, 12, true},
                                           RankPair{13, 13, true}, RankPair{1, 2, false}, RankPair{12, 13, false},
                                           RankPair{6, 7, false}, RankPair{1, 12, false}),
                         testing::RankPairName);

TEST_F(PairsTest, AKingIsPickedLikeAnyCardNeverRemovedAlone) {
    const int king = Card(13, kHearts);
    h.Lay(OrderWith({{At(5), king}}));
    ClickAt(5);
    EXPECT_EQ(PictureAt(5), iGCard(king));
    EXPECT_TRUE(Deal().PickActive);
    EXPECT_EQ(g.Panel(2), "Score:  0");
    EXPECT_EQ(g.Panel(3), "Cards Left in Deck: 43");
}

TEST_F(PairsTest, TheLastStockCardGoesToThePlaceClickedSecondAndTheLastPairWins) {
    // Two cards of a rank in each pair; the pair at P1(0) and P1(1) refilled
    // by pair after pair; Y, the last stock card, pairs with P1(2); three
    // more pairs at P1(3..8).
    std::vector<std::pair<int, int>> pairs;
    for (int r = 1; r <= 13; ++r) {
        pairs.emplace_back(Card(r, kClubs), Card(r, kDiamonds));
        pairs.emplace_back(Card(r, kHearts), Card(r, kSpades));
    }
    const int y = pairs[22].first;
    const std::vector<std::pair<int, int>> refills(pairs.begin() + 1, pairs.begin() + 22);
    std::vector<int> places{pairs[0].first,   pairs[0].second,  pairs[22].second, pairs[23].first, pairs[23].second,
                            pairs[24].first, pairs[24].second, pairs[25].first,  pairs[25].second};
    std::vector<int> stock;
    testing::AddRefills(stock, refills);
    stock.push_back(y);
    h.Lay(GridOrder(places, stock));
    const std::vector<std::string> dealt = Snapshot(g.Table());
    DuringDialog seen;
    WatchWinDialog(seen);

    PairAsRefilled(0, 1, refills);
    EXPECT_EQ(g.Panel(3), "Cards Left in Deck: 1");
    Pair(0, 1);  // one card for two places: the one clicked second takes it
    EXPECT_EQ(PictureAt(1), iCard(y));
    EXPECT_FALSE(Shown(0));
    EXPECT_EQ(g.Panel(2), "Score:  44");
    EXPECT_EQ(g.Panel(3), "Cards Left in Deck: 0");
    Pair(1, 2);  // the stock empty: both places stay empty
    EXPECT_FALSE(Shown(1) || Shown(2));
    Pair(3, 4);
    Pair(5, 6);
    EXPECT_EQ(h.services.winDialogs, 0);
    Pair(7, 8);

    ExpectWonOnce(seen, "WinDialog:Pairs", "Score:  52");
    EXPECT_EQ(g.Panel(3), "Cards Left in Deck: 0");
    ExpectWonTableStays();

    ExpectRedealAsDealt(dealt, "Cards Left in Deck: 43");
    Pair(0, 1);
    EXPECT_EQ(PictureAt(1), iCard(pairs[1].second));
}

}  // namespace
}  // namespace corvalen
