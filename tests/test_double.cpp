// Double or Quits: the next rank by doubling, the deal and its reshuffle
// while a king would start, waste and reserve moves, the passes, Redeal and
// the wins with the kings left where they lie.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "stock/frmDouble.h"
#include "support/StockPlay.h"

namespace corvalen {
namespace {

using testing::Card;
using testing::ClickStockPlace;
using testing::OrderWith;
using testing::PlaceView;
using testing::RecordingServices;
using testing::Snapshot;
using testing::ViewOf;
using testing::kClubs;
using testing::kDiamonds;
using testing::kHearts;
using testing::kSpades;
namespace games = testing::games;
using G = frmDouble;

class DoubleTest : public testing::StockTest<frmDouble, games::kDoubleOrQuits> {
protected:
    // The placeholder over the stock hides the back.
    PlaceView PlaceholderShows() const { return {G::DeckPic, EmptyPilePicture(), false}; }
};

TEST_F(DoubleTest, NextCardNamesTheDoubledRankOfTheStarter) {
    const char* const next[] = {"2", "4", "6", "8", "10", "Queen", "Ace", "3", "5", "7", "9", "Jack"};
    for (int rank = 1; rank <= 12; ++rank) {
        h.Lay(OrderWith({{52, Card(rank, kHearts)}}));
        const std::string expected = std::string("Next Card = ") + next[rank - 1];
        EXPECT_EQ(g.Panel(4), expected) << "starter rank " << rank;
    }
}

TEST(DoubleSteps, CardsUntilARankFitsFollowTheDoublingAndNeverReachAKing) {
    // From 2 the doubling runs 2 4 8 3 6 12 11 9 5 10 7 1.
    const int order[] = {2, 4, 8, 3, 6, 12, 11, 9, 5, 10, 7, 1};
    for (int i = 0; i < 12; ++i)
        for (int j = 0; j < 12; ++j)
            EXPECT_EQ(G::StepsUntilNeeded(order[i], order[j]), (j - i + 12) % 12) << order[i] << " to " << order[j];
    for (int needed = 1; needed <= 12; ++needed) {
        EXPECT_EQ(G::StepsUntilNeeded(needed, 13), -1);
        EXPECT_EQ(G::StepsUntilNeeded(needed, 0), -1);
    }
}

TEST_F(DoubleTest, DealFillsTheHorseshoeAndTurnsTheFirstCard) {
    h.start.DeckBackIndex = 9;
    const std::vector<int> order = OrderWith({{52, Card(3, kSpades)}});
    const auto at = [&](int n) { return order[static_cast<std::size_t>(n - 1)]; };
    h.Lay(order);
    EXPECT_EQ(ViewOf(g, G::FoundationDeck), (PlaceView{G::FoundationDeck, iCard(Card(3, kSpades)), true}));
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(ViewOf(g, G::ReserveDeck(i)), (PlaceView{G::ReserveDeck(i), iCard(at(51 - i)), true})) << i;
        EXPECT_FALSE(t.Visible(G::ReservePic(i)));
    }
    EXPECT_EQ(ViewOf(g, G::WasteDeck), WasteShows(at(1)));
    EXPECT_EQ(ViewOf(g, G::Deck), (PlaceView{G::Deck, iDeck(9), true}));
    for (const auto& [id, left, top] :
         {std::tuple{G::Deck, 2992, 1920}, {G::DeckPic, 2992, 1920}, {G::WasteDeck, 2992, 3600},
          {G::WastePic, 2992, 3600}, {G::ReserveDeck(0), 4912, 4200}, {G::ReserveDeck(1), 4912, 2640},
          {G::ReserveDeck(2), 4912, 1080}, {G::ReserveDeck(3), 6112, 1080}, {G::ReserveDeck(4), 7312, 1080},
          {G::ReserveDeck(5), 7312, 2640}, {G::ReserveDeck(6), 7312, 4200}, {G::ReservePic(6), 7312, 4200},
          {G::FoundationDeck, 6112, 4920}}) {
        EXPECT_EQ((std::pair{t[id].left, t[id].top}), (std::pair{left, top})) << g.ControlName(id);
        EXPECT_FALSE(t[id].border) << g.ControlName(id);
    }
    const std::vector<int>& z = t.ZOrder();
    const auto rank = [&](int id) { return std::find(z.begin(), z.end(), id) - z.begin(); };
    for (int i = 0; i < 7; ++i) EXPECT_GT(rank(G::ReservePic(i)), rank(G::ReserveDeck(i)));
    EXPECT_GT(rank(G::DeckPic), rank(G::Deck));
    EXPECT_GT(rank(G::WastePic), rank(G::WasteDeck));
    ASSERT_EQ(g.PanelCount(), 5);
    EXPECT_EQ(g.Panel(1), "Double or Quits");
    EXPECT_EQ(g.Panel(2), "Score:  1");
    EXPECT_EQ(g.Panel(3), "Redeals: 02");
    EXPECT_EQ(g.Panel(4), "Next Card = 6");
    EXPECT_EQ(g.Panel(5), "Cards Left in Deck:  44");
}

// Starter AC; the reserve places 2D, 5S, 9S, JS, 10S, 7S, 3S; the stock
// 4H, KC, 6H, 8H, 2C, QH, AH.
std::vector<int> MovesOrder() {
    return OrderWith({{52, Card(1, kClubs)},  {51, Card(2, kDiamonds)}, {50, Card(5, kSpades)},
                      {49, Card(9, kSpades)}, {48, Card(11, kSpades)},  {47, Card(10, kSpades)},
                      {46, Card(7, kSpades)}, {45, Card(3, kSpades)},   {1, Card(4, kHearts)},
                      {2, Card(13, kClubs)},  {3, Card(6, kHearts)},    {4, Card(8, kHearts)},
                      {5, Card(2, kClubs)},   {6, Card(12, kHearts)},   {7, Card(1, kHearts)}});
}

struct Step {
    const char* what;
    bool turnFirst;  // a stock click before the click
    int control;
    int foundation;  // the card the foundation shows afterwards
    int score;
    const char* next;
    int cardsLeft;
    int place;      // a reserve place to look at, and the card it shows (0: its placeholder)
    int placeCard;
    int waste;  // the card the waste shows (0: its placeholder)
};

TEST_F(DoubleTest, WasteCardsFitOrAreParkedAndReserveCardsPlayWhenTheyFit) {
    h.Lay(MovesOrder());
    const Step steps[] = {
        {"a reserve card that fits plays", false, G::ReserveDeck(0), Card(2, kDiamonds), 2, "4", 44, 0, 0,
         Card(4, kHearts)},
        {"a fitting waste card plays with a place empty", false, G::WasteDeck, Card(4, kHearts), 3, "8", 43, 0, 0, 0},
        {"a king is parked in the lowest empty place", true, G::WasteDeck, Card(4, kHearts), 3, "8", 42, 0,
         Card(13, kClubs), 0},
        {"a parked king never plays", false, G::ReserveDeck(0), Card(4, kHearts), 3, "8", 42, 0, Card(13, kClubs), 0},
        {"with every place full a card that does not fit stays", true, G::WasteDeck, Card(4, kHearts), 3, "8", 42, -1,
         0, Card(6, kHearts)},
        {"the card over it fits", true, G::WasteDeck, Card(8, kHearts), 4, "3", 41, -1, 0, Card(6, kHearts)},
        {"a reserve card plays", false, G::ReserveDeck(6), Card(3, kSpades), 5, "6", 41, 6, 0, Card(6, kHearts)},
        {"the waste card under it now fits", false, G::WasteDeck, Card(6, kHearts), 6, "Queen", 40, -1, 0, 0},
        {"a two is parked", true, G::WasteDeck, Card(6, kHearts), 6, "Queen", 39, 6, Card(2, kClubs), 0},
        {"a queen", true, G::WasteDeck, Card(12, kHearts), 7, "Jack", 38, -1, 0, 0},
        {"a jack", false, G::ReserveDeck(3), Card(11, kSpades), 8, "9", 38, 3, 0, 0},
        {"a nine", false, G::ReserveDeck(2), Card(9, kSpades), 9, "5", 38, -1, 0, 0},
        {"a five", false, G::ReserveDeck(1), Card(5, kSpades), 10, "10", 38, -1, 0, 0},
        {"a ten", false, G::ReserveDeck(4), Card(10, kSpades), 11, "7", 38, -1, 0, 0},
        {"a seven", false, G::ReserveDeck(5), Card(7, kSpades), 12, "Ace", 38, -1, 0, 0},
        {"an ace", true, G::WasteDeck, Card(1, kHearts), 13, "2", 37, -1, 0, 0},
        {"the parked two plays", false, G::ReserveDeck(6), Card(2, kClubs), 14, "4", 37, 6, 0, 0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.turnFirst) Turn();
        ASSERT_TRUE(h.ClickAsPlayer(s.control));
        EXPECT_EQ(t.GetPicture(G::FoundationDeck), iCard(s.foundation));
        EXPECT_EQ(g.Panel(2), "Score: " + SignedDecimal(s.score));
        EXPECT_EQ(g.Panel(4), std::string("Next Card = ") + s.next);
        EXPECT_EQ(g.Panel(5), "Cards Left in Deck: " + SignedDecimal(s.cardsLeft));
        EXPECT_EQ(ViewOf(g, G::WasteDeck), s.waste == 0 ? WasteEmpty() : WasteShows(s.waste));
        if (s.place >= 0) {
            EXPECT_EQ(ViewOf(g, G::ReserveDeck(s.place)),
                      s.placeCard == 0 ? (PlaceView{G::ReservePic(s.place), EmptyPilePicture(), false})
                                       : (PlaceView{G::ReserveDeck(s.place), iCard(s.placeCard), true}));
        }
    }
}

TEST(DoubleReshuffle, ARefusedShuffleIsFollowedByTheNextOfTheSameNumber) {
    // Deal 6's first shuffle would start with a king: the deal is the second
    // shuffle of the same generator (as an independent implementation made
    // it), and Redeal repeats it without shuffling.
    DeckArrays refused;
    DealRandom random(6);
    ShuffleDeck52(refused, random);
    ASSERT_EQ(CardRank(refused.DealtDeck[52]), 13);
    const std::vector<int> deal6{38, 23, 6,  15, 32, 35, 31, 47, 34, 16, 39, 10, 36, 4,  43, 41, 27, 45,
                                 2,  29, 14, 50, 26, 3,  7,  20, 40, 30, 51, 24, 52, 28, 25, 13, 48, 19,
                                 9,  33, 5,  18, 42, 11, 22, 1,  21, 46, 17, 8,  44, 37, 12, 49};
    RecordingServices services;
    testing::NumberList numbers({6});
    Start start(services, numbers);
    start.GameIndex = games::kDoubleOrQuits;
    start.OpenGameWindow();
    auto& g = dynamic_cast<frmDouble&>(*start.CurrentGame());
    EXPECT_EQ(numbers.drawn, 1);
    EXPECT_EQ(start.dealNumber, 6u);
    EXPECT_EQ(std::vector<int>(start.ShuffleDeck.begin() + 1, start.ShuffleDeck.begin() + 53), deal6);
    EXPECT_EQ(g.Table().GetPicture(G::FoundationDeck), iCard(49));
    EXPECT_EQ(g.Panel(4), "Next Card = 7");  // the ten doubled
    const std::vector<std::string> dealt = Snapshot(g.Table());
    start.RunCommand(Command::GameRedeal);
    EXPECT_EQ(numbers.drawn, 1);
    EXPECT_EQ(Snapshot(g.Table()), dealt);
}

TEST_F(DoubleTest, StockTurnsThreePassesAndThenLeaves) {
    const std::vector<int> order = OrderWith({{52, Card(1, kClubs)}, {44, Card(2, kHearts)}});
    h.Lay(order);
    TurnThroughPasses(order,
                      {{1, 2, PassRow::Back, "Redeals: 02"},
                       {43, 44, PassRow::Placeholder, "Redeals: 01"},
                       {44, 1, PassRow::Back, "Redeals: 01"},
                       {87, 44, PassRow::Placeholder, "Redeals: 00"},
                       {88, 1, PassRow::Back, "Redeals: 00"},
                       {131, 44, PassRow::Placeholder, "Redeals: 00"},
                       {132, 44, PassRow::Gone, "Redeals: 00"}},
                      PlaceholderShows(), 5, "Cards Left in Deck:  44");
    ASSERT_TRUE(h.ClickAsPlayer(G::WasteDeck));  // the waste still plays: the two
    EXPECT_EQ(g.Panel(2), "Score:  2");
    EXPECT_EQ(g.Panel(5), "Cards Left in Deck:  43");
}

TEST_F(DoubleTest, RedealRestoresTheDealOrderThatPlayChanged) {
    // The two alone on the waste; a four over a jack; an eight; a king parked.
    h.Lay(OrderWith({{52, Card(1, kClubs)}, {1, Card(2, kDiamonds)}, {2, Card(11, kHearts)}, {3, Card(4, kDiamonds)},
                     {4, Card(8, kDiamonds)}, {5, Card(13, kHearts)}}));
    const AsDealt dealt = Dealt();
    ASSERT_TRUE(h.ClickAsPlayer(G::WasteDeck));
    Turn(2);
    ASSERT_TRUE(h.ClickAsPlayer(G::WasteDeck));  // the four, over the jack
    Turn();
    ASSERT_TRUE(h.ClickAsPlayer(G::WasteDeck));
    ASSERT_EQ(h.start.deal.Score, 4);
    ExpectRedealRestores(dealt);
}

// Starter AC, then the doubling chain 2, 4, 8, 3, 6, Q, J, 9, 5, 10, 7, A,
// ... through the 47 other cards that are no king, in fresh suits.
std::vector<int> Chain() {
    const int cycle[] = {2, 4, 8, 3, 6, 12, 11, 9, 5, 10, 7, 1};
    std::array<int, 14> used{};
    used[1] = 1;  // the ace of clubs starts
    std::vector<int> chain;
    for (int k = 0; k < 47; ++k) {
        const int r = cycle[k % 12];
        chain.push_back(Card(r, used[static_cast<std::size_t>(r)]++));
    }
    return chain;
}

// The stock DealtDeck(1..stock.size()), the reserve places 0.. from DealtDeck(51) down.
std::vector<int> WinOrder(const std::vector<int>& stock, const std::vector<int>& places) {
    std::vector<std::pair<int, int>> placed{{52, Card(1, kClubs)}};
    for (std::size_t k = 0; k < stock.size(); ++k) placed.push_back({static_cast<int>(k) + 1, stock[k]});
    for (std::size_t i = 0; i < places.size(); ++i) placed.push_back({51 - static_cast<int>(i), places[i]});
    return OrderWith(placed);
}

const std::vector<int> kKings{Card(13, kClubs), Card(13, kDiamonds), Card(13, kHearts), Card(13, kSpades)};

class DoubleWinTest : public DoubleTest, public ::testing::WithParamInterface<bool> {};

TEST_P(DoubleWinTest, StockUsedUpThenThreeReservePlaysWinWithTheKingsInPlace) {
    const bool turnBackAtOne = GetParam();
    const std::vector<int> chain = Chain();
    std::vector<int> places = kKings;
    places.insert(places.end(), chain.begin() + 44, chain.end());  // 5, 10, 7
    h.Lay(WinOrder({chain.begin(), chain.begin() + 44}, places));
    bool wonDuringDialog = true;
    h.services.onWinDialog = [&] { wonDuringDialog = h.start.deal.GameWon; };
    for (int k = 0; k < 44; ++k) {
        if (k > 0) Turn();
        if (k == 43) {
            ASSERT_EQ(ViewOf(g, G::Deck), PlaceholderShows());
            ASSERT_EQ(g.Panel(3), "Redeals: 01");
            if (turnBackAtOne) {  // the single card turns back onto itself over the back
                Turn();
                ASSERT_EQ(ViewOf(g, G::Deck), BackShows());
            }
        }
        ASSERT_TRUE(h.ClickAsPlayer(G::WasteDeck)) << "play " << k;
        ASSERT_EQ(h.start.deal.Score, k + 2) << "play " << k;
    }
    // Nothing left to turn: the placeholder alone, and a click on it does nothing.
    EXPECT_EQ(ViewOf(g, G::Deck), PlaceholderShows());
    EXPECT_EQ(g.Panel(5), "Cards Left in Deck:  0");
    const DoubleState usedUp = g.S();
    ASSERT_TRUE(ClickStockPlace(h, G::Deck));
    EXPECT_EQ(g.S(), usedUp);
    for (int i = 4; i < 7; ++i) {
        EXPECT_EQ(h.services.winDialogs, 0);
        ASSERT_TRUE(h.ClickAsPlayer(G::ReserveDeck(i)));
    }
    EXPECT_EQ(h.services.winDialogs, 1);
    EXPECT_FALSE(wonDuringDialog);
    EXPECT_EQ(g.Panel(2), "Score:  48");
    for (int i = 0; i < 4; ++i) EXPECT_EQ(t.GetPicture(G::ReserveDeck(i)), iCard(kKings[static_cast<std::size_t>(i)]));
    const std::vector<std::string> won = Snapshot(t);
    h.ClickAllOver();
    EXPECT_EQ(Snapshot(t), won);
}

INSTANTIATE_TEST_SUITE_P(Stock, DoubleWinTest, ::testing::Bool(),
                         [](const auto& c) { return c.param ? "TurnedBackAtOne" : "Straight"; });

TEST_F(DoubleTest, AWinWithAKingInTheStockPlaysOnWithTheStockAndTheKing) {
    // The king of spades last in the stock; the chain's last four in places 3..6.
    const std::vector<int> chain = Chain();
    std::vector<int> stock(chain.begin(), chain.begin() + 43);
    stock.push_back(Card(13, kSpades));
    std::vector<int> places(kKings.begin(), kKings.begin() + 3);
    places.insert(places.end(), chain.begin() + 43, chain.end());
    h.Lay(WinOrder(stock, places));
    for (int k = 0; k < 43; ++k) {
        if (k > 0) Turn();
        ASSERT_TRUE(h.ClickAsPlayer(G::WasteDeck)) << "play " << k;
    }
    Turn();  // the king, the last card of the stock
    ASSERT_EQ(ViewOf(g, G::Deck), PlaceholderShows());
    // One card turning back onto itself: the back shows, no pass is counted.
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE("click " + std::to_string(k));
        Turn();
        EXPECT_EQ(ViewOf(g, G::Deck), BackShows());
        EXPECT_EQ(ViewOf(g, G::WasteDeck), WasteShows(Card(13, kSpades)));
        EXPECT_EQ(g.S().PassCount, 1);
        EXPECT_EQ(g.Panel(3), "Redeals: 01");
    }
    for (int i = 3; i < 7; ++i) ASSERT_TRUE(h.ClickAsPlayer(G::ReserveDeck(i)));
    ASSERT_EQ(h.services.winDialogs, 1);
    EXPECT_EQ(g.Panel(5), "Cards Left in Deck:  1");
    // After the win the king is still parked, in the lowest empty place.
    ASSERT_TRUE(h.ClickAsPlayer(G::WasteDeck));
    EXPECT_EQ(ViewOf(g, G::ReserveDeck(3)), (PlaceView{G::ReserveDeck(3), iCard(Card(13, kSpades)), true}));
    EXPECT_EQ(ViewOf(g, G::Deck), PlaceholderShows());
    EXPECT_EQ(g.Panel(2), "Score:  48");
    EXPECT_EQ(g.Panel(5), "Cards Left in Deck:  0");
    EXPECT_EQ(h.services.winDialogs, 1);
    EXPECT_TRUE(h.start.deal.GameWon);
}

TEST_F(DoubleTest, LatePositionsGetTheSameVerdictWithTheSearchsShortcutsAsWithout) {
    // Random late positions: the cards of the next ranks to fit in a short
    // sequence in any order, some parked, and up to four kings parked, in
    // the second or last pass with the waste anywhere in it.
    std::mt19937 random(6);
    int won = 0, lost = 0;
    for (int trial = 0; trial < 200; ++trial) {
        corvalen::Snapshot<DoubleState> p{h.start.deal, g.S()};
        DoubleState& s = p.s;
        s.FoundationRank = static_cast<std::int16_t>(1 + random() % 12);
        s.FoundationCard = static_cast<CardNumber>(Card(s.FoundationRank, kClubs));
        s.NeededRank = static_cast<std::int16_t>(G::Doubled(s.FoundationRank));
        const int toPlay = 6 + static_cast<int>(random() % 11);
        std::vector<int> cards;
        for (int k = 0, rank = s.NeededRank; k < toPlay; ++k, rank = G::Doubled(rank))
            cards.push_back(Card(rank, k < 12 ? kDiamonds : kHearts));
        std::shuffle(cards.begin(), cards.end(), random);
        // Kings parked first, so that few places are left.
        const int kings = static_cast<int>(random() % 5);
        for (int k = 0; k < kings; ++k) cards.insert(cards.begin(), Card(13, k));
        std::size_t next = 0;
        for (std::size_t i = 0; i < 7; ++i) {
            const bool parked = next < static_cast<std::size_t>(kings) || (next + 2 < cards.size() && random() % 4 == 0);
            s.ReserveCard[i] = parked ? static_cast<CardNumber>(cards[next++]) : CardNumber{0};
            s.ReserveRank[i] = parked ? static_cast<std::int16_t>(CardRank(s.ReserveCard[i])) : std::int16_t{-1};
        }
        s.CardsLeft = static_cast<std::int16_t>(cards.size() - next);
        for (int n = 1; n <= s.CardsLeft; ++n) p.deal.DealtDeck[static_cast<std::size_t>(n)] = static_cast<CardNumber>(cards[next++]);
        s.WasteTop = static_cast<std::int16_t>(random() % static_cast<unsigned>(s.CardsLeft + 1));
        s.WasteRank = s.WasteTop >= 1 ? RankAt(p.deal, s.WasteTop) : std::int16_t{0};
        // The last card turned has counted a pass.
        const bool stockTurned = s.WasteTop == s.CardsLeft;
        s.PassCount = static_cast<std::int16_t>(stockTurned ? 1 + random() % 3 : 1 + random() % 2);
        s.DeckPicShown = stockTurned;
        s.DeckShown = !stockTurned;
        p.deal.Score = static_cast<std::int16_t>(48 - toPlay);
        p.deal.GameWon = false;
        bool winnable = false;
        ASSERT_EQ(testing::ShortcutsAgree(g.GameRulesOf(), p, winnable), "") << "trial " << trial;
        (winnable ? won : lost) += 1;
    }
    // Both verdicts were put to the test.
    EXPECT_GT(won, 20);
    EXPECT_GT(lost, 20);
}

// The greedy play of the search's order, played through the real clicks:
// the score it ends on.
int GreedyThroughClicks(corvalen::Snapshot<DoubleState> p, G::ParkLimit limit) {
    Position<DoubleState> pos(p);
    for (int step = 0; step < 1000 && !p.deal.GameWon; ++step) {
        const DoubleState& s = p.s;
        int fits = -1, free = 0;
        for (int i = 0; i < 7; ++i) {
            const int rank = s.ReserveRank[static_cast<std::size_t>(i)];
            if (rank == s.NeededRank && fits < 0) fits = i;
            if (rank == -1) ++free;
        }
        int click = -1;
        if (fits >= 0) {
            click = G::ReserveDeck(fits);
        } else if (s.WasteTop >= 1) {
            const int steps = G::StepsUntilNeeded(s.NeededRank, s.WasteRank);
            if (steps == 0 || (free > 0 && steps > 0 && steps <= limit.perFreePlace * free + limit.plus))
                click = G::WasteDeck;
        }
        if (click < 0) {
            if (StockUsedUp(s)) break;
            click = G::StockControl(s);
        }
        if (click < 0 || G::Act(pos, ClickOn(click)) != Outcome::Move) break;
    }
    return p.deal.Score;
}

TEST_F(DoubleTest, TheSearchsGreedyPlayEndsWhereTheSameClicksDo) {
    // Positions reached by random clicks from random deals, some down to the
    // last card or two, the stock in any pass; each greedy play of the
    // order, and a few other limits, against the same choices clicked.
    std::mt19937 random(20);
    const std::vector<G::ParkLimit> limits{{1, 0}, {1, 2}, {2, -1}, {1, 4}, {0, 12}, {0, -1}};
    int won = 0, stuck = 0;
    for (int trial = 0; trial < 300; ++trial) {
        corvalen::Snapshot<DoubleState> p{h.start.deal, DoubleState{}};
        std::vector<CardNumber> order(52);
        std::iota(order.begin(), order.end(), CardNumber{1});
        do std::shuffle(order.begin(), order.end(), random);
        while (CardRank(order[51]) == 13);
        std::copy(order.begin(), order.end(), p.deal.DealtDeck.begin() + 1);
        p.deal.GameWon = false;
        Position<DoubleState> pos(p);
        G::Deal(pos);
        const int clicks = static_cast<int>(random() % 400);
        for (int k = 0; k < clicks && !p.deal.GameWon; ++k) {
            ActionList actions;
            G::Actions(p.deal, p.s, actions);
            if (actions.Empty()) break;
            ASSERT_EQ(G::Act(pos, actions[static_cast<int>(random() % static_cast<unsigned>(actions.Size()))]),
                      Outcome::Move);
        }
        if (p.deal.GameWon) continue;
        for (const G::ParkLimit limit : limits) {
            const int score = G::GreedyScore(p, limit);
            ASSERT_EQ(score, GreedyThroughClicks(p, limit))
                << "trial " << trial << ", limit " << limit.perFreePlace << "/" << limit.plus;
            (score == 48 ? won : stuck) += 1;
        }
    }
    // Both ends were put to the test.
    EXPECT_GT(won, 20);
    EXPECT_GT(stuck, 20);
}

}  // namespace
}  // namespace corvalen
