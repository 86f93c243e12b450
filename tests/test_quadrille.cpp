// Quadrille: the deal's framed empty piles, the waste played down from the
// fives, up from the sixes and queens to the centre, the three passes,
// Redeal and a new deal after play, and the win.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "stock/frmQuadrille.h"
#include "support/StockPlay.h"

namespace corvalen {
namespace {

using testing::Card;
using testing::ClickStockPlace;
using testing::CompleteOrder;
using testing::OrderWith;
using testing::PlaceView;
using testing::ViewOf;
using testing::kClubs;
using testing::kDiamonds;
using testing::kHearts;
using testing::kSpades;
namespace games = testing::games;
using G = frmQuadrille;

// The eight foundations and the centre.
std::vector<int> Piles() {
    std::vector<int> piles;
    // By the moves checked below, piles 0 to 3 build down and 4 to 7 build up, each group in suit
    // order, so a suit's up pile is four past its down pile: diamonds use 1 and 5.
    for (int f = 0; f < 8; ++f) piles.push_back(G::ReserveDeck(f));
    piles.push_back(G::QueensDeck);
    return piles;
}

// The deal itself turns the first card onto the waste, so the card at position k of a laid order
// takes k - 1 turns to reach. The loops below therefore skip the turn for their first card.
class QuadrilleTest : public testing::StockTest<frmQuadrille, games::kQuadrille> {
protected:
    // The placeholder over the stock hides the back.
    PlaceView PlaceholderShows() const { return {G::DeckPic, EmptyPilePicture(), false}; }
    // All three conditions matter: a pile counts as empty only while it is visible, framed and
    // without a picture. A played card sets the picture and removes the frame.
    bool BareFrame(int id) const { return t.Visible(id) && t[id].border && t.GetPicture(id) == NoPicture(); }
    // Lays the cards first in the stock and plays each as it is turned.
    void PlayAsTurned(const std::vector<int>& cards) {
        h.Lay(CompleteOrder(cards));
        for (std::size_t k = 0; k < cards.size(); ++k) {
            if (k > 0) Turn();
            // A true result says only that the click was taken, not that the card moved; a refused
            // card gives true as well. Callers check the score to know that the cards were played.
            ASSERT_TRUE(h.ClickAsPlayer(G::WasteDeck));
        }
    }
};

TEST_F(QuadrilleTest, DealFramesTheNineEmptyPilesAndTurnsTheFirstCard) {
    // Positions in an order count from 1, and position 1 is the card the deal shows on the waste.
    const std::vector<int> order = OrderWith({{1, Card(9, kHearts)}});
    h.Lay(order);
    for (const int id : Piles()) EXPECT_TRUE(BareFrame(id)) << g.ControlName(id);
    EXPECT_EQ(ViewOf(g, G::WasteDeck), WasteShows(Card(9, kHearts)));
    EXPECT_EQ(ViewOf(g, G::Deck), BackShows());
    EXPECT_FALSE(t.Visible(G::DeckPic));
    EXPECT_FALSE(t.Visible(G::WastePic));
    for (const int id : {G::Deck, G::WasteDeck}) EXPECT_FALSE(t[id].border);
    // Each placeholder has the same coordinates as the pile it stands in for, which is why both
    // must be hidden while the stock and waste hold cards.
    for (const auto& [id, left, top] :
         {std::tuple{G::Deck, 2512, 2280}, {G::DeckPic, 2512, 2280}, {G::WasteDeck, 2512, 3960},
          {G::WastePic, 2512, 3960}, {G::ReserveDeck(0), 4192, 2280}, {G::ReserveDeck(1), 5392, 1320},
          {G::ReserveDeck(3), 7792, 2280}, {G::ReserveDeck(5), 5392, 4920}, {G::ReserveDeck(7), 7792, 3960},
          {G::QueensDeck, 5992, 3120}})
        EXPECT_EQ((std::pair{t[id].left, t[id].top}), (std::pair{left, top})) << g.ControlName(id);
    ASSERT_EQ(g.PanelCount(), 4);
    EXPECT_EQ(g.Panel(1), "Quadrille");
    EXPECT_EQ(g.Panel(2), "Score:  0");
    EXPECT_EQ(g.Panel(3), "Redeals: 02");
    // The count covers the waste as well as the stock: it is 52 with one card already turned, and
    // it drops only when a card reaches a pile.
    EXPECT_EQ(g.Panel(4), "Cards Left in Deck:  52");
}

struct MoveRow {
    const char* name;
    std::vector<std::pair<int, int>> cards;  // each card and the pile it goes to, -1 for refused
};
// GoogleTest finds this by the argument's namespace and prints the row's name in failure messages
// instead of its raw bytes.
void PrintTo(const MoveRow& r, std::ostream* os) { *os << r.name; }

class QuadrilleMoveTest : public QuadrilleTest, public ::testing::WithParamInterface<MoveRow> {};

// Plays a row card by card, each as soon as it is turned, so that a later card meets the piles
// exactly as the earlier ones left them.
TEST_P(QuadrilleMoveTest, WasteCardGoesToItsFoundationOrTheCentre) {
    const MoveRow& row = GetParam();
    std::vector<int> cards;
    for (const auto& c : row.cards) cards.push_back(c.first);
    h.Lay(CompleteOrder(cards));
    int score = 0;
    for (std::size_t k = 0; k < row.cards.size(); ++k) {
        const auto [card, pile] = row.cards[k];
        SCOPED_TRACE("card " + std::to_string(card));
        if (k > 0) Turn();
        ASSERT_TRUE(h.ClickAsPlayer(G::WasteDeck));
        if (pile < 0) {  // refused rows are a first card alone
            // A refused card stays on top of the waste. All nine piles must still be bare, which
            // holds only because nothing was played before it.
            EXPECT_EQ(t.GetPicture(G::WasteDeck), iCard(card));
            for (const int id : Piles()) EXPECT_TRUE(BareFrame(id)) << g.ControlName(id);
        } else {
            ++score;
            EXPECT_EQ(t.GetPicture(pile), iCard(card));
            EXPECT_FALSE(t[pile].border);
            // The waste is empty again after each move because no earlier card of the row was left
            // beneath.
            EXPECT_EQ(ViewOf(g, G::WasteDeck), WasteEmpty());
        }
        // The number brings its own leading space, so a score of 1 gives two spaces after the
        // colon, as in the panel's opening text.
        EXPECT_EQ(g.Panel(2), "Score: " + SignedDecimal(score));
        EXPECT_EQ(g.Panel(4), "Cards Left in Deck: " + SignedDecimal(52 - score));
    }
}

// Builds the moves for a run of one suit onto a single pile, in the order given: ranks 5, 4 become
// the five and then the four, both bound for that pile.
std::vector<std::pair<int, int>> Run(int suit, std::initializer_list<int> ranks, int pile) {
    std::vector<std::pair<int, int>> cards;
    for (const int r : ranks) cards.push_back({Card(r, suit), pile});
    return cards;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, QuadrilleMoveTest,
    ::testing::Values(MoveRow{"FourBeforeItsFive", {{Card(4, kClubs), -1}}},
                      MoveRow{"FiveStartsTheDownFoundation", {{Card(5, kClubs), G::ReserveDeck(0)}}},
                      MoveRow{"DownToTheAceThenTheKing", Run(kClubs, {5, 4, 3, 2, 1, 13}, G::ReserveDeck(0))},
                      MoveRow{"KingWithNoAce", {{Card(13, kDiamonds), -1}}},
                      MoveRow{"SixStartsTheUpFoundation", {{Card(6, kHearts), G::ReserveDeck(6)}}},
                      MoveRow{"SevenBeforeItsSix", {{Card(7, kHearts), -1}}},
                      MoveRow{"UpToTheJack", Run(kHearts, {6, 7, 8, 9, 10, 11}, G::ReserveDeck(6))},
                      MoveRow{"QueenToTheCentreWithNothingStarted", {{Card(12, kSpades), G::QueensDeck}}},
                      MoveRow{"SixGoesUpNotOntoTheFive",
                              {{Card(5, kDiamonds), G::ReserveDeck(1)}, {Card(6, kDiamonds), G::ReserveDeck(5)}}}),
    [](const auto& c) { return std::string(c.param.name); });

// A new deal after one that started a foundation: the pile is a bare frame
// again and empty in the rules too.
struct NewDealRow {
    const char* name;
    std::vector<int> before;  // played in the deal before
    int card;                 // the first card of the new deal
    bool plays;
};
void PrintTo(const NewDealRow& r, std::ostream* os) { *os << r.name; }

class QuadrilleNewDealTest : public QuadrilleTest, public ::testing::WithParamInterface<NewDealRow> {};

// The first card of the new deal is chosen to fit on what the previous deal left. If the rules
// still remembered the old five, the four of clubs would play here and score 1.
TEST_P(QuadrilleNewDealTest, ANewDealEmptiesTheFoundationsAgain) {
    const NewDealRow& row = GetParam();
    PlayAsTurned(row.before);
    // Confirms that the earlier cards really reached the foundations; otherwise the new deal would
    // have nothing to clear and the test would prove nothing.
    ASSERT_EQ(h.start.deal.Score, static_cast<int>(row.before.size()));
    h.Lay(CompleteOrder({row.card}));
    for (const int id : Piles()) EXPECT_TRUE(BareFrame(id)) << g.ControlName(id);
    ASSERT_TRUE(h.ClickAsPlayer(G::WasteDeck));
    EXPECT_EQ(h.start.deal.Score, row.plays ? 1 : 0);
    // This is the clubs down pile. A seven would go to an up pile instead, so for that row the
    // score above is what shows the refusal.
    EXPECT_EQ(t.GetPicture(G::ReserveDeck(0)), row.plays ? iCard(row.card) : NoPicture());
}

INSTANTIATE_TEST_SUITE_P(
    Clubs, QuadrilleNewDealTest,
    ::testing::Values(NewDealRow{"FourRefused", {Card(5, kClubs)}, Card(4, kClubs), false},
                      NewDealRow{"AceRefused", {Card(5, kClubs), Card(4, kClubs), Card(3, kClubs), Card(2, kClubs)},
                                 Card(1, kClubs), false},
                      NewDealRow{"SevenRefused", {Card(6, kClubs)}, Card(7, kClubs), false},
                      NewDealRow{"FivePlays", {Card(5, kClubs)}, Card(5, kClubs), true}),
    [](const auto& c) { return std::string(c.param.name); });

TEST_F(QuadrilleTest, StockTurnsThreePassesOfFiftyTwoAndThenLeaves) {
    // The last card is fixed as a queen because she can go to the centre with no foundation
    // started, so she is sure to play once the stock has gone.
    const std::vector<int> order = OrderWith({{52, Card(12, kClubs)}});
    h.Lay(order);
    // Each row starts with the number of turns made and the position then shown. The deal shows
    // card 1, so 51 turns reach card 52, and later passes end 52 turns on, at 103 and 155. The
    // redeal count falls when a pass's last card is turned, not when the next pass begins. Turn
    // 156 finds no pass left: the stock goes and the waste keeps card 52.
    TurnThroughPasses(order,
                      {{0, 1, PassRow::Back, "Redeals: 02"},
                       {1, 2, PassRow::Back, "Redeals: 02"},
                       {51, 52, PassRow::Placeholder, "Redeals: 01"},
                       {52, 1, PassRow::Back, "Redeals: 01"},
                       {103, 52, PassRow::Placeholder, "Redeals: 00"},
                       {104, 1, PassRow::Back, "Redeals: 00"},
                       {155, 52, PassRow::Placeholder, "Redeals: 00"},
                       {156, 52, PassRow::Gone, "Redeals: 00"}},
                      PlaceholderShows(), 4, "Cards Left in Deck:  52");
    ASSERT_TRUE(h.ClickAsPlayer(G::WasteDeck));  // the waste still plays: the queen
    EXPECT_EQ(t.GetPicture(G::QueensDeck), iCard(Card(12, kClubs)));
    EXPECT_EQ(g.Panel(2), "Score:  1");
}

TEST_F(QuadrilleTest, RedealRestoresTheDealOrderThatPlayChanged) {
    h.Lay(CompleteOrder({Card(5, kClubs), Card(11, kHearts), Card(4, kClubs), Card(3, kClubs)}));
    // Taken before any play, since the moves below remove cards from the order that Redeal must
    // bring back.
    const AsDealt dealt = Dealt();
    ASSERT_TRUE(h.ClickAsPlayer(G::WasteDeck));
    // Turns the jack of hearts and then the four. The jack cannot play without its ten, so it
    // stays on the waste and the next cards are taken from above it.
    Turn(2);
    ASSERT_TRUE(h.ClickAsPlayer(G::WasteDeck));  // the four, over the jack
    Turn();
    ASSERT_TRUE(h.ClickAsPlayer(G::WasteDeck));
    ASSERT_EQ(h.start.deal.Score, 3);
    ExpectRedealRestores(dealt);
}

// Each suit Q, 5, 4, 3, 2, A, K, 6, 7, 8, 9, 10, J: every card plays as it is turned.
std::vector<int> WinOrder() {
    // The queen needs nothing before her, the five runs down through the ace to the king, and the
    // six runs up to the jack. That makes 13 cards a suit, with the jack of spades last of all.
    std::vector<int> order;
    for (int suit = 0; suit < 4; ++suit)
        for (const int r : {12, 5, 4, 3, 2, 1, 13, 6, 7, 8, 9, 10, 11}) order.push_back(Card(r, suit));
    return order;
}

TEST_F(QuadrilleTest, EveryCardPlaysAsTurnedAndTheStockClickAfterTheWinClearsStockAndWaste) {
    h.Lay(WinOrder());
    // Starts as true so that the check for false also fails if the dialog callback never runs. The
    // game is marked won only after the dialog.
    bool wonDuringDialog = true;
    h.services.onWinDialog = [&] { wonDuringDialog = h.start.deal.GameWon; };
    for (int k = 0; k < 52; ++k) {
        if (k > 0) Turn();
        // The 51st turn takes the last card, so the placeholder shows and one redeal is already
        // spent before that card is played.
        if (k == 51) {
            EXPECT_EQ(ViewOf(g, G::Deck), PlaceholderShows());
            EXPECT_EQ(g.Panel(3), "Redeals: 01");
        }
        EXPECT_EQ(h.services.winDialogs, 0);
        ASSERT_TRUE(h.ClickAsPlayer(G::WasteDeck));
    }
    EXPECT_EQ(h.services.winDialogs, 1);
    EXPECT_FALSE(wonDuringDialog);
    EXPECT_EQ(g.Panel(2), "Score:  52");
    for (const int id : Piles()) EXPECT_FALSE(t[id].border) << g.ControlName(id);
    // The down pile ends on its king, since the king follows the ace. Suits are played in order,
    // so the spade queen is the last one laid on the centre.
    EXPECT_EQ(t.GetPicture(G::ReserveDeck(0)), iCard(Card(13, kClubs)));
    EXPECT_EQ(t.GetPicture(G::ReserveDeck(7)), iCard(Card(11, kSpades)));
    EXPECT_EQ(t.GetPicture(G::QueensDeck), iCard(Card(12, kSpades)));
    ASSERT_TRUE(ClickStockPlace(h, G::Deck));
    // With the win in the first pass, one click on the stock's place hides both piles and both
    // placeholders, without announcing the win again.
    for (const int id : {G::Deck, G::DeckPic, G::WasteDeck, G::WastePic})
        EXPECT_FALSE(t.Visible(id)) << g.ControlName(id);
    EXPECT_EQ(h.services.winDialogs, 1);
    EXPECT_EQ(g.Panel(2), "Score:  52");
}

TEST_F(QuadrilleTest, AWinInTheThirdPassLeavesTheWastePlaceholderAtTheStockClick) {
    // The last two swapped: the jack of spades waits under the ten until the third pass.
    std::vector<int> order = WinOrder();
    std::swap(order[50], order[51]);
    h.Lay(order);
    // Plays everything up to the nine of spades, leaving the jack and then the ten in the stock.
    for (int k = 0; k < 50; ++k) {
        if (k > 0) Turn();
        ASSERT_TRUE(h.ClickAsPlayer(G::WasteDeck));
    }
    Turn(6);  // J, 10 (pass), J, 10 (pass), J, 10 (pass)
    ASSERT_EQ(g.S().PassCount, 3);
    // The ten goes on the nine and uncovers the jack, which then completes the win, so both clicks
    // are needed in this order.
    ASSERT_TRUE(h.ClickAsPlayer(G::WasteDeck));
    ASSERT_TRUE(h.ClickAsPlayer(G::WasteDeck));
    ASSERT_EQ(h.services.winDialogs, 1);
    EXPECT_EQ(g.Panel(3), "Redeals: 00");
    ASSERT_TRUE(ClickStockPlace(h, G::Deck));
    EXPECT_FALSE(t.Visible(G::Deck));
    EXPECT_FALSE(t.Visible(G::DeckPic));
    // Unlike after a first-pass win, the waste's empty placeholder stays on show here; only the
    // stock and its placeholder are hidden.
    EXPECT_EQ(ViewOf(g, G::WasteDeck), WasteEmpty());
}

}  // namespace
}  // namespace corvalen
