// Suits: rows of four dealt forward from the stock; two top cards of one suit
// go together; won at 48 cards, one of each suit left.
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "games/pairs/frmSuits.h"
#include "support/Harness.h"
#include "support/PileChecks.h"

namespace corvalen {
namespace {

using testing::Card;
using testing::Harness;
using testing::OrderWith;
using testing::ReverseOrder;
using testing::Showing;
using testing::kClubs;
using testing::kDiamonds;
using testing::kHearts;
using testing::kSpades;

// Row k lays DealtDeck(4k + 1 + p) on pile p.
constexpr int DealPosition(int row, int pile) { return 4 * row + 1 + pile; }

// A deal order whose first rows are the given cards, pile 0 first; the other
// positions take the remaining cards in ascending order.
std::vector<int> Rows(const std::vector<std::vector<int>>& rows) {
    std::vector<std::pair<int, int>> placed;
    for (std::size_t k = 0; k < rows.size(); ++k)
        for (std::size_t p = 0; p < rows[k].size(); ++p)
            placed.emplace_back(DealPosition(static_cast<int>(k), static_cast<int>(p)), rows[k][p]);
    return OrderWith(placed);
}

class SuitsTest : public ::testing::Test {
protected:
    Harness h;
    frmSuits& g = h.Open<frmSuits>(testing::games::kSuits);

    const CardControl& At(int i) const { return g.Table()[g.P1(i)]; }
    bool Shown(int i) const { return g.Table().Visible(g.P1(i)); }
    void Click(int i) { ASSERT_TRUE(h.ClickAsPlayer(g.P1(i))) << "P1(" << i << ") does not show"; }
    void DealRow() { ASSERT_TRUE(h.ClickAsPlayer(g.pDeck)); }
};

TEST_F(SuitsTest, DealLaysTheFirstFourCardsOfTheOrderForward) {
    h.start.DeckBackIndex = 4;
    const std::vector<int> order = ReverseOrder();  // DealtDeck(n) = 53 - n
    h.Lay(order);
    const CardTable& t = g.Table();
    for (int i = 0; i < 52; ++i) {
        SCOPED_TRACE("P1(" + std::to_string(i) + ")");
        EXPECT_EQ(Shown(i), i < 4);
        EXPECT_FALSE(At(i).border);
    }
    for (int p = 0; p < 4; ++p) EXPECT_EQ(At(p).picture, iCard(52 - p)) << "pile " << p;  // DealtDeck(1 + p)
    // A few places as the table gives them: piles 1200 twips apart, rows 360.
    for (const auto& [i, left, top] : {std::tuple{0, 4132, 960}, {3, 7732, 960}, {5, 5332, 1320},
                                       {48, 4132, 5280}, {51, 7732, 5280}})
        EXPECT_EQ((std::pair{At(i).left, At(i).top}), (std::pair{left, top})) << "P1(" << i << ")";
    EXPECT_EQ((std::pair{t[g.pDeck].left, t[g.pDeck].top}), (std::pair{2572, 960}));
    EXPECT_EQ(t[g.pDeck].picture, iDeck(4));
    EXPECT_TRUE(t[g.pDeck].visible);
    EXPECT_FALSE(t[g.pDeck].border);

    EXPECT_FALSE(h.start.deal.PickActive);
    ASSERT_EQ(g.PanelCount(), 3);
    EXPECT_EQ(g.Panel(1), "Suits");
    EXPECT_EQ(g.Panel(2), "Score:  0");
    EXPECT_EQ(g.Panel(3), "Cards Left in Deck:  48");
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

    // The hidden stock takes no click, not even one sent past the hit test.
    const std::vector<std::string> all = Showing(g.Table());
    EXPECT_FALSE(h.ClickAsPlayer(g.pDeck));
    h.Click(g.pDeck);
    EXPECT_EQ(Showing(g.Table()), all);
    EXPECT_EQ(g.Panel(3), "Cards Left in Deck:  0");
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
    h.Lay(Rows({{c.first, c.second}}));
    Click(0);
    Click(1);
    if (c.removed) {
        EXPECT_FALSE(Shown(0));
        EXPECT_FALSE(Shown(1));
        EXPECT_FALSE(h.start.deal.PickActive);
        EXPECT_EQ(g.Panel(2), "Score:  2");
    } else {
        EXPECT_EQ(At(0).picture, iGCard(c.first));  // the first card stays picked
        EXPECT_EQ(At(1).picture, iCard(c.second));
        EXPECT_TRUE(h.start.deal.PickActive);
        EXPECT_EQ(h.start.deal.PickIndex, 0);
        EXPECT_EQ(g.Panel(2), "Score:  0");
    }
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
    // Pile 0: clubs 2 under clubs 9; pile 1: clubs 3 on top.
    h.Lay(Rows({{Card(2, kClubs), Card(5, kHearts), Card(6, kHearts), Card(7, kHearts)},
                 {Card(9, kClubs), Card(3, kClubs), Card(8, kHearts), Card(10, kHearts)}}));
    DealRow();
    const std::vector<std::string> dealt = Showing(g.Table());
    Click(0);  // the strip of the two that shows above the nine
    EXPECT_EQ(Showing(g.Table()), dealt);
    EXPECT_FALSE(h.start.deal.PickActive);
    Click(5);  // clubs 3 picked; the covered clubs 2 would pair with it
    Click(0);
    EXPECT_TRUE(Shown(0));
    EXPECT_EQ(h.start.deal.PickIndex, 5);
    EXPECT_EQ(At(5).picture, iGCard(Card(3, kClubs)));
    EXPECT_EQ(g.Panel(2), "Score:  0");
}

TEST_F(SuitsTest, TheStockDropsThePickThenLaysTheRowOverIt) {
    h.Lay(ReverseOrder());
    Click(2);
    ASSERT_EQ(At(2).picture, iGCard(50));
    DealRow();
    EXPECT_FALSE(h.start.deal.PickActive);
    EXPECT_EQ(At(2).picture, iCard(50));
    EXPECT_EQ(At(6).picture, iCard(46));  // DealtDeck(7)
    EXPECT_EQ(g.Panel(3), "Cards Left in Deck:  44");
    const std::vector<std::string> dealt = Showing(g.Table());
    Click(2);  // under the new row now
    EXPECT_EQ(Showing(g.Table()), dealt);
    EXPECT_FALSE(h.start.deal.PickActive);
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

TEST_F(SuitsTest, RedealLaysTheSameCardsAndDealsTheSameRows) {
    h.start.RunCommand(Command::GameDeal);  // a shuffled deal
    std::vector<std::vector<std::string>> rows{Showing(g.Table())};
    for (int k = 0; k < 12; ++k) {
        DealRow();
        rows.push_back(Showing(g.Table()));
    }
    h.start.RunCommand(Command::GameRedeal);
    EXPECT_EQ(Showing(g.Table()), rows[0]);
    EXPECT_EQ(g.Panel(2), "Score:  0");
    EXPECT_EQ(g.Panel(3), "Cards Left in Deck:  48");
    for (int k = 1; k <= 12; ++k) {
        DealRow();
        EXPECT_EQ(Showing(g.Table()), rows[static_cast<std::size_t>(k)]) << "row " << k;
    }
}

TEST_F(SuitsTest, DeckBackReachesTheStockEvenWhileItIsHidden) {
    h.Lay(ReverseOrder());
    for (int k = 0; k < 12; ++k) DealRow();
    ASSERT_FALSE(g.Table().Visible(g.pDeck));
    h.start.DeckBackIndex = 9;
    h.start.RunCommand(Command::OptionsDeck);
    EXPECT_EQ(g.Table()[g.pDeck].picture, iDeck(9));
    EXPECT_FALSE(g.Table().Visible(g.pDeck));
    h.start.RunCommand(Command::GameRedeal);
    EXPECT_TRUE(g.Table().Visible(g.pDeck));
    EXPECT_EQ(g.Table()[g.pDeck].picture, iDeck(9));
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
    return Rows(rows);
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
