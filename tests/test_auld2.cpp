// Double Auld Lang Syne: two packs, eight foundations and eight columns; the
// deal leaves the columns empty, the stock deals twelve rows, a second-pack
// card shows and plays as its twin, and the win comes at 104.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "games/foundation/frmAuld2.h"
#include "support/FoundationDeals.h"

namespace corvalen {
namespace {

using testing::AcesLast;
using testing::Ascending;
using testing::Card;
using testing::Harness;
using testing::kClubs;
using testing::kDiamonds;
using testing::kHearts;
using testing::kSpades;
using testing::NonAcesWith;
using testing::SeenOf;
using testing::Snapshot;
using testing::WithAcesAt;
namespace games = testing::games;

// The second pack's copy of a card.
constexpr int Second(int card) { return card + 52; }

class Auld2Test : public ::testing::Test {
protected:
    Harness h;
    frmAuld2& g = h.Open<frmAuld2>(games::kDoubleAuldLangSyne);

    Picture Face(int id) const { return g.Table()[id].picture; }
    bool Shown(int id) const { return g.Table().Visible(id); }
    void ExpectPanels(int score, int left) {
        EXPECT_EQ(g.Panel(2), "Score:  " + std::to_string(score));
        EXPECT_EQ(g.Panel(3), "Cards Left in Deck:  " + std::to_string(left));
        EXPECT_EQ(h.start.deal.Score, score);
    }
};

TEST_F(Auld2Test, DealShowsEightAcesEmptyColumnsAndNinetySixLeft) {
    h.start.DeckBackIndex = 9;
    h.Lay(Ascending(104));
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(Face(g.pF1(i)), iCard(Card(1, i % 4))) << "pF1(" << i << ")";
        EXPECT_TRUE(Shown(g.pF1(i)));
    }
    for (int k = 0; k < 96; ++k) EXPECT_FALSE(Shown(g.P1(k))) << "P1(" << k << ")";
    EXPECT_TRUE(Shown(g.pDeck));
    EXPECT_EQ(Face(g.pDeck), iDeck(9));
    const CardTable& t = g.Table();
    for (const auto& [id, left, top] : {std::tuple{g.pF1(0), 1552, 600},
                                        {g.pF1(7), 9952, 600},
                                        {g.P1(0), 1552, 2280},
                                        {g.P1(1), 2752, 2280},
                                        {g.P1(7), 9952, 2280},
                                        {g.P1(8), 1552, 2520},
                                        {g.P1(95), 9952, 4920},
                                        {g.pDeck, 352, 2280}})
        EXPECT_EQ((std::pair{t[id].left, t[id].top}), (std::pair{left, top})) << g.ControlName(id);
    ASSERT_EQ(g.PanelCount(), 3);
    EXPECT_EQ(g.Panel(1), "Double Auld Lang Syne");
    ExpectPanels(8, 96);

    ASSERT_TRUE(h.ClickAsPlayer(g.pDeck));
    for (int c = 0; c < 8; ++c) EXPECT_EQ(Face(g.P1(c)), iCard(c + 2)) << "P1(" << c << ")";  // 2..9 of clubs
    ExpectPanels(8, 88);
}

// Deal a row, play its cards from left to right: each suit of each pack goes
// up on a foundation of its own, the second pack on foundations 4..7.
TEST_F(Auld2Test, AscendingDealWinsRowByRowAtTheHundredAndFourthCard) {
    h.Lay(Ascending(104));
    const std::vector<std::string> dealt = SeenOf(g.Table());
    std::string scoreDuringDialog;
    h.services.onWinDialog = [&] { scoreDuringDialog = g.Panel(2); };
    for (int row = 0; row < 12; ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        ASSERT_TRUE(h.ClickAsPlayer(g.pDeck));
        for (int c = 0; c < 8; ++c) {
            const int position = 8 * row + c + 1;
            ASSERT_EQ(g.S().SlotCard[c], position) << "the row did not land in the top slots";
            ASSERT_TRUE(h.ClickAsPlayer(g.P1(c)));
            ASSERT_FALSE(Shown(g.P1(c)));
            EXPECT_EQ(Face(g.pF1((position - 1) / 12)),
                      iCard(h.start.deal.DealtDeck[static_cast<std::size_t>(position)]));
            if (h.start.deal.Score < 104) {
                EXPECT_EQ(h.services.winDialogs, 0);
            }
        }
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

    const std::vector<std::string> won = Snapshot(g.Table());
    h.ClickAllOver();
    h.Click(g.pDeck);
    EXPECT_EQ(Snapshot(g.Table()), won);
    EXPECT_EQ(h.services.winDialogs, 1);
    h.start.RunCommand(Command::GameRedeal);
    EXPECT_EQ(SeenOf(g.Table()), dealt);
    ExpectPanels(8, 96);
}

TEST_F(Auld2Test, EitherPackPlaysByRankAloneOntoTheFirstFoundationThatFits) {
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
    struct Step {
        const char* what;
        int control;
        int foundation;  // where the card goes, or -1 when refused
        int face;
        int score, left;
    };
    const std::vector<Step> steps = {
        {"a second-pack two onto the first ace", g.P1(0), 0, Card(2, kDiamonds), 9, 88},
        {"the next two onto the next ace", g.P1(1), 1, Card(2, kHearts), 10, 88},
        {"a second-pack three onto the first two", g.P1(2), 0, Card(3, kSpades), 11, 88},
        {"a three onto the next two", g.P1(3), 1, Card(3, kClubs), 12, 88},
        {"a king fits no foundation", g.P1(4), -1, 0, 12, 88},
        {"the stock: emptied columns at their top slots, the others below their cards", g.pDeck, -1, 0, 12, 80},
        {"a covered two, though a foundation shows an ace", g.P1(5), -1, 0, 12, 80},
        {"a jack fits nowhere", g.P1(13), -1, 0, 12, 80},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        const std::vector<std::string> before = Snapshot(g.Table());
        h.Click(s.control);
        if (s.foundation >= 0) {
            EXPECT_FALSE(Shown(s.control));
            EXPECT_EQ(Face(g.pF1(s.foundation)), iCard(s.face));
        } else if (s.control != g.pDeck) {
            EXPECT_EQ(Snapshot(g.Table()), before);
        }
        ExpectPanels(s.score, s.left);
    }
    for (int c = 0; c < 4; ++c) EXPECT_EQ(Face(g.P1(c)), iCard(Card(10, c)));
    for (int c = 4; c < 8; ++c) {
        EXPECT_EQ(Face(g.P1(c + 8)), iCard(Card(11, c - 4)));
        EXPECT_FALSE(Shown(g.P1(c + 16)));
    }
}

TEST_F(Auld2Test, TwelveStockClicksDealAllNinetySixAndHideTheStock) {
    const std::vector<int> dealt = NonAcesWith({}, 104);
    h.Lay(AcesLast(dealt));
    for (int click = 1; click <= 12; ++click) {
        SCOPED_TRACE("click " + std::to_string(click));
        ASSERT_TRUE(h.ClickAsPlayer(g.pDeck));
        EXPECT_EQ(Shown(g.pDeck), click < 12);
        ExpectPanels(8, 96 - 8 * click);
    }
    for (int k = 0; k < 96; ++k) {
        EXPECT_TRUE(Shown(g.P1(k)));
        EXPECT_EQ(Face(g.P1(k)), iCard(dealt[static_cast<std::size_t>(k)])) << "P1(" << k << ")";
    }
    const std::vector<std::string> after = Snapshot(g.Table());
    h.Click(g.pDeck);
    EXPECT_EQ(Snapshot(g.Table()), after);
    ExpectPanels(8, 0);
}

// Aces of both packs anywhere in the 104: the walk reads all of them.
TEST_F(Auld2Test, DealTakesOutTheAcesOfBothPacks) {
    std::vector<int> dealt = NonAcesWith({}, 104);
    std::reverse(dealt.begin(), dealt.end());
    h.Lay(WithAcesAt(dealt, {1, 20, 35, 52, 53, 70, 99, 104}));
    for (int i = 1; i <= 96; ++i)
        EXPECT_EQ(h.start.deal.DealtDeck[static_cast<std::size_t>(i)], dealt[static_cast<std::size_t>(i - 1)]);
    for (int row = 0; row < 12; ++row) h.Click(g.pDeck);
    for (int k = 0; k < 96; ++k)
        EXPECT_EQ(Face(g.P1(k)), iCard(dealt[static_cast<std::size_t>(k)])) << "P1(" << k << ")";
    ExpectPanels(8, 0);
}

}  // namespace
}  // namespace corvalen
