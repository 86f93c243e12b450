// Aces Square: pairs of one suit in a row or column leave the square, the
// stock refills it, Consolidate closes the gaps once the stock is empty.
#include <gtest/gtest.h>

#include <array>
#include <numeric>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "pairs/frmAces.h"
#include "support/AcesDeals.h"
#include "support/GridPlay.h"

namespace corvalen {
namespace {

using testing::Card;
using testing::Harness;
using testing::OrderWith;
using testing::Snapshot;
using testing::AcesOrder;
using testing::StockOfPairs;
using testing::kSquare;
using testing::kClosingPairs;

constexpr int kAces = testing::games::kAcesSquare;
using testing::kClubs;
using testing::kDiamonds;
using testing::kHearts;
using testing::kSpades;

// Deal position (1-based) of square position i.
constexpr int At(int i) { return 52 - i; }

class AcesTest : public ::testing::Test {
protected:
    Harness h;
    frmAces& g = h.Open<frmAces>(kAces);

    bool ConsolidateEnabled() const { return g.GameCommandEnabled(frmAces::kConsolidate); }
    void Consolidate() { g.RunGameCommand(frmAces::kConsolidate); }
    Picture PictureAt(int i) const { return g.Table()[g.P1(i)].picture; }
    bool Shown(int i) const { return g.Table().Visible(g.P1(i)); }
    void Pair(int first, int second) {
        ASSERT_TRUE(h.ClickAsPlayer(g.P1(first)));
        ASSERT_TRUE(h.ClickAsPlayer(g.P1(second)));
    }
    // Takes the 18 pairs that use up the stock, all at positions 0 and 4.
    void PlayOutTheStock() {
        for (int j = 0; j < 18; ++j) Pair(0, 4);
        ASSERT_EQ(h.start.deal.StockCount, 0);
        ASSERT_EQ(h.start.deal.Score, 36);
    }
};

TEST_F(AcesTest, DealFillsTheSquareFromTheEndOfTheOrder) {
    std::vector<int> order(52);
    std::iota(order.rbegin(), order.rend(), 1);  // DealtDeck(n) = 53 - n
    h.Lay(order);
    const CardTable& t = g.Table();
    for (int i = 0; i < 16; ++i) {
        SCOPED_TRACE("P1(" + std::to_string(i) + ")");
        const CardControl& c = t[g.P1(i)];
        EXPECT_EQ(c.picture, iCard(i + 1));  // DealtDeck(52 - i)
        EXPECT_TRUE(c.visible);
        EXPECT_FALSE(c.border);
    }
    // A few places as the square gives them; position 0 stands 8 twips further left.
    testing::ExpectPlaces(g, g.P1,
                          {{0, 3352, 840}, {1, 4560, 840}, {3, 6960, 840}, {4, 3360, 2400}, {15, 6960, 5520}});
    testing::ExpectFreshDeal(h, g, "Aces Square", 36, "Cards Left in Deck: 36");
    testing::ExpectConsolidateCommand(g, frmAces::kConsolidate, 1920, 840);
    EXPECT_FALSE(ConsolidateEnabled());
}

// A five of hearts at `first`, a nine at `second`, picked in that order.
struct PairCase {
    const char* name;
    int first;
    int second;
    bool sameSuit;
    bool removed;
};
void PrintTo(const PairCase& p, std::ostream* os) { *os << p.name; }

class AcesPairTest : public AcesTest, public ::testing::WithParamInterface<PairCase> {};

TEST_P(AcesPairTest, SameSuitInOneRowOrColumnAtAnyDistanceIsRemovedAndRefilled) {
    const PairCase p = GetParam();
    const int a = Card(5, kHearts);
    const int b = Card(9, p.sameSuit ? kHearts : kSpades);
    const std::vector<int> order = OrderWith({{At(p.first), a}, {At(p.second), b}});
    h.Lay(order);
    Pair(p.first, p.second);

    if (p.removed) {
        // The clicked place takes DealtDeck(36), the first card's place DealtDeck(35).
        EXPECT_EQ(PictureAt(p.second), iCard(order[35]));
        EXPECT_EQ(PictureAt(p.first), iCard(order[34]));
        EXPECT_TRUE(Shown(p.first));
        EXPECT_TRUE(Shown(p.second));
        EXPECT_FALSE(h.start.deal.PickActive);
        EXPECT_EQ(h.start.deal.Score, 2);
        EXPECT_EQ(g.Panel(2), "Score:  2");
        EXPECT_EQ(g.Panel(3), "Cards Left in Deck: 34");
    } else {
        EXPECT_EQ(PictureAt(p.first), iGCard(a));  // still picked
        EXPECT_EQ(PictureAt(p.second), iCard(b));
        EXPECT_TRUE(h.start.deal.PickActive);
        EXPECT_EQ(h.start.deal.Score, 0);
        EXPECT_EQ(g.Panel(2), "Score:  0");
        EXPECT_EQ(g.Panel(3), "Cards Left in Deck: 36");
    }
    EXPECT_FALSE(ConsolidateEnabled());
}

INSTANTIATE_TEST_SUITE_P(Places, AcesPairTest,
                         ::testing::Values(PairCase{"EndsOfARow", 0, 3, true, true},
                                           PairCase{"EndsOfAColumn", 0, 12, true, true},
                                           PairCase{"UpAColumn", 15, 3, true, true},
                                           PairCase{"LeftAlongARow", 6, 4, true, true},
                                           PairCase{"Neighbours", 9, 10, true, true},
                                           PairCase{"Diagonal", 0, 5, true, false},
                                           PairCase{"OtherRowAndColumn", 9, 6, true, false},
                                           PairCase{"OtherSuitInARow", 0, 3, false, false},
                                           PairCase{"OtherSuitInAColumn", 1, 13, false, false}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_F(AcesTest, AcesCannotBePickedNorTakenAndAPickLastsUntilItIsUsed) {
    // Row 0: five of hearts, ace of hearts, nine of spades, nine of hearts.
    const std::vector<int> order = OrderWith({{At(0), Card(5, kHearts)},
                                              {At(1), Card(1, kHearts)},
                                              {At(2), Card(9, kSpades)},
                                              {At(3), Card(9, kHearts)}});
    h.Lay(order);

    Pair(1, 0);  // the ace takes no pick, so the five is picked
    EXPECT_EQ(PictureAt(1), iCard(Card(1, kHearts)));
    EXPECT_EQ(PictureAt(0), iGCard(Card(5, kHearts)));

    ASSERT_TRUE(h.ClickAsPlayer(g.P1(1)));  // an ace of the same suit in the row
    ASSERT_TRUE(h.ClickAsPlayer(g.P1(2)));  // a nine of another suit in the row
    EXPECT_EQ(PictureAt(0), iGCard(Card(5, kHearts)));
    EXPECT_EQ(PictureAt(1), iCard(Card(1, kHearts)));
    EXPECT_EQ(PictureAt(2), iCard(Card(9, kSpades)));
    EXPECT_EQ(h.start.deal.Score, 0);

    ASSERT_TRUE(h.ClickAsPlayer(g.P1(0)));  // the picked card again: no pick
    EXPECT_EQ(PictureAt(0), iCard(Card(5, kHearts)));
    EXPECT_FALSE(h.start.deal.PickActive);
    ASSERT_TRUE(h.ClickAsPlayer(g.P1(3)));  // so the nine is picked, not paired
    EXPECT_EQ(PictureAt(3), iGCard(Card(9, kHearts)));
    EXPECT_EQ(h.start.deal.Score, 0);

    ASSERT_TRUE(h.ClickAsPlayer(g.P1(0)));  // the five completes the pair
    EXPECT_EQ(h.start.deal.Score, 2);
    EXPECT_EQ(PictureAt(0), iCard(order[35]));  // the clicked place first
    EXPECT_EQ(PictureAt(3), iCard(order[34]));
}

TEST_F(AcesTest, StockRefillsEveryPairUntilTheLastTwoCardsEnableConsolidate) {
    const std::vector<int> stock = StockOfPairs();
    h.Lay(AcesOrder(kSquare, stock));

    // Disabled, the command does nothing, not even drop the pick.
    ASSERT_TRUE(h.ClickAsPlayer(g.P1(1)));
    Consolidate();
    EXPECT_EQ(PictureAt(1), iGCard(Card(2, kClubs)));
    ASSERT_TRUE(h.ClickAsPlayer(g.P1(1)));

    for (int j = 0; j < 18; ++j) {
        SCOPED_TRACE("pair " + std::to_string(j));
        EXPECT_FALSE(ConsolidateEnabled());
        Pair(0, 4);
        EXPECT_EQ(PictureAt(4), iCard(stock[static_cast<std::size_t>(2 * j)]));
        EXPECT_EQ(PictureAt(0), iCard(stock[static_cast<std::size_t>(2 * j + 1)]));
        EXPECT_TRUE(Shown(0));
        EXPECT_TRUE(Shown(4));
        EXPECT_EQ(h.start.deal.Score, 2 * (j + 1));
        EXPECT_EQ(h.start.deal.StockCount, 34 - 2 * j);
        if (j == 0) {
            EXPECT_EQ(g.Panel(3), "Cards Left in Deck: 34");
        }
        if (j == 13) {
            EXPECT_EQ(g.Panel(2), "Score:  28");
            EXPECT_EQ(g.Panel(3), "Cards Left in Deck: 8");
        }
    }
    EXPECT_TRUE(ConsolidateEnabled());
    EXPECT_EQ(g.Panel(2), "Score:  36");
    EXPECT_EQ(g.Panel(3), "Cards Left in Deck: 0");
    EXPECT_EQ(h.services.winDialogs, 0);

    // From now on a pair leaves its places empty.
    Pair(1, 2);
    EXPECT_FALSE(Shown(1));
    EXPECT_FALSE(Shown(2));
    EXPECT_EQ(h.start.deal.Score, 38);
    EXPECT_EQ(g.Panel(3), "Cards Left in Deck: 0");
}

TEST_F(AcesTest, ConsolidateDropsThePickThenMovesCardsUpIntoTheLowestGaps) {
    h.Lay(AcesOrder(kSquare, StockOfPairs()));
    PlayOutTheStock();
    const std::vector<std::string> full = Snapshot(g.Table());

    // A full square: only the pick goes.
    ASSERT_TRUE(h.ClickAsPlayer(g.P1(1)));
    Consolidate();
    EXPECT_EQ(Snapshot(g.Table()), full);
    EXPECT_FALSE(h.start.deal.PickActive);
    ASSERT_TRUE(h.ClickAsPlayer(g.P1(2)));  // picks the three, no pair with the two
    EXPECT_EQ(PictureAt(2), iGCard(Card(3, kClubs)));
    ASSERT_TRUE(h.ClickAsPlayer(g.P1(2)));

    std::array<Picture, 16> before{};
    for (int i = 0; i < 16; ++i) before[static_cast<std::size_t>(i)] = PictureAt(i);
    Pair(1, 2);
    Consolidate();
    EXPECT_EQ(PictureAt(0), before[0]);
    for (int i = 1; i <= 13; ++i) {
        SCOPED_TRACE("P1(" + std::to_string(i) + ")");
        EXPECT_TRUE(Shown(i));
        EXPECT_EQ(PictureAt(i), before[static_cast<std::size_t>(i + 2)]);
    }
    EXPECT_FALSE(Shown(14));
    EXPECT_FALSE(Shown(15));
    EXPECT_EQ(h.start.deal.Score, 38);
    EXPECT_EQ(g.Panel(2), "Score:  38");
    EXPECT_EQ(g.Panel(3), "Cards Left in Deck: 0");

    // Once the gaps are closed, consolidating again moves nothing.
    const std::vector<std::string> closed = Snapshot(g.Table());
    Consolidate();
    EXPECT_EQ(Snapshot(g.Table()), closed);
}

TEST_F(AcesTest, TwentyFourthPairWinsWithTheFourAcesLeft) {
    const std::vector<int> order = AcesOrder(kSquare, StockOfPairs());
    h.Lay(order);
    const std::vector<std::string> dealt = Snapshot(g.Table());
    bool wonFlagDuringDialog = true;
    std::string scoreDuringDialog;
    h.services.onWinDialog = [&] {
        wonFlagDuringDialog = h.start.deal.GameWon;
        scoreDuringDialog = g.Panel(2);
    };

    PlayOutTheStock();
    Pair(1, 2);
    Consolidate();
    // After the moves up: spades queen and king at 0 and 2, clubs four and
    // five at 1 and 3, six and seven at 4 and 5, eight and nine at 6 and 7,
    // ten and jack at 8 and 9.
    for (std::size_t k = 0; k + 1 < kClosingPairs.size(); ++k) Pair(kClosingPairs[k].first, kClosingPairs[k].second);
    EXPECT_EQ(h.start.deal.Score, 46);
    EXPECT_EQ(h.services.winDialogs, 0);
    Pair(kClosingPairs.back().first, kClosingPairs.back().second);

    EXPECT_EQ(h.start.deal.Score, 48);
    EXPECT_EQ(h.services.winDialogs, 1);
    EXPECT_EQ(h.services.calls.back(), "WinDialog:Aces Square");
    EXPECT_EQ(h.services.sounds, std::vector<std::string>{"SPACE.WAV"});
    EXPECT_FALSE(wonFlagDuringDialog);
    EXPECT_TRUE(h.start.deal.GameWon);
    EXPECT_EQ(scoreDuringDialog, "Score:  48");
    std::vector<Picture> left;
    for (int i = 0; i < 16; ++i)
        if (Shown(i)) left.push_back(PictureAt(i));
    EXPECT_EQ(left, (std::vector<Picture>{iCard(Card(1, kClubs)), iCard(Card(1, kDiamonds)),
                                          iCard(Card(1, kHearts)), iCard(Card(1, kSpades))}));

    const std::vector<std::string> won = Snapshot(g.Table());
    h.ClickAllOver();
    EXPECT_EQ(Snapshot(g.Table()), won);
    EXPECT_EQ(h.services.winDialogs, 1);
    EXPECT_EQ(h.start.deal.Score, 48);

    // Redeal lays out the same square with a full stock.
    h.start.RunCommand(Command::GameRedeal);
    EXPECT_EQ(Snapshot(g.Table()), dealt);
    EXPECT_EQ(h.start.deal.StockCount, 36);
    EXPECT_FALSE(ConsolidateEnabled());
    EXPECT_EQ(g.Panel(2), "Score:  0");
    EXPECT_EQ(g.Panel(3), "Cards Left in Deck: 36");
    Pair(0, 4);
    EXPECT_EQ(PictureAt(4), iCard(order[35]));
}


// The search's shortcuts, on squares with the stock empty: "h" a heart (and
// so on), "A" an ace, "." a gap, in reading order.
corvalen::Snapshot<AcesState> Square(const std::string& places, int stock = 0) {
    corvalen::Snapshot<AcesState> at;
    std::array<int, 4> rank{1, 1, 1, 1};
    int aces = 0, cards = 0;
    for (int i = 0; i < 16; ++i) {
        const char c = places[static_cast<std::size_t>(i)];
        const std::string suits = "cdhs";
        int card = 0;
        if (c == 'A') card = Card(1, aces++);
        if (suits.find(c) != std::string::npos) {
            const int suit = static_cast<int>(suits.find(c));
            card = Card(++rank[static_cast<std::size_t>(suit)], suit);
        }
        at.s.PositionCard[static_cast<std::size_t>(i)] = static_cast<CardNumber>(card);
        cards += card != 0 ? 1 : 0;
    }
    // The stock, if any, from the cards not on the square.
    testing::StockFromTheRest(at, stock, cards);
    return at;
}

struct ClearCase {
    const char* name;
    const char* square;
    bool cannot;
};
void PrintTo(const ClearCase& c, std::ostream* os) { *os << c.name; }

class AcesClearTest : public AcesTest, public ::testing::WithParamInterface<ClearCase> {};

TEST_P(AcesClearTest, WithTheStockEmptyTheSquareClearsOrNever) {
    const ClearCase& c = GetParam();
    const corvalen::Snapshot<AcesState> at = Square(c.square);
    EXPECT_EQ(frmAces::CannotClear(at), c.cannot);
    const SearchResult r = SearchDeal(testing::WithoutShortcuts(g.GameRulesOf()), at, SearchLimits{});
    EXPECT_EQ(r.verdict, c.cannot ? Verdict::NotWinnable : Verdict::Winnable);
}

INSTANTIATE_TEST_SUITE_P(
    Squares, AcesClearTest,
    ::testing::Values(
        // Nothing before the first heart can go, so it stays at 0 for good,
        // and the other stays at 5: never in its row or column.
        ClearCase{"TwoHeartsNeverInLine", "hAAAAh..........", true},
        ClearCase{"TwoHeartsInAColumn", "hAAAhA..........", false},
        // The gap closes and brings the second heart under the first.
        ClearCase{"ConsolidateBringsThemInLine", "h.AAAhA.........", false},
        // Either pair first, and Consolidate, keeps the other in line.
        ClearCase{"TwoPairsInTurn", "hsAAhsAA........", false},
        // The hearts come in line only once the spades have gone and the
        // gaps closed.
        ClearCase{"APairAndConsolidateBringTheNextInLine", "sAhAsAAh........", false},
        ClearCase{"ASuitLeftOutOfLine", "scAAAAcs........", true}),
    [](const auto& c) { return std::string(c.param.name); });

// On squares reached by random play once the stock is empty, the test that
// says a square never clears agrees with the search without shortcuts.
TEST_F(AcesTest, TheSquareThatNeverClearsIsExactlyTheOneTheSearchLoses) {
    const GameRules<AcesState> plain = testing::WithoutShortcuts(g.GameRulesOf());
    std::mt19937 rng(11);
    int compared = 0, lost = 0;
    for (int d = 0; d < 300 && compared < 200; ++d) {
        h.start.RunCommand(Command::GameDeal);
        corvalen::Snapshot<AcesState> at{h.start.deal, g.S()};
        // Random pairs (and, once the stock is empty, Consolidate) until a
        // few moves after the stock ran out.
        int after = static_cast<int>(rng() % 4);
        testing::PlayAtRandom(plain, at, rng, [&](const corvalen::Snapshot<AcesState>& s) {
            return s.deal.StockCount > 0 || after-- > 0;
        });
        if (at.deal.StockCount != 0 || at.deal.GameWon) continue;
        const SearchResult r = SearchDeal(plain, at, SearchLimits{2'000'000});
        ASSERT_NE(r.verdict, Verdict::Undecided) << "deal " << d;
        EXPECT_EQ(frmAces::CannotClear(at), r.verdict == Verdict::NotWinnable) << "deal " << d;
        ++compared;
        lost += r.verdict == Verdict::NotWinnable ? 1 : 0;
    }
    EXPECT_GE(compared, 150);
    EXPECT_GT(lost, 0);
    EXPECT_LT(lost, compared);
}

TEST_F(AcesTest, TheKeyTellsWhatEachPlaceHoldsAndOnlyWhichCardsShareASuit) {
    const Key128 square = frmAces::Key(Square("hsAAhsAA........"));
    EXPECT_EQ(frmAces::Key(Square("dcAAdcAA........")), square);  // with the stock empty, suits are only alike or not
    EXPECT_NE(frmAces::Key(Square("hhAAssAA........")), square);
    EXPECT_NE(frmAces::Key(Square("hs.AhsAA.......A")), square);  // an ace in another place
    EXPECT_NE(frmAces::Key(Square("hsAAhsAA........", 2)), frmAces::Key(Square("dcAAdcAA........", 2)));
    EXPECT_NE(frmAces::Key(Square("hsAAhsAA........", 2)), square);
    // Two cards of one suit and rank or not: the same.
    corvalen::Snapshot<AcesState> other = Square("hsAAhsAA........", 2);
    std::swap(other.s.PositionCard[0], other.s.PositionCard[4]);
    EXPECT_EQ(frmAces::Key(other), frmAces::Key(Square("hsAAhsAA........", 2)));
}

}  // namespace
}  // namespace corvalen
