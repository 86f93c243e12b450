// Thirteens: a king goes alone, two cards adding up to 13 go together, and
// the stock refills each place, the card clicked second first.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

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

using ThirteensTest = testing::GridPlayTest<frmThirteen, testing::games::kThirteens>;

TEST_F(ThirteensTest, DealLaysTenCardsFromTheEndOfTheOrder) {
    ASSERT_NO_FATAL_FAILURE(LayReverseOrder(10));
    testing::ExpectPlaces(g, g.P1,
                          {{0, 2752, 1080}, {2, 5152, 1080}, {4, 7552, 1080}, {5, 2752, 2760}, {9, 7552, 2760}});
    testing::ExpectFreshDeal(h, g, "Thirteens", 42, "Cards Left in Deck: 42");
    EXPECT_TRUE(g.GameCommands().empty());
    EXPECT_EQ(g.ClientHeight(), 7845);
}

// A card of the first rank (clubs) at P1(0) picked, one of the second rank
// (hearts) at P1(6) clicked.
class ThirteensPairTest : public ThirteensTest, public ::testing::WithParamInterface<RankPair> {};

TEST_P(ThirteensPairTest, RanksAddingUpTo13GoAndTheSecondPlaceIsRefilledFirst) {
    ExpectPairVerdict(GetParam(), 0, kClubs, 6, kHearts, 42);
}

INSTANTIATE_TEST_SUITE_P(Ranks, ThirteensPairTest,
                         ::testing::Values(RankPair{12, 1, true}, RankPair{1, 12, true}, RankPair{2, 11, true},
                                           RankPair{11, 2, true}, RankPair{3, 10, true}, RankPair{4, 9, true},
                                           RankPair{8, 5, true}, RankPair{6, 7, true}, RankPair{5, 5, false},
                                           RankPair{7, 7, false}, RankPair{1, 11, false}, RankPair{5, 13, false},
                                           RankPair{12, 13, false}),
                         testing::RankPairName);

TEST_F(ThirteensTest, AKingGoesAloneOnlyWithNothingPicked) {
    const int five = Card(5, kClubs), king = Card(13, kSpades), other = Card(13, kHearts);
    const std::vector<int> order = OrderWith({{At(0), five}, {At(3), king}, {At(8), other}});
    h.Lay(order);

    ClickAt(3);  // alone: scores 1, its place takes DealtDeck(42)
    EXPECT_EQ(PictureAt(3), iCard(order[41]));
    EXPECT_FALSE(Deal().PickActive);
    EXPECT_EQ(g.Panel(2), "Score:  1");
    EXPECT_EQ(g.Panel(3), "Cards Left in Deck: 41");

    Pair(0, 8);  // with the five picked the king does nothing, and the five stays picked
    EXPECT_EQ(PictureAt(0), iGCard(five));
    EXPECT_EQ(PictureAt(8), iCard(other));
    EXPECT_TRUE(Deal().PickActive);
    EXPECT_EQ(Deal().PickIndex, 0);
    EXPECT_EQ(g.Panel(2), "Score:  1");
    EXPECT_EQ(g.Panel(3), "Cards Left in Deck: 41");

    Pair(0, 8);  // the pick dropped, the king goes
    EXPECT_EQ(PictureAt(0), iCard(five));
    EXPECT_EQ(PictureAt(8), iCard(order[40]));
    EXPECT_EQ(g.Panel(2), "Score:  2");
}

// The 24 pairs adding up to 13, in one suit each.
std::vector<std::pair<int, int>> PairsOf13() {
    std::vector<std::pair<int, int>> pairs;
    for (int suit : {kClubs, kDiamonds, kHearts, kSpades})
        for (int r = 1; r <= 6; ++r) pairs.emplace_back(Card(r, suit), Card(13 - r, suit));
    return pairs;
}

// Kings at P1(0) and P1(3), and the stock giving two more to P1(0); the pair at
// P1(1) and P1(2) refilled by pair after pair; X and Y, the last two stock
// cards to come, a pair; three more pairs at P1(4..9).
struct WinDeal {
    std::vector<int> order;
    std::vector<std::pair<int, int>> refills;  // the pairs P1(1) and P1(2) take in turn
    int x = 0, y = 0;
};
WinDeal ThirteensWin() {
    const auto pairs = PairsOf13();
    WinDeal d;
    d.x = pairs[20].first;
    d.y = pairs[20].second;
    d.refills.assign(pairs.begin() + 1, pairs.begin() + 20);
    std::vector<int> places{Card(13, kClubs), pairs[0].first, pairs[0].second, Card(13, kDiamonds),
                            pairs[21].first,  pairs[21].second, pairs[22].first, pairs[22].second,
                            pairs[23].first,  pairs[23].second};
    std::vector<int> stock{Card(13, kHearts), Card(13, kSpades), d.x};
    testing::AddRefills(stock, d.refills);
    stock.push_back(d.y);
    d.order = GridOrder(places, stock);
    return d;
}

TEST_F(ThirteensTest, TheLastStockCardGoesToThePlaceClickedSecondAndTheLastCardWins) {
    const WinDeal d = ThirteensWin();
    h.Lay(d.order);
    const std::vector<std::string> dealt = Snapshot(g.Table());
    DuringDialog seen;
    WatchWinDialog(seen);

    for (const int next : {Card(13, kHearts), Card(13, kSpades), d.x}) {
        ClickAt(0);
        EXPECT_EQ(PictureAt(0), iCard(next));
    }
    EXPECT_EQ(g.Panel(2), "Score:  3");
    EXPECT_EQ(g.Panel(3), "Cards Left in Deck: 39");
    PairAsRefilled(1, 2, d.refills);
    EXPECT_EQ(g.Panel(3), "Cards Left in Deck: 1");

    Pair(1, 2);  // one card for two places: the one clicked second takes it
    EXPECT_EQ(PictureAt(2), iCard(d.y));
    EXPECT_FALSE(Shown(1));
    EXPECT_EQ(Deal().StockCount, 0);
    EXPECT_EQ(g.Panel(2), "Score:  43");
    EXPECT_EQ(g.Panel(3), "Cards Left in Deck: 0");

    ClickAt(3);  // a king with the stock empty: its place stays empty
    EXPECT_FALSE(Shown(3));
    Pair(0, 2);
    EXPECT_FALSE(Shown(0) || Shown(2));
    Pair(4, 5);
    Pair(6, 7);
    EXPECT_EQ(g.Panel(2), "Score:  50");
    EXPECT_EQ(h.services.winDialogs, 0);
    Pair(8, 9);

    ExpectWonOnce(seen, "WinDialog:Thirteens", "Score:  52");
    for (int i = 0; i < 10; ++i) EXPECT_FALSE(Shown(i)) << "P1(" << i << ")";
    ExpectWonTableStays();

    // Redeal: the same ten cards, the same stock order.
    ExpectRedealAsDealt(dealt, "Cards Left in Deck: 42");
    ClickAt(0);
    EXPECT_EQ(PictureAt(0), iCard(Card(13, kHearts)));
}

// The search's key of a refilled grid: how many of each rank it holds and
// the stock's place, whatever the suits and places.
TEST(ThirteensSearch, TheKeyTellsTheRanksOnTheGridAndTheStock) {
    const auto grid = [](std::vector<int> cards, int stock) {
        corvalen::Snapshot<ThirteenState> at;
        for (std::size_t i = 0; i < cards.size(); ++i) {
            at.s.PositionCard[i] = static_cast<CardNumber>(cards[i]);
            at.s.PositionRank[i] = static_cast<std::int16_t>(cards[i] == 0 ? 0 : CardRank(cards[i]));
        }
        at.deal.StockCount = static_cast<std::int16_t>(stock);
        return RefilledPairsRules<kThirteens>.Key(at);
    };
    const Key128 key = grid({Card(5, kClubs), Card(8, kHearts), Card(5, kSpades), 0}, 20);
    EXPECT_EQ(grid({Card(5, kDiamonds), 0, Card(5, kHearts), Card(8, kClubs)}, 20), key);
    EXPECT_NE(grid({Card(5, kClubs), Card(8, kHearts), Card(6, kSpades), 0}, 20), key);
    EXPECT_NE(grid({Card(5, kClubs), Card(8, kHearts), 0, 0}, 20), key);
    EXPECT_NE(grid({Card(5, kClubs), Card(8, kHearts), Card(5, kSpades), 0}, 18), key);
}

}  // namespace
}  // namespace corvalen
