// Suits: rows of four dealt forward from the stock; two top cards of one suit
// go together; won at 48 cards, one of each suit left.
#include <gtest/gtest.h>

#include <array>
#include <iostream>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "pairs/frmSuits.h"
#include "support/RowPilesFixture.h"

namespace corvalen {
namespace {

using testing::Card;
using testing::ReverseOrder;
using testing::Showing;
using testing::kClubs;
using testing::kDiamonds;
using testing::kHearts;
using testing::kSpades;

// Row k lays DealtDeck(4k + 1 + p) on pile p.
constexpr int DealPosition(int row, int pile) { return 4 * row + 1 + pile; }

class SuitsTest : public testing::RowPilesTest<frmSuits, testing::games::kSuits, DealPosition> {};

TEST_F(SuitsTest, DealLaysTheFirstFourCardsOfTheOrderForward) {
    ExpectFirstRowBesideTheStock(4, {{0, 4132, 960}, {3, 7732, 960}, {5, 5332, 1320}, {48, 4132, 5280},
                                     {51, 7732, 5280}},
                                 {2572, 960}, "Suits", "Cards Left in Deck:  48");
    for (int p = 0; p < 4; ++p) EXPECT_EQ(At(p).picture, iCard(52 - p)) << "pile " << p;  // DealtDeck(1 + p)
}

TEST_F(SuitsTest, EachRowTakesTheNextFourCardsAndTheThirteenthEmptiesTheStock) {
    const std::vector<int> order = ReverseOrder();
    h.Lay(order);
    for (int row = 1; row <= 12; ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        EXPECT_TRUE(g.Table().Visible(g.pDeck));
        DealRow();
        for (int p = 0; p < 4; ++p)
            EXPECT_EQ(At(4 * row + p).picture, iCard(order[static_cast<std::size_t>(DealPosition(row, p) - 1)]));
        EXPECT_EQ(g.Panel(3), Labelled("Cards Left in Deck: ", 48 - 4 * row));
    }
    EXPECT_EQ(At(51).picture, iCard(order[51]));  // DealtDeck(52) last, on pile 3
    EXPECT_FALSE(g.Table().Visible(g.pDeck));
    EXPECT_EQ(g.Panel(3), "Cards Left in Deck:  0");

    ExpectTheHiddenStockTakesNoClick();
}

// A card on pile 0 is picked, then one on pile 1 is clicked.
struct PairCase {
    const char* name;
    int first, second;
    bool removed;
};
void PrintTo(const PairCase& c, std::ostream* os) { *os << c.name; }

class SuitsPairTest : public SuitsTest, public ::testing::WithParamInterface<PairCase> {};

TEST_P(SuitsPairTest, TwoTopCardsOfOneSuitGoWhateverTheirRanks) {
    const PairCase c = GetParam();
    ExpectPairOfTops(c.first, c.second, c.removed);
}

INSTANTIATE_TEST_SUITE_P(
    Cards, SuitsPairTest,
    ::testing::Values(PairCase{"AceAndKingOfClubs", Card(1, kClubs), Card(13, kClubs), true},
                      PairCase{"TwoAndThreeOfDiamonds", Card(2, kDiamonds), Card(3, kDiamonds), true},
                      PairCase{"SevenAndQueenOfHearts", Card(7, kHearts), Card(12, kHearts), true},
                      PairCase{"JackAndFourOfSpades", Card(11, kSpades), Card(4, kSpades), true},
                      PairCase{"SameRankOtherSuit", Card(5, kClubs), Card(5, kDiamonds), false},
                      PairCase{"AddingUpToThirteenOtherSuit", Card(6, kHearts), Card(7, kSpades), false},
                      PairCase{"NeighbourSuits", Card(9, kSpades), Card(9, kHearts), false}),
    [](const auto& c) { return std::string(c.param.name); });

TEST_F(SuitsTest, ACardOfAnotherSuitLeavesThePickThenOneOfItsSuitTakesIt) {
    // Row 0: clubs 2, hearts 3, clubs 4, spades 5; row 1 over them.
    h.Lay(Rows({{Card(2, kClubs), Card(3, kHearts), Card(4, kClubs), Card(5, kSpades)},
                 {Card(9, kDiamonds), Card(10, kDiamonds), Card(11, kHearts), Card(12, kSpades)}}));
    DealRow();
    Click(4);  // nine of diamonds
    Click(6);  // jack of hearts: nothing happens
    EXPECT_TRUE(h.start.deal.PickActive);
    EXPECT_EQ(h.start.deal.PickIndex, 4);
    EXPECT_EQ(At(4).picture, iGCard(Card(9, kDiamonds)));
    EXPECT_EQ(At(6).picture, iCard(Card(11, kHearts)));
    Click(5);  // ten of diamonds: both go
    EXPECT_FALSE(Shown(4));
    EXPECT_FALSE(Shown(5));
    EXPECT_FALSE(h.start.deal.PickActive);
    EXPECT_EQ(g.Panel(2), "Score:  2");
    // The cards laid before them are the tops now: clubs 2 and hearts 3.
    Click(0);
    EXPECT_EQ(At(0).picture, iGCard(Card(2, kClubs)));
    Click(1);  // hearts: no pair
    Click(2);  // covered by the jack: no pair either
    EXPECT_TRUE(Shown(2));
    EXPECT_EQ(At(0).picture, iGCard(Card(2, kClubs)));
    Click(0);  // cancelled
    EXPECT_EQ(At(0).picture, iCard(Card(2, kClubs)));
    EXPECT_FALSE(h.start.deal.PickActive);
    EXPECT_EQ(g.Panel(2), "Score:  2");
}

TEST_F(SuitsTest, ACoveredCardTakesNoClickWithOrWithoutAPick) {
    // Pile 0: clubs 2 under clubs 9; pile 1: clubs 3 on top, which is picked.
    ExpectTheCoveredCardTakesNoClick(Rows({{Card(2, kClubs), Card(5, kHearts), Card(6, kHearts), Card(7, kHearts)},
                                           {Card(9, kClubs), Card(3, kClubs), Card(8, kHearts), Card(10, kHearts)}}),
                                     5, Card(3, kClubs));
}

TEST_F(SuitsTest, TheStockDropsThePickThenLaysTheRowOverIt) {
    ExpectTheStockDropsThePick(2, 50, 6, 46, "Cards Left in Deck:  44");  // DealtDeck(7) over it
}

TEST_F(SuitsTest, AnEmptiedPileTakesItsNextCardAtRowZeroWithAPlainFace) {
    const std::vector<int> order = Rows({{Card(2, kClubs), Card(3, kClubs), Card(4, kHearts), Card(5, kSpades)}});
    h.Lay(order);
    Click(0);  // the picked card leaves with its grey face
    Click(1);
    ASSERT_EQ(g.Panel(2), "Score:  2");
    DealRow();
    EXPECT_EQ(At(0).picture, iCard(order[4]));  // DealtDeck(5), plain, where the picked card lay
    EXPECT_EQ(At(1).picture, iCard(order[5]));
    EXPECT_FALSE(Shown(4));
    EXPECT_FALSE(Shown(5));
    EXPECT_EQ(At(6).picture, iCard(order[6]));  // the other piles grow
    EXPECT_EQ(At(7).picture, iCard(order[7]));
    EXPECT_EQ(g.Panel(3), "Cards Left in Deck:  44");
}

// Two hearts on piles 0 and 1 in the fourth row leave; the next row refills their places.
TEST_F(SuitsTest, EachRowLiesInFrontOfTheRowsBeforeItAlsoWhereItRefillsAPile) {
    ExpectCardsLaidLaterLieInFront(Rows({{}, {}, {}, {Card(5, kHearts), Card(9, kHearts)}}), 4, {12, 13});
}

TEST_F(SuitsTest, RedealLaysTheSameCardsAndDealsTheSameRows) {
    ExpectRedealDealsTheSameRows(12, "Cards Left in Deck:  48");
}

TEST_F(SuitsTest, DeckBackReachesTheStockEvenWhileItIsHidden) {
    ExpectDeckBackReachesTheHiddenStock(12);
}

TEST_F(SuitsTest, TheSearchsKeyTellsTheSuitsOnEachPileAndTheRowsDealt) {
    h.Lay(Rows({{Card(5, kClubs), Card(8, kClubs), Card(3, kHearts), Card(9, kHearts)},
                {Card(6, kSpades), Card(7, kSpades), Card(2, kHearts), Card(10, kHearts)}}));
    const auto keyAfter = [&](std::pair<int, int> before, std::pair<int, int> after) {
        return KeyAfterAPair(before, after);
    };
    const std::pair<int, int> none{-1, -1};
    // Piles 2 and 3 keep a heart each either way.
    const Key128 key = keyAfter({2, 3}, none);
    EXPECT_EQ(keyAfter(none, {6, 7}), key);
    EXPECT_EQ(keyAfter(none, {7, 6}), key);
    // Piles 0 and 1 keep two spades, or two clubs.
    EXPECT_NE(keyAfter({0, 1}, none), keyAfter(none, {4, 5}));
    keyAfter({2, 3}, none);
    DealRow();
    EXPECT_NE(frmSuits::Key({h.start.deal, g.S()}), key);  // a row more
}

TEST_F(SuitsTest, TheSearchCutsOnlyWhatCannotChangeItsVerdict) {
    // Eight clubs come to pile 0: they never pair with each other, and the
    // five clubs elsewhere cannot take seven of them.
    std::vector<std::vector<int>> rows;
    for (int rank = 1; rank <= 8; ++rank) rows.push_back({Card(rank, kClubs)});
    h.Lay(Rows(rows));
    EXPECT_TRUE(frmSuits::Hopeless({h.start.deal, g.S()}));
    const SearchResult r = g.Search(SearchLimits{});
    EXPECT_EQ(r.verdict, Verdict::NotWinnable);
    EXPECT_EQ(r.nodes, 1u);
    // Seven leave six to pair with the six elsewhere.
    rows.back() = {Card(8, kHearts), Card(8, kClubs)};
    h.Lay(Rows(rows));
    EXPECT_FALSE(frmSuits::Hopeless({h.start.deal, g.S()}));

    const testing::PruningRecord checked = testing::CheckPruning(h.start, g, 16, 100'000);
    EXPECT_EQ(checked.fault, "");
    EXPECT_GE(checked.decided, 12);
    EXPECT_GT(checked.won, 0);
}

std::vector<int> WinningOrder();

// A deal order from the suits of its 13 rows (pile 0 first); each suit's
// cards take its ranks in turn.
std::vector<int> OrderOfSuits(const std::vector<std::array<int, 4>>& rows) {
    std::array<int, 4> rank{};
    std::vector<std::vector<int>> cards;
    for (const std::array<int, 4>& row : rows) {
        cards.emplace_back();
        for (const int suit : row) cards.back().push_back(Card(++rank[suit], suit));
    }
    return testing::OrderOfRows(cards, DealPosition);
}

// Rows 0 to 6 give each pile seven cards of one suit, more than half of it:
// every pair of that suit must take one of them.
std::vector<int> SevenOfASuitOnEachPile(const std::vector<std::array<int, 4>>& rows7To12) {
    std::vector<std::array<int, 4>> rows(7, {kClubs, kDiamonds, kHearts, kSpades});
    rows.insert(rows.end(), rows7To12.begin(), rows7To12.end());
    return OrderOfSuits(rows);
}

struct JamCase {
    const char* name;
    std::vector<int> order;
    bool jammed;
};
void PrintTo(const JamCase& c, std::ostream* os) { *os << c.name; }

class SuitsJamTest : public SuitsTest, public ::testing::WithParamInterface<JamCase> {};

TEST_P(SuitsJamTest, TheLastRowsJamThePilesOrNot) {
    const JamCase& c = GetParam();
    ASSERT_EQ(std::set<int>(c.order.begin(), c.order.end()).size(), 52u);
    h.Lay(c.order);
    const Snapshot<SuitsState> dealt{h.start.deal, g.S()};
    EXPECT_FALSE(frmSuits::Hopeless(dealt));
    EXPECT_EQ(frmSuits::JammedByLastRows(dealt), c.jammed);
    EXPECT_EQ(frmSuits::Lost(dealt), c.jammed);
    // Jammed, the search's first position has no move worth a look.
    if (c.jammed) {
        const SearchResult r = g.Search(SearchLimits{});
        EXPECT_EQ(r.verdict, Verdict::NotWinnable);
        EXPECT_EQ(r.nodes, 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Deals, SuitsJamTest,
    ::testing::Values(
        // The last row, one of each suit, takes nothing: all 48 cards before
        // it must be gone first, and pile 0 holds 7 of the 12 clubs among them.
        JamCase{"LastRowOfEachSuitOverSevenClubs",
                SevenOfASuitOnEachPile(std::vector<std::array<int, 4>>(6, {kDiamonds, kClubs, kSpades, kHearts})),
                true},
        // The last row's only pair, two clubs on piles 2 and 3, takes none of
        // pile 0's seven clubs; after it nothing pairs again.
        JamCase{"LastRowsOnlyPairSparesNoneOfPileZerosClubs",
                SevenOfASuitOnEachPile({{kSpades, kClubs, kDiamonds, kHearts},
                                        {kSpades, kClubs, kDiamonds, kHearts},
                                        {kSpades, kClubs, kDiamonds, kHearts},
                                        {kSpades, kClubs, kDiamonds, kHearts},
                                        {kSpades, kSpades, kDiamonds, kHearts},
                                        {kDiamonds, kHearts, kClubs, kClubs}}),
                true},
        JamCase{"AWinnableDeal", WinningOrder(), false}),
    [](const auto& c) { return std::string(c.param.name); });

// The lost-position tests against the search without any shortcut, from
// positions late in shuffled deals (rows 10 to 12 dealt), where the tests
// fire and both searches finish: a position called lost is never won.
TEST_F(SuitsTest, NoPositionCalledLostIsWon) {
    GameRules<SuitsState> plain = g.GameRulesOf();
    plain.Promise = {};
    plain.Prune = {};
    plain.Key = {};
    std::mt19937 rng(20);
    int lost = 0, jammed = 0, won = 0, compared = 0;
    for (int d = 0; d < 1000 && compared < 400; ++d) {
        h.start.RunCommand(Command::GameDeal);
        Snapshot<SuitsState> at{h.start.deal, g.S()};
        const int rows = 10 + static_cast<int>(rng() % 3);
        // Random play, the pairs mostly before the stock.
        while (at.s.RowsDealt < rows) {
            ActionList moves;
            frmSuits::Actions(at.deal, at.s, moves);
            Position<SuitsState> p(at);
            frmSuits::Act(p, moves[static_cast<int>(rng() % static_cast<std::uint32_t>(moves.Size()))]);
            if (at.deal.PickActive) {
                ActionList second;
                frmSuits::Actions(at.deal, at.s, second);
                frmSuits::Act(p, second[static_cast<int>(rng() % static_cast<std::uint32_t>(second.Size()))]);
            }
        }
        at.deal.PickActive = false;
        const SearchResult without = SearchDeal(plain, at, SearchLimits{300'000});
        if (without.verdict == Verdict::Undecided) continue;
        ++compared;
        const bool cut = frmSuits::Lost(at);
        if (cut) ++lost;
        if (frmSuits::JammedByLastRows(at)) ++jammed;
        if (without.verdict == Verdict::Winnable) {
            ++won;
            EXPECT_FALSE(cut) << "deal " << d << ": a position won without shortcuts is called lost";
        }
        EXPECT_EQ(SearchDeal(g.GameRulesOf(), at, SearchLimits{}).verdict, without.verdict) << "deal " << d;
    }
    EXPECT_GE(compared, 300);
    EXPECT_GT(won, 0);
    EXPECT_GT(jammed, 0);
    std::cout << "  " << compared << " positions, " << won << " won, " << lost << " called lost (" << jammed
              << " jammed)\n";
}

// Rows 0 to 11 each hold two pairs of one suit (clubs and diamonds in rows 0
// to 5, hearts and spades in rows 6 to 11); row 12 the four aces.
std::vector<int> WinningOrder() {
    std::vector<std::vector<int>> rows;
    for (int k = 0; k < 12; ++k) {
        const int low = k < 6 ? kClubs : kHearts, high = k < 6 ? kDiamonds : kSpades;
        const int rank = 2 + 2 * (k % 6);
        rows.push_back({Card(rank, low), Card(rank + 1, low), Card(rank, high), Card(rank + 1, high)});
    }
    rows.push_back({Card(1, kClubs), Card(1, kDiamonds), Card(1, kHearts), Card(1, kSpades)});
    return testing::OrderOfRows(rows, DealPosition);
}

TEST_F(SuitsTest, TheFortyEighthCardWinsWithTheLastRowStillInTheStock) {
    const std::vector<int> order = WinningOrder();
    ASSERT_EQ(std::set<int>(order.begin(), order.end()).size(), 52u);
    h.Lay(order);
    const std::vector<std::string> dealt = Showing(g.Table());
    const std::int32_t wins = h.start.TotalWins;
    bool wonDuringDialog = true;
    std::string scoreDuringDialog, stockDuringDialog;
    bool stockShownDuringDialog = false;
    h.services.onWinDialog = [&] {
        wonDuringDialog = h.start.deal.GameWon;
        scoreDuringDialog = g.Panel(2);
        stockDuringDialog = g.Panel(3);
        stockShownDuringDialog = g.Table().Visible(g.pDeck);
    };

    for (int row = 0; row < 12; ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        if (row > 0) DealRow();
        Click(0);
        Click(1);
        Click(3);
        Click(2);
        EXPECT_EQ(h.services.winDialogs, row < 11 ? 0 : 1);
    }
    EXPECT_EQ(h.services.calls.back(), "WinDialog:Suits");
    EXPECT_FALSE(wonDuringDialog);
    EXPECT_TRUE(h.start.deal.GameWon);
    EXPECT_EQ(scoreDuringDialog, "Score:  48");
    EXPECT_EQ(stockDuringDialog, "Cards Left in Deck:  4");
    EXPECT_TRUE(stockShownDuringDialog);
    EXPECT_FALSE(h.start.deal.PickActive);

    // Play goes on: the stock deals the four aces, which are picked and
    // cancelled but pair with nothing; nothing more is announced.
    DealRow();
    for (int p = 0; p < 4; ++p) EXPECT_EQ(At(p).picture, iCard(Card(1, p))) << "pile " << p;
    EXPECT_FALSE(g.Table().Visible(g.pDeck));
    EXPECT_EQ(g.Panel(3), "Cards Left in Deck:  0");
    Click(0);
    EXPECT_EQ(At(0).picture, iGCard(Card(1, kClubs)));
    Click(1);
    Click(2);
    Click(3);
    EXPECT_EQ(At(0).picture, iGCard(Card(1, kClubs)));
    Click(0);
    EXPECT_EQ(At(0).picture, iCard(Card(1, kClubs)));
    h.ClickAllOver();
    for (int p = 0; p < 4; ++p) EXPECT_TRUE(Shown(p)) << "pile " << p;
    EXPECT_EQ(g.Panel(2), "Score:  48");
    EXPECT_EQ(h.services.winDialogs, 1);
    EXPECT_TRUE(h.start.deal.GameWon);

    h.start.RunCommand(Command::GameRedeal);
    EXPECT_EQ(h.start.TotalWins, wins + 1);
    EXPECT_EQ(h.start.HighScore, 48);
    EXPECT_EQ(Showing(g.Table()), dealt);
}

}  // namespace
}  // namespace corvalen
