// Monte Carlo: two cards of one rank that touch go, leaving gaps; Consolidate
// closes the gaps in reading order and refills the free places from the stock.
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "pairs/frmMonte.h"
#include "support/GridPlay.h"

namespace corvalen {
namespace {

using testing::At;
using testing::Card;
using testing::GridOrder;
using testing::OrderWith;
using testing::Snapshot;
using testing::kClubs;
using testing::kDiamonds;
using testing::kHearts;
using testing::kSpades;

class MonteTest : public testing::GridPlayTest<frmMonte, testing::games::kMonteCarlo> {
protected:
    void Consolidate() { ASSERT_TRUE(h.PerformAsPlayer(CommandOf(frmMonte::kConsolidate))); }
    std::array<Picture, 25> Pictures() const {
        std::array<Picture, 25> p{};
        for (int i = 0; i < 25; ++i) p[static_cast<std::size_t>(i)] = PictureAt(i);
        return p;
    }
};

TEST_F(MonteTest, DealLaysFiveRowsOfFiveWithTheirOwnPlaces) {
    ASSERT_NO_FATAL_FAILURE(LayReverseOrder(25));
    const CardTable& t = g.Table();
    // Position 0 stands 8 twips left of its column, the last row 4 twips right.
    const std::array<std::array<int, 5>, 5> lefts{{{2748, 3956, 5156, 6356, 7556},
                                                   {2756, 3956, 5156, 6356, 7556},
                                                   {2756, 3956, 5156, 6356, 7556},
                                                   {2756, 3956, 5156, 6356, 7556},
                                                   {2760, 3960, 5160, 6360, 7560}}};
    const std::array<int, 5> tops{420, 1920, 3420, 4920, 6420};
    for (int i = 0; i < 25; ++i) {
        SCOPED_TRACE("P1(" + std::to_string(i) + ")");
        EXPECT_EQ(t[g.P1(i)].left, lefts[static_cast<std::size_t>(i / 5)][static_cast<std::size_t>(i % 5)]);
        EXPECT_EQ(t[g.P1(i)].top, tops[static_cast<std::size_t>(i / 5)]);
    }
    // The window is taller: the status bar starts where the last row ends.
    EXPECT_EQ(g.ClientHeight(), 8235);
    EXPECT_EQ(g.ClientHeight() - Game::kStatusBarHeight, t[g.P1(24)].top + t[g.P1(24)].height);
    testing::ExpectFreshDeal(h, g, "Monte Carlo", 27, "Cards Left in Deck:  27");
    testing::ExpectConsolidateCommand(g, frmMonte::kConsolidate, 1200, 960);
    EXPECT_TRUE(g.GameCommandEnabled(frmMonte::kConsolidate));
}

// Two cards of one rank at two places, the first picked.
struct PlaceCase {
    int first;
    int second;
    bool neighbours;
};
void PrintTo(const PlaceCase& p, std::ostream* os) {
    *os << p.first << " and " << p.second << (p.neighbours ? " touch" : " do not touch");
}

class MontePlaceTest : public MonteTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(MontePlaceTest, NeighboursByRowAndColumnPairAndLeaveTheirPlacesEmpty) {
    const PlaceCase p = GetParam();
    const int a = Card(7, kClubs), b = Card(7, kHearts);
    h.Lay(OrderWith({{At(p.first), a}, {At(p.second), b}}));
    Pair(p.first, p.second);
    if (p.neighbours) {
        EXPECT_FALSE(Shown(p.first));
        EXPECT_FALSE(Shown(p.second));
        EXPECT_FALSE(Deal().PickActive);
        EXPECT_EQ(g.Panel(2), "Score:  2");
        EXPECT_EQ(g.Panel(3), "Cards Left in Deck:  27");  // nothing refilled yet
    } else {
        EXPECT_EQ(PictureAt(p.first), iGCard(a));  // still picked
        EXPECT_EQ(PictureAt(p.second), iCard(b));
        EXPECT_TRUE(Deal().PickActive);
        EXPECT_EQ(g.Panel(2), "Score:  0");
        ClickAt(p.first);  // the picked card again: the pick goes
        EXPECT_EQ(PictureAt(p.first), iCard(a));
        EXPECT_FALSE(Deal().PickActive);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Places, MontePlaceTest,
    ::testing::Values(PlaceCase{0, 1, true}, PlaceCase{0, 5, true}, PlaceCase{0, 6, true}, PlaceCase{4, 8, true},
                      PlaceCase{4, 9, true}, PlaceCase{23, 19, true}, PlaceCase{12, 6, true}, PlaceCase{12, 7, true},
                      PlaceCase{12, 8, true}, PlaceCase{12, 11, true}, PlaceCase{12, 13, true},
                      PlaceCase{12, 16, true}, PlaceCase{12, 17, true}, PlaceCase{12, 18, true},
                      PlaceCase{0, 2, false}, PlaceCase{4, 5, false}, PlaceCase{5, 9, false}, PlaceCase{9, 10, false},
                      PlaceCase{9, 15, false}, PlaceCase{14, 20, false}, PlaceCase{20, 24, false},
                      PlaceCase{12, 2, false}, PlaceCase{12, 22, false}),
    [](const auto& c) { return "P" + std::to_string(c.param.first) + "And" + std::to_string(c.param.second); });

TEST_F(MonteTest, KingsPairWithKingsAndANeighbourOfAnotherRankDoesNothing) {
    const int king = Card(13, kSpades), otherKing = Card(13, kDiamonds), six = Card(6, kClubs);
    h.Lay(OrderWith({{At(12), king}, {At(13), six}, {At(18), otherKing}}));
    Pair(12, 13);  // a king picked like any card; a six beside it does not pair
    EXPECT_EQ(PictureAt(12), iGCard(king));
    EXPECT_EQ(PictureAt(13), iCard(six));
    ClickAt(18);
    EXPECT_FALSE(Shown(12) || Shown(18));
    EXPECT_EQ(g.Panel(2), "Score:  2");
}

TEST_F(MonteTest, ConsolidateClosesTheGapsInReadingOrderAndRefillsFromTheStock) {
    const std::vector<int> order = OrderWith({{At(1), Card(5, kClubs)}, {At(7), Card(5, kHearts)}});
    h.Lay(order);
    const std::array<Picture, 25> before = Pictures();

    // A full grid: Consolidate only drops the pick.
    const std::vector<std::string> full = Snapshot(g.Table());
    ClickAt(3);
    Consolidate();
    EXPECT_FALSE(Deal().PickActive);
    EXPECT_EQ(Snapshot(g.Table()), full);
    EXPECT_EQ(Deal().StockCount, 27);
    EXPECT_EQ(g.Panel(3), "Cards Left in Deck:  27");

    Pair(1, 7);
    ClickAt(10);  // a pick on a card that moves: no grey face is carried along
    Consolidate();
    EXPECT_FALSE(Deal().PickActive);
    EXPECT_EQ(PictureAt(0), before[0]);
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(PictureAt(i), before[static_cast<std::size_t>(i + 1)]) << "P1(" << i << ")";
    for (int i = 6; i <= 22; ++i) EXPECT_EQ(PictureAt(i), before[static_cast<std::size_t>(i + 2)]) << "P1(" << i << ")";
    EXPECT_EQ(PictureAt(23), iCard(order[26]));  // DealtDeck(27)
    EXPECT_EQ(PictureAt(24), iCard(order[25]));  // DealtDeck(26)
    for (int i = 0; i < 25; ++i) EXPECT_TRUE(Shown(i)) << "P1(" << i << ")";
    EXPECT_EQ(g.Panel(2), "Score:  2");
    EXPECT_EQ(g.Panel(3), "Cards Left in Deck:  25");
    EXPECT_TRUE(g.GameCommandEnabled(frmMonte::kConsolidate));

    // Full again: nothing moves, nothing is taken.
    const std::vector<std::string> closed = Snapshot(g.Table());
    Consolidate();
    EXPECT_EQ(Snapshot(g.Table()), closed);
    EXPECT_EQ(Deal().StockCount, 25);
}

TEST_F(MonteTest, TheStockRunsOutBeforeTheGapsAndTheLastPairWins) {
    // Pairs of one rank in reading order, the stock continuing the grid: the
    // pair at P1(0) and P1(1) always goes, and each Consolidate brings the
    // next two cards up.
    std::vector<int> sequence;
    for (int r = 1; r <= 13; ++r)
        for (int suit : {kClubs, kDiamonds, kHearts, kSpades}) sequence.push_back(Card(r, suit));
    const std::vector<int> places(sequence.begin(), sequence.begin() + 25);
    const std::vector<int> stock(sequence.begin() + 25, sequence.end());
    h.Lay(GridOrder(places, stock));
    const std::vector<std::string> dealt = Snapshot(g.Table());
    DuringDialog seen;
    WatchWinDialog(seen);

    for (std::size_t k = 1; k <= 13; ++k) {
        Pair(0, 1);
        Consolidate();
        EXPECT_EQ(PictureAt(0), iCard(sequence[2 * k]));
        EXPECT_EQ(PictureAt(24), iCard(sequence[2 * k + 24]));
    }
    EXPECT_EQ(g.Panel(3), "Cards Left in Deck:  1");

    Pair(0, 1);
    Consolidate();  // two gaps, one stock card: the last place stays empty
    EXPECT_EQ(PictureAt(23), iCard(sequence[51]));
    EXPECT_TRUE(Shown(23));
    EXPECT_FALSE(Shown(24));
    EXPECT_EQ(g.Panel(3), "Cards Left in Deck:  0");

    for (int k = 15; k <= 25; ++k) {
        Pair(0, 1);
        Consolidate();  // the stock empty: it only closes the gaps
        EXPECT_TRUE(Shown(51 - 2 * k));
        EXPECT_FALSE(Shown(52 - 2 * k));
    }
    EXPECT_EQ(g.Panel(2), "Score:  50");
    EXPECT_EQ(h.services.winDialogs, 0);
    Pair(0, 1);

    ExpectWonOnce(seen, "WinDialog:Monte Carlo", "Score:  52");
    // Consolidate stays enabled and does nothing on the empty table.
    ExpectWonTableStays([this] { Consolidate(); });
    EXPECT_TRUE(g.GameCommandEnabled(frmMonte::kConsolidate));

    ExpectRedealAsDealt(dealt, "Cards Left in Deck:  27");
    Pair(0, 1);
    Consolidate();
    EXPECT_EQ(PictureAt(23), iCard(sequence[25]));
}


// The search's shortcuts, on grids given in reading order: a rank ("A",
// "2" .. "9", "T", "J", "Q", "K") or "." for a gap; each rank's cards take
// the suits in turn.
corvalen::Snapshot<MonteState> Grid(const std::string& places, int stock = 0) {
    corvalen::Snapshot<MonteState> at;
    const std::string ranks = "A23456789TJQK";
    std::array<int, 14> suit{};
    int cards = 0;
    for (int i = 0; i < 25; ++i) {
        const std::size_t r = ranks.find(places[static_cast<std::size_t>(i)]);
        if (r == std::string::npos) continue;
        const int rank = static_cast<int>(r) + 1;
        at.s.PositionCard[static_cast<std::size_t>(i)] = static_cast<CardNumber>(Card(rank, suit[rank]++));
        ++cards;
    }
    testing::StockFromTheRest(at, stock, cards);
    return at;
}

struct ClearCase {
    const char* name;
    const char* grid;
    bool cannot;
};
void PrintTo(const ClearCase& c, std::ostream* os) { *os << c.name; }

class MonteClearTest : public MonteTest, public ::testing::WithParamInterface<ClearCase> {};

TEST_P(MonteClearTest, WithTheStockEmptyTheGridClearsOrNever) {
    const ClearCase& c = GetParam();
    const corvalen::Snapshot<MonteState> at = Grid(c.grid);
    EXPECT_EQ(frmMonte::CannotClear(at), c.cannot);
    const SearchResult r = SearchDeal(testing::WithoutShortcuts(g.GameRulesOf()), at, SearchLimits{});
    EXPECT_EQ(r.verdict, c.cannot ? Verdict::NotWinnable : Verdict::Winnable);
}

INSTANTIATE_TEST_SUITE_P(
    Grids, MonteClearTest,
    ::testing::Values(ClearCase{"NeighboursAcrossACorner", "5....5...................", false},
                      // Positions 4 and 5 end one row and start the next;
                      // Consolidate brings them to 0 and 1.
                      ClearCase{"TheEndOfARowAndTheStartOfTheNext", "....55...................", false},
                      ClearCase{"NoPairAndNothingToCloseUp", "698755...................", true},
                      // Consolidate brings the second five up to the first.
                      ClearCase{"ConsolidateBringsThemTogether", "5.......5................", false},
                      ClearCase{"CrossedPairsInARow", "5656.....................", true},
                      // The sixes first, then the fives close up.
                      ClearCase{"OnePairThenTheNext", "5665.....................", false},
                      // Both pairs at once: either alone, and Consolidate,
                      // leaves the other apart.
                      ClearCase{"TwoPairsInOneRound", "7.8..7.8.................", false}),
    [](const auto& c) { return std::string(c.param.name); });

// On grids reached by random play until a few cards are left in the stock,
// or none, the test that says a grid never clears agrees with the search
// without shortcuts.
TEST_F(MonteTest, TheGridThatNeverClearsIsExactlyTheOneTheSearchLoses) {
    const GameRules<MonteState> plain = testing::WithoutShortcuts(g.GameRulesOf());
    std::mt19937 rng(12);
    int compared = 0, lost = 0, withStock = 0;
    for (int d = 0; d < 600 && compared < 200; ++d) {
        h.start.RunCommand(Command::GameDeal);
        corvalen::Snapshot<MonteState> at{h.start.deal, g.S()};
        const int stock = static_cast<int>(rng() % 3) * 2;
        int after = static_cast<int>(rng() % 6);
        testing::PlayAtRandom(plain, at, rng, [&](const corvalen::Snapshot<MonteState>& s) {
            return s.deal.StockCount > stock || after-- > 0;
        });
        if (at.deal.GameWon) continue;
        const SearchResult r = SearchDeal(plain, at, SearchLimits{2'000'000});
        if (r.verdict == Verdict::Undecided) continue;
        EXPECT_EQ(frmMonte::CannotClear(at), r.verdict == Verdict::NotWinnable)
            << "deal " << d << ", " << at.deal.StockCount << " in the stock";
        ++compared;
        lost += r.verdict == Verdict::NotWinnable ? 1 : 0;
        withStock += at.deal.StockCount > 0 ? 1 : 0;
    }
    EXPECT_GE(compared, 100);
    EXPECT_GT(lost, 0);
    EXPECT_LT(lost, compared);
    EXPECT_GT(withStock, 20);
}

TEST_F(MonteTest, WithNoPairOnTheGridConsolidateIsTheOnlyMove) {
    ActionList forced;
    EXPECT_TRUE(frmMonte::Forced(Grid("5.6.7.8..................", 2), forced));
    ASSERT_EQ(forced.Size(), 1);
    EXPECT_EQ(forced[0], CommandOf(frmMonte::kConsolidate));
    forced.Clear();
    EXPECT_TRUE(frmMonte::Forced(Grid("6...55..6................", 2), forced));  // 4 and 5 do not touch, nor 0 and 8
    forced.Clear();
    EXPECT_FALSE(frmMonte::Forced(Grid("5.6.7.5..................", 2), forced));  // 0 and 6 touch across a corner
    EXPECT_FALSE(frmMonte::Forced(Grid("5678.....................", 0), forced));   // nothing to close up
    EXPECT_TRUE(forced.Empty());
}

TEST_F(MonteTest, TheKeyTellsTheRankAtEachPlaceAndTheStock) {
    const corvalen::Snapshot<MonteState> grid = Grid("5.6.7.8..................", 2);
    corvalen::Snapshot<MonteState> otherSuits = grid;
    otherSuits.s.PositionCard[0] = static_cast<CardNumber>(Card(5, kSpades));
    EXPECT_EQ(frmMonte::Key(otherSuits), frmMonte::Key(grid));
    EXPECT_NE(frmMonte::Key(Grid(".56.7.8..................", 2)), frmMonte::Key(grid));
    EXPECT_NE(frmMonte::Key(Grid("5.6.7.9..................", 2)), frmMonte::Key(grid));
    EXPECT_NE(frmMonte::Key(Grid("5.6.7.8..................", 0)), frmMonte::Key(grid));
}

}  // namespace
}  // namespace corvalen
