// Five Piles: rows of five from the stock; kings alone, pairs adding up to 13.
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "pairs/frmFive.h"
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

// Row k lays DealtDeck(52 - 5k - p) on pile p (the last row: DealtDeck(2)
// and DealtDeck(1) on piles 0 and 1).
constexpr int DealPosition(int row, int pile) { return 52 - 5 * row - pile; }

class FiveTest : public testing::RowPilesTest<frmFive, testing::games::kFivePiles, DealPosition> {};

TEST_F(FiveTest, DealLaysOneCardOnEachPileBesideTheStock) {
    ExpectFirstRowBesideTheStock(5, {{0, 3120, 1200}, {4, 7920, 1200}, {6, 4320, 1560}, {49, 7920, 4440},
                                     {50, 3120, 4800}, {51, 4320, 4800}},
                                 {1800, 1200}, "Five Piles", "Cards Left in Deck:  47");
    for (int p = 0; p < 5; ++p) EXPECT_EQ(At(p).picture, iCard(1 + p)) << "pile " << p;  // DealtDeck(52 - p)
}

// A card of rank `first` on pile 0 is picked, then one of rank `second` on pile 1 is clicked.
struct PairCase {
    int first, second;
    bool removed;
};
void PrintTo(const PairCase& c, std::ostream* os) {
    *os << c.first << " then " << c.second << (c.removed ? " removed" : " kept");
}

class FivePairTest : public FiveTest, public ::testing::WithParamInterface<PairCase> {};

TEST_P(FivePairTest, TwoTopCardsAddingUpToThirteenGoTogetherWhateverTheirSuits) {
    const PairCase c = GetParam();
    ExpectPairOfTops(Card(c.first, kHearts), Card(c.second, c.first == c.second ? kSpades : kClubs), c.removed);
    EXPECT_EQ(g.Panel(3), "Cards Left in Deck:  47");
}

INSTANTIATE_TEST_SUITE_P(Ranks, FivePairTest,
                         ::testing::Values(PairCase{1, 12, true}, PairCase{12, 1, true}, PairCase{2, 11, true},
                                           PairCase{10, 3, true}, PairCase{4, 9, true}, PairCase{8, 5, true},
                                           PairCase{6, 7, true}, PairCase{7, 7, false}, PairCase{6, 6, false},
                                           PairCase{1, 11, false}, PairCase{12, 2, false},
                                           PairCase{1, 13, false},    // a king finds no partner
                                           PairCase{12, 13, false}),
                         [](const auto& c) {
                             return "Rank" + std::to_string(c.param.first) + "Then" + std::to_string(c.param.second);
                         });

TEST_F(FiveTest, AKingOnTopGoesAloneOnlyWithNothingPicked) {
    // Pile 0: a five under the king of spades; pile 1: an eight on top.
    h.Lay(Rows({{Card(5, kClubs), Card(9, kClubs)}, {Card(13, kSpades), Card(8, kHearts)}}));
    DealRow();

    Click(6);  // the eight is picked
    Click(5);  // the king: no partner, the pick stays
    EXPECT_TRUE(Shown(5));
    EXPECT_EQ(At(6).picture, iGCard(Card(8, kHearts)));
    EXPECT_TRUE(h.start.deal.PickActive);
    EXPECT_EQ(g.Panel(2), "Score:  0");

    Click(6);  // cancelled
    EXPECT_EQ(At(6).picture, iCard(Card(8, kHearts)));
    Click(5);  // now the king goes alone
    EXPECT_FALSE(Shown(5));
    EXPECT_FALSE(h.start.deal.PickActive);
    EXPECT_EQ(g.Panel(2), "Score:  1");

    Click(0);  // the five laid before it is the top now, and pairs with the eight
    EXPECT_EQ(At(0).picture, iGCard(Card(5, kClubs)));
    Click(6);
    EXPECT_FALSE(Shown(0));
    EXPECT_FALSE(Shown(6));
    EXPECT_EQ(g.Panel(2), "Score:  3");
}

TEST_F(FiveTest, ACoveredCardTakesNoClickEvenWhenItWouldPair) {
    // Pile 0: a queen under a four; pile 1: a two under an ace, which is picked.
    ExpectTheCoveredCardTakesNoClick(
        Rows({{Card(12, kClubs), Card(2, kClubs)}, {Card(4, kHearts), Card(1, kDiamonds)}}), 6, Card(1, kDiamonds));
}

TEST_F(FiveTest, TheStockDropsThePickThenLaysTheRowOverIt) {
    ExpectTheStockDropsThePick(0, 1, 5, 6, "Cards Left in Deck:  42");  // DealtDeck(47) over it
}

TEST_F(FiveTest, TheEleventhRowLaysTwoCardsAndTheStockGoes) {
    const std::vector<int> order = ReverseOrder();
    h.Lay(order);
    for (int row = 1; row <= 10; ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        EXPECT_TRUE(g.Table().Visible(g.pDeck));
        DealRow();
        const int cards = row < 10 ? 5 : 2;
        for (int p = 0; p < cards; ++p)
            EXPECT_EQ(At(5 * row + p).picture, iCard(order[static_cast<std::size_t>(DealPosition(row, p) - 1)]));
        EXPECT_EQ(g.Panel(3), Labelled("Cards Left in Deck: ", 47 - 5 * row + (row == 10 ? 3 : 0)));
    }
    EXPECT_EQ(At(50).picture, iCard(order[1]));  // DealtDeck(2) on pile 0
    EXPECT_EQ(At(51).picture, iCard(order[0]));  // DealtDeck(1) on pile 1
    for (int p = 2; p < 5; ++p) EXPECT_TRUE(Shown(45 + p)) << "pile " << p << " keeps ten cards";
    EXPECT_FALSE(g.Table().Visible(g.pDeck));
    EXPECT_EQ(g.Panel(3), "Cards Left in Deck:  0");

    ExpectTheHiddenStockTakesNoClick();
}

TEST_F(FiveTest, ANewCardLandsOnTheFirstEmptyRowOfItsPile) {
    // Row 0: an ace and a queen that pair, then fours; row 1 has a king on pile 2.
    const std::vector<int> order =
        Rows({{Card(1, kClubs), Card(12, kClubs), Card(4, kClubs), Card(4, kDiamonds), Card(4, kHearts)},
              {Card(9, kClubs), Card(9, kDiamonds), Card(13, kClubs), Card(9, kHearts), Card(9, kSpades)}});
    h.Lay(order);
    const auto dealt = [&](int row, int pile) {
        return iCard(order[static_cast<std::size_t>(DealPosition(row, pile) - 1)]);
    };

    Click(0);
    Click(1);  // piles 0 and 1 are empty
    DealRow();
    // Emptied piles take the new row at row 0; the others on top of what they hold.
    EXPECT_EQ(At(0).picture, dealt(1, 0));
    EXPECT_EQ(At(1).picture, dealt(1, 1));
    EXPECT_FALSE(Shown(5));
    EXPECT_FALSE(Shown(6));
    for (int p = 2; p < 5; ++p) EXPECT_EQ(At(5 + p).picture, dealt(1, p)) << "pile " << p;

    Click(7);  // the king leaves pile 2 with its four
    DealRow();
    EXPECT_EQ(At(5).picture, dealt(2, 0));
    EXPECT_EQ(At(6).picture, dealt(2, 1));
    EXPECT_EQ(At(7).picture, dealt(2, 2));  // into the place the king left
    EXPECT_EQ(At(13).picture, dealt(2, 3));
    EXPECT_EQ(At(14).picture, dealt(2, 4));
    EXPECT_FALSE(Shown(12));
    EXPECT_EQ(g.Panel(2), "Score:  3");
    EXPECT_EQ(g.Panel(3), "Cards Left in Deck:  37");
}

// The king laid on pile 0 in the fourth row leaves; the next row refills its place.
TEST_F(FiveTest, EachRowLiesInFrontOfTheRowsBeforeItAlsoWhereItRefillsAPile) {
    ExpectCardsLaidLaterLieInFront(Rows({{}, {}, {}, {Card(13, kSpades)}}), 5, {15});
}

TEST_F(FiveTest, RedealLaysTheSameCardsAndDealsTheSameRows) {
    ExpectRedealDealsTheSameRows(10, "Cards Left in Deck:  47");
}

TEST_F(FiveTest, DeckBackReachesTheStockEvenWhileItIsHidden) {
    ExpectDeckBackReachesTheHiddenStock(10);
}

TEST_F(FiveTest, TheSearchCutsOnlyWhatCannotChangeItsVerdict) {
    // The four aces and a queen all come to pile 0: three queens elsewhere
    // cannot take four aces, whatever is played.
    h.Lay(Rows({{Card(1, kClubs)}, {Card(1, kDiamonds)}, {Card(1, kHearts)}, {Card(1, kSpades)}, {Card(12, kClubs)}}));
    EXPECT_TRUE(frmFive::Hopeless({h.start.deal, g.S()}));
    const SearchResult r = g.Search(SearchLimits{});
    EXPECT_EQ(r.verdict, Verdict::NotWinnable);
    EXPECT_EQ(r.nodes, 1u);
    // With every queen on another pile the aces have their four partners.
    h.Lay(Rows({{Card(1, kClubs), Card(12, kClubs), Card(12, kDiamonds), Card(12, kHearts), Card(12, kSpades)},
                {Card(1, kDiamonds)}, {Card(1, kHearts)}, {Card(1, kSpades)}}));
    EXPECT_FALSE(frmFive::Hopeless({h.start.deal, g.S()}));

    // Forced: a king on top, or the last ace beside the last queen on top.
    ActionList forced;
    h.Lay(Rows({{Card(5, kClubs), Card(13, kSpades), Card(8, kClubs), Card(3, kDiamonds), Card(9, kHearts)}}));
    EXPECT_TRUE(frmFive::Forced({h.start.deal, g.S()}, forced));
    EXPECT_EQ(std::vector<Action>(forced.begin(), forced.end()), std::vector<Action>{ClickOn(g.P1(1))});
    forced.Clear();
    h.Lay(Rows({{Card(5, kClubs), Card(12, kSpades), Card(8, kClubs), Card(3, kDiamonds), Card(9, kHearts)}}));
    EXPECT_FALSE(frmFive::Forced({h.start.deal, g.S()}, forced));  // other fives and eights remain
    EXPECT_TRUE(forced.Empty());
    Snapshot<FiveState> last{h.start.deal, g.S()};
    last.s.DeckLeft = 0;
    last.s.PileHeight = {1, 0, 1, 0, 0};
    last.s.PositionRank[0] = 12;
    last.s.PositionRank[2] = 1;
    EXPECT_TRUE(frmFive::Forced(last, forced));
    EXPECT_EQ(std::vector<Action>(forced.begin(), forced.end()), std::vector<Action>{ClickOn(g.P1(0))});
    forced.Clear();
    last.s.PileHeight[3] = 1;
    last.s.PositionRank[3] = 12;  // a second queen: either may take the ace
    EXPECT_FALSE(frmFive::Forced(last, forced));

    // About one deal in fifteen is won: enough deals to hold some.
    const testing::PruningRecord checked = testing::CheckPruning(h.start, g, 32, 100'000);
    EXPECT_EQ(checked.fault, "");
    EXPECT_GE(checked.decided, 12);
    EXPECT_GT(checked.won, 0);
    EXPECT_GT(checked.lost, 0);
}

// A deal that plays out: four rows of a king and two pairs that clear the
// table; then rows that leave a card which pairs with one laid over it, so
// later rows land on row 1 of a pile and the pile is cleared from the top.
std::vector<std::vector<int>> WinningRows() {
    std::vector<std::vector<int>> rows;
    for (int s = 0; s < 4; ++s) rows.push_back({Card(13, s), Card(1, s), Card(12, s), Card(2, s), Card(11, s)});
    const auto c = [](int rank, int suit) { return Card(rank, suit); };
    rows.push_back({c(3, kClubs), c(10, kClubs), c(4, kClubs), c(9, kClubs), c(5, kClubs)});
    rows.push_back({c(8, kClubs), c(3, kDiamonds), c(10, kDiamonds), c(4, kDiamonds), c(9, kDiamonds)});
    rows.push_back({c(5, kDiamonds), c(8, kDiamonds), c(6, kClubs), c(7, kClubs), c(6, kDiamonds)});
    rows.push_back({c(7, kDiamonds), c(3, kHearts), c(10, kHearts), c(4, kHearts), c(9, kHearts)});
    rows.push_back({c(5, kHearts), c(8, kHearts), c(6, kHearts), c(7, kHearts), c(3, kSpades)});
    rows.push_back({c(10, kSpades), c(4, kSpades), c(9, kSpades), c(5, kSpades), c(8, kSpades)});
    rows.push_back({c(6, kSpades), c(7, kSpades)});
    return rows;
}

// The clicks after each row is dealt: a king alone, or two places of a pair.
const std::vector<std::vector<std::vector<int>>> kWinningClicks = {
    {{0}, {1, 2}, {3, 4}}, {{0}, {1, 2}, {3, 4}}, {{0}, {1, 2}, {3, 4}}, {{0}, {1, 2}, {3, 4}},
    {{0, 1}, {2, 3}},                // the five stays on pile 4
    {{1, 2}, {3, 9}, {0, 4}},        // the nine on it, then the eight with the five
    {{0, 1}, {2, 3}},                // the six stays on pile 4
    {{1, 2}, {3, 9}, {0, 4}},
    {{0, 1}, {2, 3}},                // the three stays on pile 4
    {{1, 2}, {3, 9}, {0, 4}},
    {{0, 1}},
};

TEST_F(FiveTest, TheSearchsKeyTellsTheRanksOnEachPileAndTheStock) {
    h.Lay(Rows({{Card(5, kClubs), Card(8, kClubs), Card(5, kHearts), Card(8, kDiamonds)},
                {Card(6, kSpades), Card(7, kSpades), Card(5, kDiamonds), Card(8, kHearts)}}));
    const auto keyAfter = [&](std::pair<int, int> before, std::pair<int, int> after) {
        return KeyAfterAPair(before, after);
    };
    const std::pair<int, int> none{-1, -1};
    // Piles 2 and 3 keep a five and an eight either way.
    const Key128 key = keyAfter({2, 3}, none);
    EXPECT_EQ(keyAfter(none, {7, 8}), key);
    EXPECT_EQ(keyAfter(none, {8, 7}), key);
    // Piles 0 and 1 keep a six and a seven, or a five and an eight.
    EXPECT_NE(keyAfter({0, 1}, none), keyAfter(none, {5, 6}));
    keyAfter({2, 3}, none);
    DealRow();
    EXPECT_NE(frmFive::Key({h.start.deal, g.S()}), key);  // a row more
}

TEST_F(FiveTest, TheClickThatRemovesTheLastCardWinsOnce) {
    const std::vector<int> order = Rows(WinningRows());
    ASSERT_EQ(std::set<int>(order.begin(), order.end()).size(), 52u);
    h.Lay(order);
    const std::vector<std::string> dealt = Showing(g.Table());
    const std::int32_t wins = h.start.TotalWins;
    bool wonDuringDialog = true;
    std::string scoreDuringDialog, stockDuringDialog;
    h.services.onWinDialog = [&] {
        wonDuringDialog = h.start.deal.GameWon;
        scoreDuringDialog = g.Panel(2);
        stockDuringDialog = g.Panel(3);
    };

    for (std::size_t row = 0; row < kWinningClicks.size(); ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        if (row > 0) DealRow();
        for (const std::vector<int>& move : kWinningClicks[row])
            for (const int i : move) Click(i);
        if (row + 1 < kWinningClicks.size()) {
            EXPECT_EQ(h.services.winDialogs, 0);
            const bool leavesOne = row == 4 || row == 6 || row == 8;
            for (int i = 0; i < 52; ++i) EXPECT_EQ(Shown(i), leavesOne && i == 4) << "P1(" << i << ")";
        }
    }
    EXPECT_EQ(h.services.winDialogs, 1);
    EXPECT_EQ(h.services.calls.back(), "WinDialog:Five Piles");
    EXPECT_FALSE(wonDuringDialog);
    EXPECT_TRUE(h.start.deal.GameWon);
    EXPECT_EQ(scoreDuringDialog, "Score:  52");
    EXPECT_EQ(stockDuringDialog, "Cards Left in Deck:  0");
    EXPECT_FALSE(g.Table().Visible(g.pDeck));

    const std::vector<std::string> won = Showing(g.Table());
    h.ClickAllOver();
    EXPECT_EQ(Showing(g.Table()), won);
    EXPECT_EQ(h.services.winDialogs, 1);

    h.start.RunCommand(Command::GameRedeal);
    EXPECT_EQ(h.start.TotalWins, wins + 1);
    EXPECT_EQ(h.start.HighScore, 52);
    EXPECT_EQ(Showing(g.Table()), dealt);
}

}  // namespace
}  // namespace corvalen
