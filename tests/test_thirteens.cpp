// Thirteens: a king goes alone, two cards adding up to 13 go together, and
// the stock refills each place, the card clicked second first.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "games/pairs/frmThirteen.h"
#include "support/GridDeals.h"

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

using ThirteensTest = testing::GridTest<frmThirteen, testing::games::kThirteens>;

TEST_F(ThirteensTest, DealLaysTenCardsFromTheEndOfTheOrder) {
    std::vector<int> order(52);
    for (int n = 1; n <= 52; ++n) order[static_cast<std::size_t>(n - 1)] = 53 - n;  // DealtDeck(n) = 53 - n
    h.Lay(order);
    const CardTable& t = g.Table();
    ASSERT_EQ(t.Count(), 10);
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE("P1(" + std::to_string(i) + ")");
        EXPECT_EQ(t[g.P1(i)].picture, iCard(i + 1));  // DealtDeck(52 - i)
        EXPECT_TRUE(t[g.P1(i)].visible);
        EXPECT_FALSE(t[g.P1(i)].border);
    }
    for (const auto& [i, left, top] : {std::tuple{0, 2752, 1080}, {2, 5152, 1080}, {4, 7552, 1080}, {5, 2752, 2760},
                                       {9, 7552, 2760}})
        EXPECT_EQ((std::pair{t[g.P1(i)].left, t[g.P1(i)].top}), (std::pair{left, top})) << "P1(" << i << ")";
    EXPECT_EQ(Deal().StockCount, 42);
    EXPECT_FALSE(Deal().PickActive);
    EXPECT_EQ(Deal().Score, 0);
    ASSERT_EQ(g.PanelCount(), 3);
    EXPECT_EQ(g.Panel(1), "Thirteens");
    EXPECT_EQ(g.Panel(2), "Score:  0");
    EXPECT_EQ(g.Panel(3), "Cards Left in Deck: 42");
    EXPECT_TRUE(g.GameCommands().empty());
    EXPECT_EQ(g.ClientHeight(), 7845);
}

// A card of the first rank (clubs) at P1(0) picked, one of the second rank
// (hearts) at P1(6) clicked.
class ThirteensPairTest : public ThirteensTest, public ::testing::WithParamInterface<RankPair> {};

TEST_P(ThirteensPairTest, RanksAddingUpTo13GoAndTheSecondPlaceIsRefilledFirst) {
    const RankPair p = GetParam();
    const int first = Card(p.first, kClubs), second = Card(p.second, kHearts);
    const std::vector<int> order = OrderWith({{At(0), first}, {At(6), second}});
    h.Lay(order);
    Pair(0, 6);
    if (p.pairs) {
        EXPECT_EQ(PictureAt(6), iCard(order[41]));  // DealtDeck(42)
        EXPECT_EQ(PictureAt(0), iCard(order[40]));  // DealtDeck(41), plain
        EXPECT_TRUE(Shown(0) && Shown(6));
        EXPECT_FALSE(Deal().PickActive);
        EXPECT_EQ(g.Panel(2), "Score:  2");
        EXPECT_EQ(g.Panel(3), "Cards Left in Deck: 40");
    } else {
        EXPECT_EQ(PictureAt(0), iGCard(first));  // still picked
        EXPECT_EQ(PictureAt(6), iCard(second));
        EXPECT_TRUE(Deal().PickActive);
        EXPECT_EQ(g.Panel(2), "Score:  0");
        EXPECT_EQ(g.Panel(3), "Cards Left in Deck: 42");
        ClickAt(0);  // the picked card again: the pick goes
        EXPECT_EQ(PictureAt(0), iCard(first));
        EXPECT_FALSE(Deal().PickActive);
        EXPECT_EQ(Deal().Score, 0);
    }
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
    std::vector<std::pair<int, int>> refills;  // what P1(2), P1(1) show after each pair there
    int x = 0, y = 0;
};
WinDeal ThirteensWin() {
    const auto pairs = PairsOf13();
    WinDeal d;
    d.x = pairs[20].first;
    d.y = pairs[20].second;
    std::vector<int> places{Card(13, kClubs), pairs[0].first, pairs[0].second, Card(13, kDiamonds),
                            pairs[21].first,  pairs[21].second, pairs[22].first, pairs[22].second,
                            pairs[23].first,  pairs[23].second};
    std::vector<int> stock{Card(13, kHearts), Card(13, kSpades), d.x};
    for (int k = 1; k <= 19; ++k) {
        stock.push_back(pairs[static_cast<std::size_t>(k)].second);  // to P1(2), clicked second
        stock.push_back(pairs[static_cast<std::size_t>(k)].first);
        d.refills.emplace_back(pairs[static_cast<std::size_t>(k)].second, pairs[static_cast<std::size_t>(k)].first);
    }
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
    for (const auto& [second, first] : d.refills) {
        Pair(1, 2);
        EXPECT_EQ(PictureAt(2), iCard(second));
        EXPECT_EQ(PictureAt(1), iCard(first));
    }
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

    EXPECT_EQ(h.services.winDialogs, 1);
    EXPECT_EQ(h.services.calls.back(), "WinDialog:Thirteens");
    EXPECT_FALSE(seen.wonFlag);
    EXPECT_EQ(seen.score, "Score:  52");
    EXPECT_TRUE(Deal().GameWon);
    for (int i = 0; i < 10; ++i) EXPECT_FALSE(Shown(i)) << "P1(" << i << ")";
    const std::vector<std::string> won = Snapshot(g.Table());
    h.ClickAllOver();
    EXPECT_EQ(Snapshot(g.Table()), won);
    EXPECT_EQ(h.services.winDialogs, 1);

    // Redeal: the same ten cards, the same stock order.
    h.start.RunCommand(Command::GameRedeal);
    EXPECT_EQ(Snapshot(g.Table()), dealt);
    EXPECT_EQ(g.Panel(2), "Score:  0");
    EXPECT_EQ(g.Panel(3), "Cards Left in Deck: 42");
    ClickAt(0);
    EXPECT_EQ(PictureAt(0), iCard(Card(13, kHearts)));
}

}  // namespace
}  // namespace corvalen
