// Pyramid: the pyramid, its covering rule, pairs to 13, the face-up stock card
// and the waste, the double press on the stock card, and the win.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "pyramid/frmPyramid.h"
#include "support/PyramidChecks.h"
#include "support/PyramidDeals.h"

namespace corvalen {
namespace {

using testing::Card;
using testing::DealtAt;
using testing::OrderWith;
using testing::ReverseOrder;
namespace games = testing::games;
using testing::kClubs;
using testing::kDiamonds;
using testing::kHearts;
using testing::kSpades;

constexpr int kWaste = frmPyramid::kWaste;
constexpr int kStock = frmPyramid::kStock;

class PyramidTest : public testing::PositionsTest<frmPyramid, games::kPyramid> {
protected:
    // What P1(i) shows: the face of a card, or 0 when hidden.
    int CardShown(int i) const {
        if (!Shown(i)) return 0;
        EXPECT_EQ(PictureAt(i).kind, Picture::Kind::Face) << "P1(" << i << ") is not a plain face";
        return PictureAt(i).index;
    }
    std::string DeckPanel(int n) const { return Labelled("Cards Left in Deck: ", n); }
};

TEST_F(PyramidTest, DealLaysOutThePyramidTheWasteAndTheStockCard) {
    h.Lay(ReverseOrder());  // DealtDeck(n) = 53 - n: position i shows card i + 1
    for (int i = 0; i < 30; ++i) {
        SCOPED_TRACE("P1(" + std::to_string(i) + ")");
        EXPECT_EQ(PictureAt(i), iCard(i + 1));
        EXPECT_TRUE(Shown(i));
        EXPECT_FALSE(t[g.P1(i)].border);
        EXPECT_TRUE(g.HandlesDblClick(g.P1(i)));
    }
    for (const auto& [i, left, top] : {std::tuple{0, 4372, 960}, {1, 3772, 1560}, {2, 4972, 1560}, {15, 1372, 3960},
                                       {21, 772, 4560}, {27, 7972, 4560}, {28, 9532, 960}, {29, 8332, 960}})
        EXPECT_EQ((std::pair{t[g.P1(i)].left, t[g.P1(i)].top}), (std::pair{left, top})) << "P1(" << i << ")";
    // Index order, each row in front of the row above: the apex shows a strip
    // above row 1, whose two cards take the rest of it.
    std::vector<int> front;
    for (int i = 0; i < 30; ++i) front.push_back(g.P1(i));
    EXPECT_EQ(t.ZOrder(), front);
    const PixelRect apex = t[g.P1(0)].Pixels();
    EXPECT_EQ(t.HitTest(apex.x + 36, apex.y + 10), g.P1(0));
    EXPECT_EQ(t.HitTest(apex.x + 5, apex.y + 60), g.P1(1));
    EXPECT_EQ(t.HitTest(apex.x + 67, apex.y + 60), g.P1(2));

    // Free at the deal: row 6, the waste card DealtDeck(24) and the stock card DealtDeck(23).
    std::vector<Action> expected{DblClickOn(g.P1(kStock))};
    for (int i = 21; i <= 29; ++i) expected.push_back(ClickOn(g.P1(i)));
    EXPECT_EQ(Legal(), expected);

    EXPECT_EQ(h.start.deal.Score, 0);
    EXPECT_FALSE(h.start.deal.PickActive);
    ASSERT_EQ(g.PanelCount(), 3);
    EXPECT_EQ(g.Panel(1), "Pyramid");
    EXPECT_EQ(g.Panel(2), "Score:  0");
    EXPECT_EQ(g.Panel(3), "Cards Left in Deck:  23");
    EXPECT_TRUE(g.GameCommands().empty());
}

// Card i and the two cards over it. A card is free only once both are gone,
// whether a card is picked or not.
struct CoverCase {
    int card;
    int over1, over2;
};
void PrintTo(const CoverCase& c, std::ostream* os) { *os << c.card << " under " << c.over1 << " and " << c.over2; }

class PyramidCoverTest : public PyramidTest, public ::testing::WithParamInterface<CoverCase> {
protected:
    // A click on the card on a copy of the deal with some places emptied,
    // after picking the waste card (its partner) or not.
    Outcome ClickWith(const std::vector<int>& gone, bool pickWaste) {
        Snapshot<PyramidState> copy{h.start.deal, g.S()};
        for (const int c : gone) copy.s.PositionShown[c] = false;
        frmPyramid::Pos p(copy);
        if (pickWaste) {
            EXPECT_EQ(frmPyramid::Act(p, ClickOn(g.P1(kWaste))), Outcome::Pick);
        }
        return frmPyramid::Act(p, ClickOn(g.P1(GetParam().card)));
    }
};

TEST_P(PyramidCoverTest, ACardPlaysOnlyOnceBothCardsOverItAreGone) {
    const CoverCase c = GetParam();
    h.Lay(OrderWith({{DealtAt(c.card), Card(5, kClubs)}, {24, Card(8, kHearts)}}));
    for (const bool pick : {false, true}) {
        SCOPED_TRACE(pick ? "with the waste card picked" : "with nothing picked");
        EXPECT_EQ(ClickWith({}, pick), Outcome::None);
        EXPECT_EQ(ClickWith({c.over1}, pick), Outcome::None);
        EXPECT_EQ(ClickWith({c.over2}, pick), Outcome::None);
        EXPECT_EQ(ClickWith({c.over1, c.over2}, pick), pick ? Outcome::Move : Outcome::Pick);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, PyramidCoverTest,
                         ::testing::Values(CoverCase{0, 1, 2}, CoverCase{2, 4, 5}, CoverCase{5, 8, 9},
                                           CoverCase{9, 13, 14}, CoverCase{14, 19, 20}, CoverCase{15, 21, 22},
                                           CoverCase{20, 26, 27}),
                         [](const auto& c) { return "Card" + std::to_string(c.param.card); });

TEST_F(PyramidTest, TheBottomRowIsAlwaysFree) {
    h.Lay(ReverseOrder());
    for (int i = 21; i <= 27; ++i) {
        SCOPED_TRACE("P1(" + std::to_string(i) + ")");
        bool changed = false;
        EXPECT_NE(g.OnCopy(ClickOn(g.P1(i)), changed), Outcome::None);
        EXPECT_TRUE(changed);
    }
}

// The waste card, picked, against the stock card.
class PyramidPairTest : public PyramidTest, public ::testing::WithParamInterface<testing::PairCase> {};

TEST_P(PyramidPairTest, TwoFreeCardsLeaveTogetherWhenTheirRanksMakeThirteen) {
    const testing::PairCase c = GetParam();
    const int first = Card(c.first, kClubs), second = Card(c.second, kDiamonds);
    h.Lay(OrderWith({{24, first}, {23, second}}));
    ASSERT_TRUE(h.ClickAsPlayer(g.P1(kWaste)));
    ASSERT_TRUE(h.ClickAsPlayer(g.P1(kStock)));
    if (c.removed) {
        EXPECT_FALSE(Shown(kWaste));                   // the waste held one card
        EXPECT_EQ(CardShown(kStock), Dealt(22));       // the next stock card, plain
        EXPECT_FALSE(h.start.deal.PickActive);
        EXPECT_EQ(h.start.deal.Score, 2);
        EXPECT_EQ(g.Panel(2), "Score:  2");
        EXPECT_EQ(g.Panel(3), "Cards Left in Deck:  22");
    } else {
        EXPECT_EQ(PictureAt(kWaste), iGCard(first));  // still picked
        EXPECT_EQ(CardShown(kStock), second);
        EXPECT_TRUE(h.start.deal.PickActive);
        EXPECT_EQ(h.start.deal.Score, 0);
        EXPECT_EQ(g.Panel(3), "Cards Left in Deck:  23");
    }
}

INSTANTIATE_TEST_SUITE_P(Ranks, PyramidPairTest, ::testing::ValuesIn(testing::PairCases()),
                         [](const auto& c) { return testing::PairName(c.param); });

TEST_F(PyramidTest, AKingGoesAloneFromThePyramidTheWasteOrTheStockOnlyWithNothingPicked) {
    // Kings at P1(21), on the waste and on the stock; a five at P1(22).
    h.Lay(OrderWith({{DealtAt(21), Card(13, kClubs)}, {24, Card(13, kDiamonds)}, {23, Card(13, kHearts)},
                     {DealtAt(22), Card(5, kSpades)}}));
    // With the five picked a king does nothing.
    ASSERT_TRUE(h.ClickAsPlayer(g.P1(22)));
    for (const int i : {21, kWaste, kStock}) ASSERT_TRUE(h.ClickAsPlayer(g.P1(i)));
    EXPECT_TRUE(Shown(21) && Shown(kWaste) && Shown(kStock));
    EXPECT_EQ(PictureAt(22), iGCard(Card(5, kSpades)));
    EXPECT_EQ(h.start.deal.Score, 0);
    ASSERT_TRUE(h.ClickAsPlayer(g.P1(22)));

    ASSERT_TRUE(h.ClickAsPlayer(g.P1(21)));
    EXPECT_FALSE(Shown(21));
    EXPECT_EQ(g.Panel(3), "Cards Left in Deck:  23");
    ASSERT_TRUE(h.ClickAsPlayer(g.P1(kWaste)));
    EXPECT_FALSE(Shown(kWaste));
    EXPECT_EQ(g.Panel(3), "Cards Left in Deck:  23");
    // The stock king: the next stock card shows and panel 3 follows DeckLeft.
    ASSERT_TRUE(h.ClickAsPlayer(g.P1(kStock)));
    EXPECT_EQ(CardShown(kStock), Dealt(22));
    EXPECT_EQ(g.Panel(3), "Cards Left in Deck:  22");
    EXPECT_EQ(h.start.deal.Score, 3);
    EXPECT_EQ(g.Panel(2), "Score:  3");
    EXPECT_FALSE(h.start.deal.PickActive);
}

TEST_F(PyramidTest, TheWasteIsAStackOfTheCardsMovedOntoIt) {
    // The deal's waste card and the first stock card are kings; then a five,
    // a four and a nine of spades.
    h.Lay(OrderWith({{24, Card(13, kClubs)}, {23, Card(13, kDiamonds)}, {22, Card(5, kHearts)},
                     {21, Card(4, kSpades)}, {20, Card(9, kSpades)}}));
    g.DblClick(g.P1(kStock));  // the handler itself: a double press would take the king first
    EXPECT_EQ(CardShown(kWaste), Card(13, kDiamonds));
    EXPECT_EQ(CardShown(kStock), Card(5, kHearts));
    EXPECT_EQ(g.Panel(3), "Cards Left in Deck:  22");

    // A king taken from the waste uncovers the card moved there before it.
    ASSERT_TRUE(h.ClickAsPlayer(g.P1(kWaste)));
    EXPECT_EQ(CardShown(kWaste), Card(13, kClubs));
    ASSERT_TRUE(h.ClickAsPlayer(g.P1(kWaste)));
    EXPECT_FALSE(Shown(kWaste));
    EXPECT_EQ(h.start.deal.Score, 2);
    EXPECT_EQ(g.Panel(3), "Cards Left in Deck:  22");  // waste removals leave it

    // The empty waste shows again with the next card moved onto it.
    ASSERT_TRUE(h.DoubleClickAsPlayer(g.P1(kStock)));
    EXPECT_EQ(CardShown(kWaste), Card(5, kHearts));
    ASSERT_TRUE(h.DoubleClickAsPlayer(g.P1(kStock)));
    EXPECT_EQ(CardShown(kWaste), Card(4, kSpades));
    EXPECT_EQ(CardShown(kStock), Card(9, kSpades));
    EXPECT_EQ(g.Panel(3), "Cards Left in Deck:  20");

    // Waste top and stock card together: both piles move on by one card.
    ASSERT_TRUE(h.ClickAsPlayer(g.P1(kWaste)));
    ASSERT_TRUE(h.ClickAsPlayer(g.P1(kStock)));
    EXPECT_EQ(CardShown(kWaste), Card(5, kHearts));
    EXPECT_EQ(CardShown(kStock), Dealt(19));
    EXPECT_EQ(h.start.deal.Score, 4);
    EXPECT_EQ(g.Panel(3), "Cards Left in Deck:  19");
}

// A double press as the pointer router delivers it: a Click, then the
// DblClick. Fixture: a four of clubs at P1(21), the stock from DealtDeck(23).
struct PressCase {
    const char* name;
    std::vector<std::pair<int, int>> placed;  // deal position, card
    int stockMoves;                           // DblClicks before, each moving one stock card away
    int pickFirst;                            // position clicked before, or -1
    int pressOn;
    // Afterwards:
    int score;
    int wasteCard;  // the card shown on the waste, as DealtDeck(n): n, or 0 when hidden
    int stockCard;  // likewise the stock card
    int deckLeft;
    int picked;     // the picked position, or -1
};
void PrintTo(const PressCase& c, std::ostream* os) { *os << c.name; }

class PyramidPressTest : public PyramidTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(PyramidPressTest, ADoublePressIsAClickThenTheMoveOfTheStockCard) {
    const PressCase c = GetParam();
    std::vector<std::pair<int, int>> placed = c.placed;
    placed.push_back({DealtAt(21), Card(4, kClubs)});
    h.Lay(OrderWith(placed));
    for (int k = 0; k < c.stockMoves; ++k) g.DblClick(g.P1(kStock));
    if (c.pickFirst >= 0) {
        ASSERT_TRUE(h.ClickAsPlayer(g.P1(c.pickFirst)));
    }
    const int dialogs = h.services.winDialogs;

    ASSERT_TRUE(h.DoubleClickAsPlayer(g.P1(c.pressOn)));
    EXPECT_EQ(h.start.deal.Score, c.score);
    // Plain faces, but for the pick.
    for (const auto& [i, n] : {std::pair{kWaste, c.wasteCard}, std::pair{kStock, c.stockCard}}) {
        EXPECT_EQ(Shown(i), n != 0) << "P1(" << i << ")";
        if (n != 0) {
            EXPECT_EQ(PictureAt(i), c.picked == i ? iGCard(Dealt(n)) : iCard(Dealt(n))) << "P1(" << i << ")";
        }
    }
    EXPECT_EQ(g.S().DeckLeft, c.deckLeft);
    EXPECT_EQ(g.Panel(3), DeckPanel(c.deckLeft));
    EXPECT_EQ(h.start.deal.PickActive, c.picked >= 0);
    if (c.picked >= 0) {
        EXPECT_EQ(h.start.deal.PickIndex, c.picked);
        EXPECT_EQ(PictureAt(c.picked).kind, Picture::Kind::GreyFace);
    }
    EXPECT_EQ(h.services.winDialogs, dialogs);
}

const int kKing = Card(13, kClubs);

INSTANTIATE_TEST_SUITE_P(
    Cases, PyramidPressTest,
    ::testing::Values(
        // The click picks the stock card; the move drops the pick: it lands plain.
        PressCase{"NothingPicked", {{23, Card(5, kHearts)}}, 0, -1, kStock, 0, 23, 22, 22, -1},
        // The click takes the king; the move takes the next stock card.
        PressCase{"StockKing", {{23, kKing}, {22, Card(5, kHearts)}}, 0, -1, kStock, 1, 22, 21, 21, -1},
        // The click completes the pair with the stock card; the next one moves.
        PressCase{"PickPairsWithTheStockCard", {{23, Card(9, kDiamonds)}}, 0, 21, kStock, 2, 22, 21, 21, -1},
        // The click does nothing; the move drops the pick.
        PressCase{"PickDoesNotPair", {{23, Card(8, kDiamonds)}}, 0, 21, kStock, 0, 23, 22, 22, -1},
        // The click takes the last stock card, a king: nothing is left to move.
        PressCase{"LastStockCardAKing", {{1, kKing}}, 22, -1, kStock, 1, 2, 0, 0, -1},
        // Elsewhere the double click does nothing: the card stays picked.
        PressCase{"PyramidCard", {}, 0, -1, 21, 0, 24, 23, 23, 21},
        PressCase{"WasteCard", {}, 0, -1, kWaste, 0, 24, 23, 23, kWaste}),
    [](const auto& c) { return std::string(c.param.name); });

TEST_F(PyramidTest, TheDoubleClickMovesOnlyWhileTheStockLasts) {
    h.Lay(ReverseOrder());
    for (int k = 0; k < 23; ++k) g.DblClick(g.P1(kStock));
    EXPECT_FALSE(Shown(kStock));
    EXPECT_EQ(g.Panel(3), "Cards Left in Deck:  0");
    EXPECT_EQ(CardShown(kWaste), Dealt(1));
    // Called directly, as the router never would on a hidden card.
    ASSERT_TRUE(h.ClickAsPlayer(g.P1(21)));
    const auto before = g.Save();
    const std::vector<std::string> seen = testing::ShownTable(t);
    g.DblClick(g.P1(kStock));
    g.DblClick(g.P1(kWaste));
    EXPECT_TRUE(g.Save()->Equals(*before));
    EXPECT_EQ(testing::ShownTable(t), seen);
    EXPECT_FALSE(h.DoubleClickAsPlayer(g.P1(kStock)));
}

TEST_F(PyramidTest, ADoublePressMakesTwoMovesEachUndoneOnItsOwn) {
    h.Lay(OrderWith({{DealtAt(21), Card(4, kClubs)}, {23, Card(9, kDiamonds)}}));
    const std::vector<std::string> dealt = testing::ShownTable(t);
    ASSERT_TRUE(h.ClickAsPlayer(g.P1(21)));
    ASSERT_TRUE(h.DoubleClickAsPlayer(g.P1(kStock)));
    const auto pressed = g.Save();
    ASSERT_EQ(CardShown(kWaste), Dealt(22));

    h.start.RunCommand(Command::GameUndo);  // the stock card goes back to the stock
    EXPECT_EQ(CardShown(kWaste), Dealt(24));
    EXPECT_EQ(CardShown(kStock), Dealt(22));
    EXPECT_FALSE(Shown(21));
    EXPECT_EQ(g.Panel(2), "Score:  2");
    EXPECT_EQ(g.Panel(3), "Cards Left in Deck:  22");
    h.start.RunCommand(Command::GameUndo);  // then the pair
    EXPECT_EQ(testing::ShownTable(t), dealt);
    EXPECT_EQ(g.Panel(2), "Score:  0");
    EXPECT_EQ(g.Panel(3), "Cards Left in Deck:  23");
    EXPECT_FALSE(g.CanUndo());

    h.start.RunCommand(Command::GameRedo);
    h.start.RunCommand(Command::GameRedo);
    EXPECT_TRUE(g.Save()->Equals(*pressed));
    EXPECT_EQ(CardShown(kWaste), Dealt(22));
    EXPECT_EQ(g.Panel(3), "Cards Left in Deck:  21");
}

TEST_F(PyramidTest, RedealLaysOutTheSameCardsAndFullStock) {
    h.Lay(OrderWith({{DealtAt(21), Card(4, kClubs)}, {24, Card(9, kDiamonds)}}));
    const std::vector<std::string> dealt = testing::ShownTable(t);
    ASSERT_TRUE(h.ClickAsPlayer(g.P1(21)));
    ASSERT_TRUE(h.ClickAsPlayer(g.P1(kWaste)));
    ASSERT_TRUE(h.DoubleClickAsPlayer(g.P1(kStock)));
    ASSERT_TRUE(h.ClickAsPlayer(g.P1(22)));
    ExpectRedealLaysOut(dealt, "Cards Left in Deck:  23");
    EXPECT_FALSE(h.start.deal.PickActive);
}

// The 24 cards of ranks 1 to 6 and the four kings in the pyramid; the waste
// and the stock hold the partners of the pyramid's cards in the order they
// become free (row 6 first, left to right, then row 5, ...).
TEST_F(PyramidTest, ABuiltDealPlaysToTheWinAndEndsPlay) {
    const std::vector<int> kings{0, 5, 21, 24};
    std::vector<std::pair<int, int>> placed;
    std::vector<int> play;  // positions in the order they are cleared
    const std::vector<int> low = testing::LowCards();
    std::size_t next = 0, king = 0;
    for (const int i : testing::PyramidClearingOrder()) {
        const bool isKing = std::find(kings.begin(), kings.end(), i) != kings.end();
        const int card = isKing ? Card(13, static_cast<int>(king++)) : low[next];
        placed.push_back({DealtAt(i), card});
        if (!isKing) placed.push_back({24 - static_cast<int>(next++), testing::PartnerOf(card)});
        play.push_back(i);
    }
    ASSERT_EQ(next, 24u);
    const std::vector<int> order = OrderWith(placed);
    h.Lay(order);
    const std::vector<std::string> dealt = testing::ShownTable(t);
    const std::int32_t wins = h.start.TotalWins;
    DuringDialog seen;
    WatchWinDialog(seen);

    // The k-th pile card meets its pyramid card on the waste (the first, and
    // each odd one, double-pressed there before the pick) or as the stock card.
    int k = 0;
    for (const int i : play) {
        SCOPED_TRACE("P1(" + std::to_string(i) + ")");
        EXPECT_EQ(h.services.winDialogs, 0);
        if (std::find(kings.begin(), kings.end(), i) != kings.end()) {
            ASSERT_TRUE(h.ClickAsPlayer(g.P1(i)));
            ASSERT_FALSE(Shown(i));
            continue;
        }
        int partner = k == 0 ? kWaste : kStock;
        if (k % 2 == 1) {
            ASSERT_TRUE(h.DoubleClickAsPlayer(g.P1(kStock)));
            partner = kWaste;
        }
        ASSERT_EQ(CardShown(partner), Dealt(24 - k));
        ASSERT_TRUE(h.ClickAsPlayer(g.P1(i)));
        ASSERT_TRUE(h.ClickAsPlayer(g.P1(partner)));
        ASSERT_FALSE(Shown(i));
        ++k;
        // Nothing is left without a partner and no king lies on the waste:
        // the search would go this way.
        if (h.start.deal.Score < 52) {
            EXPECT_FALSE(frmPyramid::Prune({h.start.deal, g.S()}));
        }
    }
    ExpectWonWithAllGoneAndPlayEnded("WinDialog:Pyramid", seen, dealt, wins);
}

// The apex, a five, can only go with an eight, and all four eights lie over it.
TEST_F(PyramidTest, TheSearchGivesUpAtOnceOnACardNothingCanTake) {
    h.Lay(OrderWith({{DealtAt(0), Card(5, kClubs)}, {DealtAt(27), Card(8, kClubs)}, {DealtAt(9), Card(8, kDiamonds)},
                     {DealtAt(13), Card(8, kHearts)}, {DealtAt(1), Card(8, kSpades)}}));
    ExpectSearchGivesUpAtOnce();
}

// The moves the search tries alone: a free king, which goes alone, and the
// pair a card must make where its one possible partner is free with it.
TEST_F(PyramidTest, TheSearchTriesAFreeKingOrACardsOnlyPairAlone) {
    h.Lay(OrderWith({{DealtAt(24), Card(13, kClubs)}, {23, Card(2, kClubs)}, {24, Card(3, kClubs)}}));
    EXPECT_EQ(ForcedClick(), ClickOn(g.P1(24)));

    // The five at 21 lies over the eights at 15, 10 and 6, so its one partner
    // is the eight at 22.
    const std::vector<std::pair<int, int>> fiveOverEights{
        {DealtAt(21), Card(5, kClubs)},   {DealtAt(22), Card(8, kClubs)}, {DealtAt(15), Card(8, kDiamonds)},
        {DealtAt(10), Card(8, kHearts)},  {23, Card(2, kClubs)},          {24, Card(3, kClubs)}};
    std::vector<std::pair<int, int>> placed = fiveOverEights;
    placed.push_back({DealtAt(6), Card(8, kSpades)});
    h.Lay(OrderWith(placed));
    EXPECT_EQ(ForcedClick(), ClickOn(g.P1(21)));
    // With the last eight at 23 instead the five has two, and nothing is forced.
    placed = fiveOverEights;
    placed.push_back({DealtAt(23), Card(8, kSpades)});
    h.Lay(OrderWith(placed));
    EXPECT_EQ(ForcedClick(), std::nullopt);
}

// A shuffled deal the search wins with double presses in its line: played as
// a player's clicks and double presses through the router, the line wins.
TEST_F(PyramidTest, TheSearchedLineWinsAsThePlayerClicksIt) {
    const std::vector<int> order{20, 37, 36, 41, 44, 2,  1,  12, 14, 11, 27, 50, 46, 52, 31, 45, 6,  40,
                                 49, 8,  4,  42, 28, 32, 16, 43, 30, 47, 5,  9,  39, 15, 34, 29, 38, 7,
                                 3,  51, 21, 13, 23, 25, 33, 24, 48, 26, 18, 17, 35, 10, 22, 19};
    h.Lay(order);
    const SearchResult r = g.Search(SearchLimits{});
    ASSERT_EQ(r.verdict, Verdict::Winnable);
    const auto doubles = std::count_if(r.line.begin(), r.line.end(),
                                       [](const Action& a) { return a.kind == Action::Kind::DblClick; });
    EXPECT_GT(doubles, 0);
    for (std::size_t k = 0; k < r.line.size(); ++k) {
        ASSERT_EQ(h.services.winDialogs, 0) << "won before move " << k;
        ASSERT_TRUE(h.PerformAsPlayer(r.line[k])) << "move " << k << " cannot be made";
    }
    EXPECT_EQ(h.services.winDialogs, 1);
    EXPECT_EQ(h.start.deal.Score, 52);
}

// The search's shortcuts against the search without them, near the lines
// that win deals.
TEST_F(PyramidTest, TheSearchsShortcutsKeepItsVerdictsNearAWin) {
    const testing::NearWinsRecord checked = testing::CheckShortcutsNearWins(h, g, testing::PyramidWinnableDeals(), 30, 100'000);
    EXPECT_EQ(checked.fault, "");
    std::cout << "  " << checked.compared << " compared, " << checked.won << " won\n";
    EXPECT_GT(checked.won, 0);
    EXPECT_GT(checked.compared, checked.won);
}

}  // namespace
}  // namespace corvalen
