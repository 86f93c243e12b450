// Treasure Trove: the deal, the grid's placement rule, the stock turned three
// at a time, Redeal after play, and the win with the stock used up first.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "stock/frmTreasure.h"
#include "support/StockPlay.h"

namespace corvalen {
namespace {

using testing::Card;
using testing::ClickStockPlace;
using testing::OrderWith;
using testing::PlaceView;
using testing::ReverseOrder;
using testing::Snapshot;
using testing::ViewOf;
using testing::kClubs;
using testing::kDiamonds;
using testing::kHearts;
using testing::kSpades;
namespace games = testing::games;
using G = frmTreasure;

class TreasureTest : public testing::StockTest<frmTreasure, games::kTreasureTrove> {
protected:
    // The placeholder over the stock, the back shown under it or not.
    PlaceView PlaceholderShows(bool backShown) const { return {G::DeckPic, EmptyPilePicture(), backShown}; }
    bool Filled(int place) const { return t.Visible(G::FoundationDeck(place)); }
    int FilledCount() const {
        int n = 0;
        for (int k = 0; k < 52; ++k) n += Filled(k) ? 1 : 0;
        return n;
    }
};

TEST_F(TreasureTest, DealPutsTheStarterInRowZeroFillsTheReservesAndTurnsThree) {
    const std::vector<int> order = OrderWith({{52, Card(7, kHearts)}});
    const auto at = [&](int n) { return order[static_cast<std::size_t>(n - 1)]; };  // DealtDeck(n)
    h.Lay(order);

    for (int k = 0; k < 52; ++k) EXPECT_EQ(Filled(k), k == 6) << "place " << k;
    EXPECT_EQ(t[G::FoundationDeck(6)].picture, iCard(Card(7, kHearts)));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(ViewOf(g, G::ReserveDeck(i)), (PlaceView{G::ReserveDeck(i), iCard(at(48 - 4 * i)), true}));
    EXPECT_EQ(ViewOf(g, G::WasteDeck), WasteShows(at(3)));
    EXPECT_EQ(ViewOf(g, G::Deck), BackShows());
    EXPECT_FALSE(t.Visible(G::DeckPic));
    EXPECT_FALSE(t.Visible(G::WastePic));
    for (const auto& [id, left, top] :
         {std::tuple{G::Deck, 1672, 840}, {G::DeckPic, 1672, 840}, {G::WasteDeck, 1672, 2400},
          {G::WastePic, 1672, 2400}, {G::ReserveDeck(0), 3112, 840}, {G::ReserveDeck(3), 3112, 5520},
          {G::FoundationDeck(0), 4312, 840}, {G::FoundationDeck(12), 8632, 840}, {G::FoundationDeck(13), 4312, 2400},
          {G::FoundationDeck(51), 8632, 5520}}) {
        EXPECT_EQ((std::pair{t[id].left, t[id].top}), (std::pair{left, top})) << g.ControlName(id);
        EXPECT_FALSE(t[id].border) << g.ControlName(id);
    }
    // The grid lies in index order, each place in front of the one before.
    const std::vector<int>& z = t.ZOrder();
    const auto rank = [&](int id) { return std::find(z.begin(), z.end(), id) - z.begin(); };
    for (int k = 1; k < 52; ++k) EXPECT_GT(rank(G::FoundationDeck(k)), rank(G::FoundationDeck(k - 1))) << k;
    EXPECT_GT(rank(G::DeckPic), rank(G::Deck));
    EXPECT_GT(rank(G::WastePic), rank(G::WasteDeck));

    ASSERT_EQ(g.PanelCount(), 3);
    EXPECT_EQ(g.Panel(1), "Treasure Trove");
    EXPECT_EQ(g.Panel(2), "Score:  1");
    EXPECT_EQ(g.Panel(3), "Cards Left in Deck:  35");
}

TEST_F(TreasureTest, StockTurnsThreeAtATimeWithNoLimitOnPasses) {
    h.Lay(ReverseOrder());  // DealtDeck(n) = 53 - n
    for (int pass = 1; pass <= 3; ++pass) {
        for (int click = 1; click <= 10; ++click) {
            ASSERT_TRUE(ClickStockPlace(h, G::Deck));
            EXPECT_EQ(ViewOf(g, G::WasteDeck), WasteShows(53 - (3 + 3 * click))) << "click " << click;
            EXPECT_EQ(ViewOf(g, G::Deck), BackShows()) << "click " << click;
        }
        // The eleventh turns the last two; the placeholder lies over the back.
        ASSERT_TRUE(ClickStockPlace(h, G::Deck));
        EXPECT_EQ(ViewOf(g, G::WasteDeck), WasteShows(53 - 35));
        EXPECT_EQ(ViewOf(g, G::Deck), PlaceholderShows(true));
        // The click on the placeholder turns the waste back and the first three again.
        ASSERT_TRUE(ClickStockPlace(h, G::Deck));
        EXPECT_EQ(ViewOf(g, G::WasteDeck), WasteShows(53 - 3));
        EXPECT_EQ(ViewOf(g, G::Deck), BackShows());
        EXPECT_EQ(g.Panel(3), "Cards Left in Deck:  35");
    }
}

// Two clubs played from the waste at once leave 33 cards in stock and waste.
// After the turn back the tenth click turns the last three exactly, positions
// 31 to 33, and brings up the placeholder with it; the next click turns
// positions 1 to 3 again.
TEST_F(TreasureTest, TheClickThatTurnsTheLastThreeExactlyBringsUpThePlaceholder) {
    const std::vector<int> order = OrderWith({{52, Card(7, kClubs)}, {3, Card(2, kClubs)}, {2, Card(3, kClubs)}});
    const auto at = [&](int n) { return order[static_cast<std::size_t>(n - 1)]; };  // DealtDeck(n) as dealt
    h.Lay(order);
    ASSERT_TRUE(h.ClickAsPlayer(G::WasteDeck));
    ASSERT_TRUE(h.ClickAsPlayer(G::WasteDeck));
    ASSERT_EQ(g.Panel(3), "Cards Left in Deck:  33");
    ASSERT_EQ(ViewOf(g, G::WasteDeck), WasteShows(at(1)));
    // The sequence is DealtDeck(1) and then those dealt at 4 to 35.
    Turn(11);  // 4, 7, ..., 31, then the last two
    ASSERT_EQ(ViewOf(g, G::Deck), PlaceholderShows(true));
    Turn();  // the turn back
    ASSERT_EQ(ViewOf(g, G::WasteDeck), WasteShows(at(5)));
    for (int click = 1; click <= 9; ++click) {
        Turn();
        ASSERT_EQ(ViewOf(g, G::Deck), BackShows()) << "click " << click;
    }
    Turn();
    EXPECT_EQ(ViewOf(g, G::WasteDeck), WasteShows(at(35)));
    EXPECT_EQ(ViewOf(g, G::Deck), PlaceholderShows(true));
    EXPECT_TRUE(g.S().StockEmpty);
    Turn();
    EXPECT_EQ(ViewOf(g, G::WasteDeck), WasteShows(at(5)));
    EXPECT_EQ(ViewOf(g, G::Deck), BackShows());
    EXPECT_EQ(g.Panel(3), "Cards Left in Deck:  33");
}

// Starter 7C; reserve 0: 7D over 8D; reserve 1: 8C; reserve 2: 8H over 9H;
// reserve 3: 8S over 7S; the waste: 9C.
std::vector<int> PlacementOrder() {
    return OrderWith({{52, Card(7, kClubs)}, {48, Card(7, kDiamonds)}, {49, Card(8, kDiamonds)},
                      {44, Card(8, kClubs)}, {40, Card(8, kHearts)}, {41, Card(9, kHearts)}, {36, Card(8, kSpades)},
                      {37, Card(7, kSpades)}, {3, Card(9, kClubs)}});
}

struct Placement {
    const char* what;
    int control;
    int card;
    int place;  // -1: refused
};

TEST_F(TreasureTest, PlacementRuleFillsRowsOfTheirSuitUnderTheRankAbove) {
    h.Lay(PlacementOrder());
    const Placement steps[] = {
        {"7D opens row 1 as diamonds", G::ReserveDeck(0), Card(7, kDiamonds), 19},
        {"8D is refused: no 8 in row 0", G::ReserveDeck(0), Card(8, kDiamonds), -1},
        {"8C goes into row 0", G::ReserveDeck(1), Card(8, kClubs), 7},
        {"8D now goes under it", G::ReserveDeck(0), Card(8, kDiamonds), 20},
        {"8H opens row 2", G::ReserveDeck(2), Card(8, kHearts), 33},
        {"9C from the waste", G::WasteDeck, Card(9, kClubs), 8},
        {"9H is refused: row 1 has no 9", G::ReserveDeck(2), Card(9, kHearts), -1},
        {"8S opens row 3", G::ReserveDeck(3), Card(8, kSpades), 46},
        {"7S is refused: row 2 has no 7", G::ReserveDeck(3), Card(7, kSpades), -1},
    };
    int score = 1;
    for (const Placement& step : steps) {
        SCOPED_TRACE(step.what);
        ASSERT_EQ(t.GetPicture(step.control), iCard(step.card));
        ASSERT_TRUE(h.ClickAsPlayer(step.control));
        if (step.place >= 0) {
            ++score;
            EXPECT_EQ(ViewOf(g, G::FoundationDeck(step.place)).picture, iCard(step.card));
            EXPECT_NE(t.GetPicture(step.control), iCard(step.card));
        } else {
            EXPECT_EQ(t.GetPicture(step.control), iCard(step.card));
        }
        EXPECT_EQ(FilledCount(), score);
        EXPECT_EQ(g.Panel(2), "Score: " + SignedDecimal(score));
    }
    EXPECT_EQ(g.Panel(3), "Cards Left in Deck:  34");
}

TEST_F(TreasureTest, RedealClearsTheGridAndTheRowSuits) {
    h.Lay(PlacementOrder());
    const std::vector<std::string> dealt = Snapshot(t);
    for (const int control : {G::ReserveDeck(0), G::ReserveDeck(1), G::ReserveDeck(0), G::ReserveDeck(2)})
        ASSERT_TRUE(h.ClickAsPlayer(control));  // rows 1 and 2 opened as diamonds and hearts
    ASSERT_TRUE(Filled(33));
    h.start.RunCommand(Command::GameRedeal);
    EXPECT_EQ(Snapshot(t), dealt);
    EXPECT_EQ(FilledCount(), 1);
    ASSERT_TRUE(h.ClickAsPlayer(G::ReserveDeck(1)));  // 8C
    ASSERT_TRUE(h.ClickAsPlayer(G::ReserveDeck(2)));  // 8H now opens row 1
    EXPECT_TRUE(Filled(20));
    EXPECT_EQ(t.GetPicture(G::FoundationDeck(20)), iCard(Card(8, kHearts)));
    EXPECT_FALSE(Filled(33));
}

TEST_F(TreasureTest, RedealRestoresTheDealOrderThatPlayChanged) {
    // The waste shows 9C over two cards; 8C and 9C from the stock and the waste.
    h.Lay(OrderWith({{52, Card(7, kClubs)}, {3, Card(9, kClubs)}, {44, Card(8, kClubs)}, {6, Card(10, kClubs)}}));
    const AsDealt dealt = Dealt();
    ASSERT_TRUE(h.ClickAsPlayer(G::ReserveDeck(1)));  // 8C
    ASSERT_TRUE(h.ClickAsPlayer(G::WasteDeck));       // 9C over DealtDeck(1) and (2)
    Turn();
    ASSERT_TRUE(h.ClickAsPlayer(G::WasteDeck));  // 10C
    ASSERT_EQ(h.start.deal.Score, 4);
    ExpectRedealRestores(dealt);
}

TEST_F(TreasureTest, AnEmptiedReservePileIsHidden) {
    h.Lay(OrderWith({{52, Card(7, kClubs)}, {36, Card(8, kClubs)}, {37, Card(9, kClubs)}, {38, Card(10, kClubs)},
                     {39, Card(11, kClubs)}}));
    for (int k = 0; k < 4; ++k) ASSERT_TRUE(h.ClickAsPlayer(G::ReserveDeck(3)));
    EXPECT_FALSE(t.Visible(G::ReserveDeck(3)));
    EXPECT_EQ(g.Panel(2), "Score:  5");
    EXPECT_EQ(g.Panel(3), "Cards Left in Deck:  35");
}

// Starter AC; the stock: clubs 2..K, diamonds A..K and hearts A..10, in
// groups of three, each reversed; the reserves: hearts J..K and the spades,
// each pile's top first.
std::vector<int> WinOrder() {
    std::vector<int> run;
    for (int r = 2; r <= 13; ++r) run.push_back(Card(r, kClubs));
    for (int r = 1; r <= 13; ++r) run.push_back(Card(r, kDiamonds));
    for (int r = 1; r <= 10; ++r) run.push_back(Card(r, kHearts));
    std::vector<int> order(52);
    for (std::size_t g3 = 0; g3 < run.size(); g3 += 3) {
        const std::size_t end = std::min(g3 + 3, run.size());
        std::reverse_copy(run.begin() + static_cast<std::ptrdiff_t>(g3), run.begin() + static_cast<std::ptrdiff_t>(end),
                          order.begin() + static_cast<std::ptrdiff_t>(g3));
    }
    std::vector<int> reserves{Card(11, kHearts), Card(12, kHearts), Card(13, kHearts)};
    for (int r = 1; r <= 13; ++r) reserves.push_back(Card(r, kSpades));
    for (int i = 0; i < 4; ++i)
        for (int d = 0; d < 4; ++d)  // the top, DealtDeck(48 - 4i), first
            order[static_cast<std::size_t>(48 - 4 * i + d - 1)] = reserves[static_cast<std::size_t>(4 * i + d)];
    order[51] = Card(1, kClubs);
    return order;
}

class TreasureWinTest : public TreasureTest, public ::testing::WithParamInterface<bool> {};

TEST_P(TreasureWinTest, StockAndWasteRunOutFirstThenTheReservesWin) {
    const bool turnBackAtTwo = GetParam();
    h.Lay(WinOrder());
    bool wonDuringDialog = true;
    h.services.onWinDialog = [&] { wonDuringDialog = h.start.deal.GameWon; };
    const auto playWaste = [&](int plays) {
        for (int k = 0; k < plays; ++k) ASSERT_TRUE(h.ClickAsPlayer(G::WasteDeck));
    };
    playWaste(3);
    for (int group = 1; group < 11; ++group) {
        ASSERT_TRUE(ClickStockPlace(h, G::Deck));
        playWaste(3);
    }
    ASSERT_EQ(h.start.deal.Score, 34);
    ASSERT_TRUE(ClickStockPlace(h, G::Deck));  // the last two: the placeholder shows
    EXPECT_EQ(ViewOf(g, G::Deck), PlaceholderShows(true));
    EXPECT_EQ(ViewOf(g, G::WasteDeck), WasteShows(Card(9, kHearts)));
    if (turnBackAtTwo) {
        // With two cards the turn-back shows them both again over an empty
        // stock showing its back; the next click only brings the placeholder back.
        ASSERT_TRUE(ClickStockPlace(h, G::Deck));
        EXPECT_EQ(ViewOf(g, G::Deck), BackShows());
        EXPECT_EQ(ViewOf(g, G::WasteDeck), WasteShows(Card(9, kHearts)));
        ASSERT_TRUE(ClickStockPlace(h, G::Deck));
        EXPECT_EQ(ViewOf(g, G::Deck), PlaceholderShows(true));
        EXPECT_EQ(ViewOf(g, G::WasteDeck), WasteShows(Card(9, kHearts)));
        ASSERT_TRUE(ClickStockPlace(h, G::Deck));
        EXPECT_EQ(ViewOf(g, G::Deck), BackShows());
    }
    playWaste(2);
    // Nothing left to turn: the placeholder alone, and a click on it does nothing.
    EXPECT_EQ(g.Panel(3), "Cards Left in Deck:  0");
    EXPECT_EQ(ViewOf(g, G::Deck), PlaceholderShows(false));
    EXPECT_EQ(ViewOf(g, G::WasteDeck), WasteEmpty());
    const std::vector<std::string> usedUp = Snapshot(t);
    const TreasureState state = g.S();
    ASSERT_TRUE(ClickStockPlace(h, G::Deck));
    EXPECT_EQ(Snapshot(t), usedUp);
    EXPECT_EQ(g.S(), state);

    for (int i = 0; i < 4; ++i) {
        for (int d = 0; d < 4; ++d) {
            EXPECT_EQ(h.services.winDialogs, 0);
            ASSERT_TRUE(h.ClickAsPlayer(G::ReserveDeck(i)));
        }
        EXPECT_FALSE(t.Visible(G::ReserveDeck(i)));
    }
    EXPECT_EQ(h.services.winDialogs, 1);
    EXPECT_FALSE(wonDuringDialog);
    EXPECT_TRUE(h.start.deal.GameWon);
    EXPECT_EQ(FilledCount(), 52);
    EXPECT_EQ(g.Panel(2), "Score:  52");
    const std::vector<std::string> won = Snapshot(t);
    h.ClickAllOver();
    EXPECT_EQ(Snapshot(t), won);
    EXPECT_EQ(h.services.winDialogs, 1);
}

INSTANTIATE_TEST_SUITE_P(Stock, TreasureWinTest, ::testing::Bool(),
                         [](const auto& c) { return c.param ? "TurnedBackAtTwo" : "Straight"; });

// Late positions for the search: rows clubs, diamonds, hearts, spades, every
// card in the grid but the sequence's and the reserve piles'.
struct LateCase {
    const char* name;
    std::vector<int> sequence;  // DealtDeck(1..)
    int wasteTop;
    std::vector<int> pile0;     // reserve pile 0, its top last
    bool winnable;
};
void PrintTo(const LateCase& c, std::ostream* os) { *os << c.name; }

class TreasureLateTest : public TreasureTest, public ::testing::WithParamInterface<LateCase> {
protected:
    corvalen::Snapshot<TreasureState> Late(const LateCase& c) {
        corvalen::Snapshot<TreasureState> p{h.start.deal, g.S()};
        TreasureState& s = p.s;
        s.SuitOfRow = {kClubs, kDiamonds, kHearts, kSpades};
        s.PlaceFilled.fill(true);
        const auto unfill = [&](int card) {
            const int row = static_cast<int>(std::find(s.SuitOfRow.begin(), s.SuitOfRow.end(), CardSuit(card)) -
                                             s.SuitOfRow.begin());
            s.PlaceFilled[static_cast<std::size_t>(row * 13 + CardRank(card) - 1)] = false;
        };
        for (std::size_t n = 0; n < c.sequence.size(); ++n) {
            p.deal.DealtDeck[n + 1] = static_cast<CardNumber>(c.sequence[n]);
            unfill(c.sequence[n]);
        }
        s.ReserveTop = {static_cast<std::int16_t>(static_cast<int>(c.pile0.size()) - 1), -1, -1, -1};
        for (std::size_t d = 0; d < c.pile0.size(); ++d) {
            s.ReserveCard[0][d] = static_cast<CardNumber>(c.pile0[d]);
            unfill(c.pile0[d]);
        }
        s.CardsLeft = static_cast<std::int16_t>(c.sequence.size());
        s.WasteTop = static_cast<std::int16_t>(c.wasteTop);
        s.StockEmpty = c.wasteTop == s.CardsLeft;
        s.DeckShown = true;
        s.DeckPicShown = s.StockEmpty;
        p.deal.Score = static_cast<std::int16_t>(52 - c.sequence.size() - c.pile0.size());
        return p;
    }
};

TEST_P(TreasureLateTest, TheSearchCutsAndForcesOnlyWhatCannotChangeItsVerdict) {
    const LateCase& c = GetParam();
    const corvalen::Snapshot<TreasureState> p = Late(c);
    GameRules<TreasureState> plain = g.GameRulesOf();
    plain.Prune = nullptr;
    plain.Forced = nullptr;
    plain.Key = nullptr;
    plain.Forget = nullptr;
    const SearchResult without = SearchDeal(plain, p, SearchLimits{});
    const SearchResult with = SearchDeal(g.GameRulesOf(), p, SearchLimits{});
    const Verdict expected = c.winnable ? Verdict::Winnable : Verdict::NotWinnable;
    EXPECT_EQ(without.verdict, expected);
    EXPECT_EQ(with.verdict, expected);
    EXPECT_EQ(G::Prune(p), !c.winnable);
    // The shortcuts' line wins through the real clicks.
    corvalen::Snapshot<TreasureState> at = p;
    for (const Action a : with.line) {
        Position<TreasureState> pos(at);
        ASSERT_EQ(G::Act(pos, a), Outcome::Move);
    }
    EXPECT_EQ(at.deal.GameWon, c.winnable);
}

// 5D needs 5C (in the grid) and 5H needs 5D: the sequence's first card comes
// up only once the one on it has gone, so 5D under 5H is stuck, unless 5D
// shows on the waste already.
INSTANTIATE_TEST_SUITE_P(
    Rows, TreasureLateTest,
    ::testing::Values(LateCase{"FirstUnderItsOwnNeed", {Card(5, kDiamonds), Card(5, kHearts), Card(9, kClubs)}, 3, {}, false},
                      LateCase{"FirstBeforeTheCardOnIt", {Card(5, kHearts), Card(5, kDiamonds), Card(9, kClubs)}, 3, {}, true},
                      LateCase{"FirstOnTopOfTheWaste", {Card(5, kDiamonds), Card(5, kHearts), Card(9, kClubs)}, 1, {}, true},
                      LateCase{"FirstWithAStockToTurn",
                               {Card(5, kDiamonds), Card(5, kHearts), Card(9, kClubs), Card(2, kSpades), Card(3, kClubs)},
                               0, {}, false},
                      LateCase{"ReservePileOverItsOwnNeed", {Card(9, kClubs)}, 1, {Card(7, kDiamonds), Card(7, kHearts)}, false},
                      LateCase{"ReserveWaitsForTheSequence", {Card(7, kDiamonds), Card(9, kClubs)}, 2, {Card(7, kSpades), Card(7, kHearts)}, true}),
    [](const auto& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace corvalen
