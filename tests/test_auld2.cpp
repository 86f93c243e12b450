// Double Auld Lang Syne: two packs, eight foundations and eight columns; the
// deal leaves the columns empty, the stock deals twelve rows, a second-pack
// card shows and plays as its twin, and the win comes at 104.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/frmAuld2.h"
#include "support/FoundationChecks.h"
#include "support/FoundationFixture.h"

namespace corvalen {
namespace {

using testing::AcesLast;
using testing::Ascending;
using testing::Card;
using testing::kClubs;
using testing::kDiamonds;
using testing::kHearts;
using testing::kSpades;
using testing::NonAcesWith;
using testing::Second;
using testing::SeenOf;
using testing::WithAcesAt;
namespace games = testing::games;

// PlayTopRow, PlaySteps, DealEveryRowLeft and the Expect helpers come from the shared column
// fixture, so a change there reaches the one-pack tests too.
class Auld2Test : public testing::AuldColumnsTest<frmAuld2> {
protected:
    Auld2Test() : AuldColumnsTest(games::kDoubleAuldLangSyne, "Cards Left in Deck:  ") {}
};

TEST_F(Auld2Test, DealShowsEightAcesEmptyColumnsAndNinetySixLeft) {
    h.start.DeckBackIndex = 9;
    h.Lay(Ascending(104));
    // Foundations 4..7 repeat the suits of 0..3, hence i % 4: pF1(5) shows the ace of diamonds, as
    // pF1(1) does.
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(Face(g.pF1(i)), iCard(Card(1, i % 4))) << "pF1(" << i << ")";
        EXPECT_TRUE(Shown(g.pF1(i)));
    }
    // Eight columns of twelve slots, numbered row by row: P1(k) is in column k % 8, row k / 8.
    for (int k = 0; k < 96; ++k) EXPECT_FALSE(Shown(g.P1(k))) << "P1(" << k << ")";
    EXPECT_TRUE(Shown(g.pDeck));
    EXPECT_EQ(Face(g.pDeck), iDeck(9));
    // Columns stand 1200 apart and rows 240 apart, so P1(95), column 7 in row 11, is at 1552 + 7 *
    // 1200 = 9952 and 2280 + 11 * 240 = 4920.
    ExpectPlaces({{g.pF1(0), 1552, 600},
                  {g.pF1(7), 9952, 600},
                  {g.P1(0), 1552, 2280},
                  {g.P1(1), 2752, 2280},
                  {g.P1(7), 9952, 2280},
                  {g.P1(8), 1552, 2520},
                  {g.P1(95), 9952, 4920},
                  {g.pDeck, 352, 2280}});
    ASSERT_EQ(g.PanelCount(), 3);
    EXPECT_EQ(g.Panel(1), "Double Auld Lang Syne");
    ExpectPanels(8, 96);

    ASSERT_TRUE(h.ClickAsPlayer(g.pDeck));
    // With the ace, card 1, out of the ascending order, the row starts at card 2, so column c gets
    // card c + 2.
    for (int c = 0; c < 8; ++c) EXPECT_EQ(Face(g.P1(c)), iCard(c + 2)) << "P1(" << c << ")";  // 2..9 of clubs
    ExpectPanels(8, 88);
}

// Deal a row, play its cards from left to right: each suit of each pack goes
// up on a foundation of its own, the second pack on foundations 4..7.
TEST_F(Auld2Test, AscendingDealWinsRowByRowAtTheHundredAndFourthCard) {
    h.Lay(Ascending(104));
    const std::vector<std::string> dealt = SeenOf(g.Table());
    // Read before play, so that the redeal check below has the count from before this win.
    const std::int32_t wins = h.start.TotalWins;
    std::string scoreDuringDialog;
    h.services.onWinDialog = [&] { scoreDuringDialog = g.Panel(2); };
    for (int row = 0; row < 12; ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        ASSERT_TRUE(h.ClickAsPlayer(g.pDeck));
        // A fatal failure inside the helper ends only the helper; the macro stops the test here
        // instead of letting later rows run on a wrong table.
        ASSERT_NO_FATAL_FAILURE(PlayTopRow(row));
        // Six rows use up the first pack's 48 non-aces, so row 6 is the first of the second pack.
        // Foundations 0..3 are at their kings by then, which sends these clubs to foundation 4.
        if (row == 6) {
            EXPECT_EQ(g.S().FoundationTop[4], 9);  // 2..9 of the second pack's clubs
        }
    }
    EXPECT_EQ(h.services.winDialogs, 1);
    EXPECT_EQ(scoreDuringDialog, "Score:  104");
    EXPECT_TRUE(h.start.deal.GameWon);
    ExpectPanels(104, 0);
    EXPECT_FALSE(Shown(g.pDeck));
    for (int i = 0; i < 8; ++i) EXPECT_EQ(Face(g.pF1(i)), iCard(Card(13, i % 4)));

    ExpectTheWonTableStays([&] { h.Click(g.pDeck); });
    ExpectRedealCountsTheWinAndRepeats(dealt, wins);
    ExpectPanels(8, 96);
}

TEST_F(Auld2Test, EitherPackPlaysByRankAloneOntoTheFirstFoundationThatFits) {
    // The aces go last, so the numbers are places in the dealt order: 1..8 form the first row and
    // 9..16 the second, with place n in column (n - 1) % 8.
    h.Lay(AcesLast(NonAcesWith({{1, Second(Card(2, kDiamonds))},
                                {2, Card(2, kHearts)},
                                {3, Second(Card(3, kSpades))},
                                {4, Card(3, kClubs)},
                                {5, Second(Card(13, kDiamonds))},
                                {6, Second(Card(2, kClubs))},
                                {7, Card(9, kHearts)},
                                {8, Card(9, kSpades)},
                                {9, Card(10, kClubs)},
                                {10, Card(10, kDiamonds)},
                                {11, Card(10, kHearts)},
                                {12, Card(10, kSpades)},
                                {13, Card(11, kClubs)},
                                {14, Card(11, kDiamonds)},
                                {15, Card(11, kHearts)},
                                {16, Card(11, kSpades)}},
                               104)));
    ASSERT_TRUE(h.ClickAsPlayer(g.pDeck));
    EXPECT_EQ(Face(g.P1(0)), iCard(Card(2, kDiamonds)));  // card 67 shows its twin's face
    // Each step gives the card clicked, the foundation it should reach (-1 for none), the face
    // shown there, then the score and the stock left. The two at P1(5) would fit foundation 2 but
    // lies under the jack at P1(13), and that jack finds no ten to go on.
    PlaySteps({
        {"a second-pack two onto the first ace", g.P1(0), 0, Card(2, kDiamonds), 9, 88},
        {"the next two onto the next ace", g.P1(1), 1, Card(2, kHearts), 10, 88},
        {"a second-pack three onto the first two", g.P1(2), 0, Card(3, kSpades), 11, 88},
        {"a three onto the next two", g.P1(3), 1, Card(3, kClubs), 12, 88},
        {"a king fits no foundation", g.P1(4), -1, 0, 12, 88},
        {"the stock: emptied columns at their top slots, the others below their cards", g.pDeck, -1, 0, 12, 80},
        {"a covered two, though a foundation shows an ace", g.P1(5), -1, 0, 12, 80},
        {"a jack fits nowhere", g.P1(13), -1, 0, 12, 80},
    });
    // Columns 0..3 were emptied, so the second row's tens start again at the top slots. Columns
    // 4..7 kept their cards and take the jacks one slot down, at c + 8, with c + 16 still empty.
    for (int c = 0; c < 4; ++c) EXPECT_EQ(Face(g.P1(c)), iCard(Card(10, c)));
    for (int c = 4; c < 8; ++c) {
        EXPECT_EQ(Face(g.P1(c + 8)), iCard(Card(11, c - 4)));
        EXPECT_FALSE(Shown(g.P1(c + 16)));
    }
}

TEST_F(Auld2Test, TwelveStockClicksDealAllNinetySixAndHideTheStock) {
    const std::vector<int> dealt = NonAcesWith({}, 104);
    h.Lay(AcesLast(dealt));
    // Unlike the one-pack game, the deal itself puts no row out, so all twelve rows come from
    // stock clicks.
    ASSERT_EQ(g.S().RowsDealt, 0);
    DealEveryRowLeft(dealt);  // twelve clicks, 88 down to 0 left
}

// Aces of both packs anywhere in the 104: the walk reads all of them.
TEST_F(Auld2Test, DealTakesOutTheAcesOfBothPacks) {
    std::vector<int> dealt = NonAcesWith({}, 104);
    std::reverse(dealt.begin(), dealt.end());
    // Places 52 and 53 straddle the middle and 1 and 104 are the ends, so a walk that stopped at
    // 52 or missed either end would leave an ace among the dealt cards.
    h.Lay(WithAcesAt(dealt, {1, 20, 35, 52, 53, 70, 99, 104}));
    // DealtDeck counts from 1 and the vector from 0. The 96 other cards must close up over the
    // gaps without changing their order.
    for (int i = 1; i <= 96; ++i)
        EXPECT_EQ(h.start.deal.DealtDeck[static_cast<std::size_t>(i)], dealt[static_cast<std::size_t>(i - 1)]);
    // No card is played between the clicks, so row r fills slots 8r to 8r + 7 and P1(k) holds the
    // k-th card of the order.
    for (int row = 0; row < 12; ++row) h.Click(g.pDeck);
    for (int k = 0; k < 96; ++k)
        EXPECT_EQ(Face(g.P1(k)), iCard(dealt[static_cast<std::size_t>(k)])) << "P1(" << k << ")";
    ExpectPanels(8, 0);
}

// Where about forty cards are left near a win, the search with its key,
// its safe plays and its lost-position tests decides as the one without them.
TEST_F(Auld2Test, NearItsWinsTheSearchDecidesAsWithoutItsShortcuts) {
    const testing::NearWinsRecord checked =
        testing::CheckShortcutsNearWins(h, g, testing::Auld2WinnableDeals(), 40, 100'000);
    EXPECT_EQ(checked.fault, "");
    EXPECT_GT(checked.won, 100);
    EXPECT_GT(checked.lost, 10);
}

}  // namespace
}  // namespace corvalen
