// Carpet: twenty open cards, a waste fed once through by the stock, the four
// suits built up from their aces; a waste card that does not fit fills the
// carpet's first gap by index; Auto Play sends up every carpet card it can.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/frmCarpet.h"
#include "Search.h"
#include "support/FoundationChecks.h"
#include "support/FoundationFixture.h"

namespace corvalen {
namespace {

using testing::AcesLast;
using testing::Card;
using testing::kClubs;
using testing::kDiamonds;
using testing::kHearts;
using testing::kSpades;
using testing::NonAcesWith;
using testing::ReverseOrder;
using testing::SeenOf;
using testing::Snapshot;
using testing::WithAcesAt;
namespace games = testing::games;

class CarpetTest : public testing::FoundationTest<frmCarpet> {
protected:
    CarpetTest() : FoundationTest(games::kCarpet, "Cards Left in Deck:  ") {}

    void AutoPlay() { ASSERT_TRUE(h.PerformAsPlayer(CommandOf(frmCarpet::kAutoPlay))); }
    int WasteTop() const {
        return g.S().WasteCount > 0 ? g.S().WastePile[static_cast<std::size_t>(g.S().WasteCount)] : 0;
    }
    void ExpectPanels(int score, int left) {
        FoundationTest::ExpectPanels(score, left);
        EXPECT_EQ(h.start.deal.StockCount, left);
    }
    corvalen::Snapshot<CarpetState> Now() const { return {h.start.deal, g.S()}; }
    // The click the search must make here, or none.
    std::vector<Action> Forced() const {
        ActionList forced;
        const bool given = frmCarpet::Forced(Now(), forced);
        EXPECT_EQ(given, !forced.Empty());
        return {forced.begin(), forced.end()};
    }
};

// ReverseOrder(): the carpet holds the clubs 2..K in P1(0..11) and the
// diamonds 2..9 in P1(12..19); the waste is the ten of diamonds; the stock
// turns J, Q, K of diamonds, then the hearts and the spades upwards.
TEST_F(CarpetTest, DealLaysTheCarpetFromTheEndOfTheOrderWithTheLowerRowsFirstTwoSwapped) {
    h.start.DeckBackIndex = 3;
    h.Lay(ReverseOrder());
    for (int k = 0; k < 20; ++k) {
        SCOPED_TRACE("P1(" + std::to_string(k) + ")");
        const int card = k < 12 ? Card(k + 2, kClubs) : Card(k - 10, kDiamonds);
        EXPECT_EQ(Face(g.P1(k)), iCard(card));
        EXPECT_TRUE(Shown(g.P1(k)));
        EXPECT_EQ(g.S().CarpetCard[static_cast<std::size_t>(k)], card);
    }
    const CardTable& t = g.Table();
    ExpectPlaces({{g.P1(0), 3000, 720},
                  {g.P1(1), 4200, 720},
                  {g.P1(2), 5400, 720},
                  {g.P1(3), 6600, 720},
                  {g.P1(4), 7800, 720},
                  {g.P1(5), 4200, 2400},
                  {g.P1(6), 3000, 2400},
                  {g.P1(7), 5400, 2400},
                  {g.P1(8), 6600, 2400},
                  {g.P1(9), 7800, 2400},
                  {g.P1(10), 4200, 4080},
                  {g.P1(11), 3000, 4080},
                  {g.P1(12), 5400, 4080},
                  {g.P1(13), 6600, 4080},
                  {g.P1(14), 7800, 4080},
                  {g.P1(15), 4200, 5760},
                  {g.P1(16), 3000, 5760},
                  {g.P1(17), 5400, 5760},
                  {g.P1(18), 6600, 5760},
                  {g.P1(19), 7800, 5760},
                  {g.F(0), 1800, 2400},
                  {g.F(1), 1800, 4080},
                  {g.F(2), 9000, 2400},
                  {g.F(3), 9000, 4080},
                  {g.pDeck, 240, 720},
                  {g.pWaste, 240, 2400}});
    for (int s = 0; s < 4; ++s) {
        EXPECT_EQ(Face(g.F(s)), iCard(Card(1, s)));
        EXPECT_EQ(t.Tag(g.F(s)), " " + std::to_string(Card(1, s)));
    }
    EXPECT_EQ(Face(g.pWaste), iCard(Card(10, kDiamonds)));
    EXPECT_EQ(t.Tag(g.pWaste), " 23");
    EXPECT_EQ(t.Tag(g.P1(0)), " 2");
    EXPECT_EQ(g.S().WasteCount, 1);
    EXPECT_TRUE(Shown(g.pDeck));
    EXPECT_EQ(Face(g.pDeck), iDeck(3));
    ASSERT_EQ(g.PanelCount(), 3);
    EXPECT_EQ(g.Panel(1), "Carpet");
    ExpectPanels(4, 27);
    EXPECT_TRUE(g.GameCommandEnabled(frmCarpet::kAutoPlay));
}

// Auto Play takes the twenty carpet cards up; the waste and the stock, in
// turn, bring the other 28 up; the 48th card played wins.
TEST_F(CarpetTest, ReverseOrderWinsByAutoPlayThenWasteAndStockInTurn) {
    h.Lay(ReverseOrder());
    const std::vector<std::string> dealt = SeenOf(g.Table());
    const std::int32_t wins = h.start.TotalWins;
    std::string scoreDuringDialog;
    h.services.onWinDialog = [&] { scoreDuringDialog = g.Panel(2); };

    AutoPlay();
    ExpectPanels(24, 27);
    for (int k = 0; k < 20; ++k) EXPECT_FALSE(Shown(g.P1(k)));
    EXPECT_EQ(g.S().FoundationCard, (std::array<CardNumber, 4>{13, 22, 27, 40}));
    EXPECT_EQ(Face(g.F(0)), iCard(Card(13, kClubs)));
    EXPECT_EQ(Face(g.F(1)), iCard(Card(9, kDiamonds)));
    EXPECT_EQ(g.Table().Tag(g.F(1)), " 22");
    EXPECT_TRUE(Shown(g.pWaste));  // Auto Play leaves the waste alone
    // With nothing left on the carpet to move, Auto Play changes nothing.
    const std::vector<std::string> afterAuto = Snapshot(g.Table());
    g.RunGameCommand(frmCarpet::kAutoPlay);
    EXPECT_EQ(Snapshot(g.Table()), afterAuto);
    ExpectPanels(24, 27);

    for (int turn = 0; turn <= 27; ++turn) {
        SCOPED_TRACE("turn " + std::to_string(turn));
        if (turn > 0) {
            ASSERT_TRUE(h.ClickAsPlayer(g.pDeck));
            EXPECT_EQ(Shown(g.pDeck), turn < 27);
        }
        const int card = WasteTop();
        ASSERT_TRUE(h.ClickAsPlayer(g.pWaste));
        EXPECT_FALSE(Shown(g.pWaste));
        EXPECT_EQ(Face(g.F(CardSuit(card))), iCard(card));
        EXPECT_EQ(g.S().FoundationCard[static_cast<std::size_t>(CardSuit(card))], card);
        ExpectPanels(25 + turn, 27 - turn);
        if (turn < 27) {
            EXPECT_EQ(h.services.winDialogs, 0);
        }
    }
    EXPECT_EQ(h.services.winDialogs, 1);
    EXPECT_EQ(h.services.calls.back(), "WinDialog:Carpet");
    EXPECT_EQ(scoreDuringDialog, "Score:  52");
    EXPECT_TRUE(h.start.deal.GameWon);

    ExpectTheWonTableStays([&] { g.RunGameCommand(frmCarpet::kAutoPlay); });
    ExpectRedealCountsTheWinAndRepeats(dealt, wins);
    ExpectPanels(4, 27);
}

// 2C at P1(5) (second column, 4200), 2D at P1(6) (first column, 3000), the
// waste a king of hearts; the stock turns 3C, QH, JH, 4C.
TEST_F(CarpetTest, WasteCardsGoUpWhenTheyFitAndElseIntoTheLowestGap) {
    h.Lay(AcesLast(NonAcesWith({{43, Card(2, kClubs)},
                                {42, Card(2, kDiamonds)},
                                {28, Card(13, kHearts)},
                                {27, Card(3, kClubs)},
                                {26, Card(12, kHearts)},
                                {25, Card(11, kHearts)},
                                {24, Card(4, kClubs)}})));
    ASSERT_EQ(Face(g.P1(5)), iCard(Card(2, kClubs)));
    ASSERT_EQ(Face(g.P1(6)), iCard(Card(2, kDiamonds)));
    struct Step {
        const char* what;
        int control;
        int score, left, wasteCount;
        int wasteTop;  // 0: the waste is hidden
    };
    const std::vector<Step> steps = {
        {"the carpet's two of diamonds up (the place at 3000)", g.P1(6), 5, 27, 1, Card(13, kHearts)},
        {"the two of clubs up (at 4200)", g.P1(5), 6, 27, 1, Card(13, kHearts)},
        {"the king of hearts does not fit: into the lowest gap, P1(5)", g.pWaste, 6, 27, 0, 0},
        {"the hidden waste takes no click", g.pWaste, 6, 27, 0, 0},
        {"the next turn shows the waste again", g.pDeck, 6, 26, 1, Card(3, kClubs)},
        {"a three of clubs goes up though a gap is open", g.pWaste, 7, 26, 0, 0},
        {"a queen of hearts", g.pDeck, 7, 25, 1, Card(12, kHearts)},
        {"fills the last gap, P1(6)", g.pWaste, 7, 25, 0, 0},
        {"a jack of hearts", g.pDeck, 7, 24, 1, Card(11, kHearts)},
        {"does not fit, and no gap is left: it stays", g.pWaste, 7, 24, 1, Card(11, kHearts)},
        {"a four of clubs over it", g.pDeck, 7, 23, 2, Card(4, kClubs)},
        {"goes up and uncovers the jack", g.pWaste, 8, 23, 1, Card(11, kHearts)},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        h.Click(s.control);
        ExpectPanels(s.score, s.left);
        EXPECT_EQ(g.S().WasteCount, s.wasteCount);
        EXPECT_EQ(WasteTop(), s.wasteTop);
        EXPECT_EQ(Shown(g.pWaste), s.wasteTop != 0);
        if (s.wasteTop != 0) {
            EXPECT_EQ(Face(g.pWaste), iCard(s.wasteTop));
            EXPECT_EQ(g.Table().Tag(g.pWaste), " " + std::to_string(s.wasteTop));
        }
    }
    // The gaps took their cards in index order: P1(5) at 4200 before P1(6) at 3000.
    EXPECT_EQ(g.S().CarpetCard[5], Card(13, kHearts));
    EXPECT_EQ(Face(g.P1(5)), iCard(Card(13, kHearts)));
    EXPECT_EQ(g.Table().Tag(g.P1(5)), " 39");
    EXPECT_EQ(g.Table()[g.P1(5)].left, 4200);
    EXPECT_EQ(g.S().CarpetCard[6], Card(12, kHearts));
    EXPECT_EQ(Face(g.P1(6)), iCard(Card(12, kHearts)));
    EXPECT_EQ(g.S().FoundationCard, (std::array<CardNumber, 4>{Card(4, kClubs), Card(2, kDiamonds), 27, 40}));
    EXPECT_EQ(g.Table().Tag(g.F(0)), " 4");
}

// The whole stock turned without a move: 28 cards on the waste. Auto Play
// clears the carpet; the waste is played off, its king of hearts parked in
// the first gap and sent up at last by Auto Play, which wins.
TEST_F(CarpetTest, TwentyEightCardWastePlaysOffAndAutoPlayWinsOnce) {
    std::vector<std::pair<int, int>> placed{{1, Card(13, kHearts)}};
    for (int r = 2; r <= 12; ++r) placed.push_back({r, Card(r, kHearts)});
    for (int r = 2; r <= 13; ++r) placed.push_back({11 + r, Card(r, kSpades)});
    for (int r = 10; r <= 13; ++r) placed.push_back({15 + r, Card(r, kDiamonds)});
    h.Lay(AcesLast(NonAcesWith(placed)));
    for (int turn = 1; turn <= 27; ++turn) ASSERT_TRUE(h.ClickAsPlayer(g.pDeck));
    EXPECT_EQ(g.S().WasteCount, 28);
    EXPECT_EQ(g.S().WastePile[28], Card(13, kHearts));
    EXPECT_EQ(g.S().WastePile[1], Card(13, kDiamonds));
    EXPECT_FALSE(Shown(g.pDeck));
    ExpectPanels(4, 0);
    const std::vector<std::string> turned = Snapshot(g.Table());
    h.Click(g.pDeck);  // an empty stock turns nothing
    EXPECT_EQ(Snapshot(g.Table()), turned);

    AutoPlay();
    ExpectPanels(24, 0);
    int dialogs = 0;
    std::string scoreDuringDialog;
    h.services.onWinDialog = [&] {
        ++dialogs;
        scoreDuringDialog = g.Panel(2);
    };
    ASSERT_TRUE(h.ClickAsPlayer(g.pWaste));  // the king parks in the first gap
    EXPECT_EQ(g.S().CarpetCard[0], Card(13, kHearts));
    ExpectPanels(24, 0);
    for (int n = 0; n < 27; ++n) ASSERT_TRUE(h.ClickAsPlayer(g.pWaste)) << n;
    EXPECT_FALSE(Shown(g.pWaste));
    EXPECT_EQ(g.S().WasteCount, 0);
    ExpectPanels(51, 0);
    EXPECT_EQ(dialogs, 0);

    AutoPlay();
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(h.services.winDialogs, 1);
    EXPECT_EQ(scoreDuringDialog, "Score:  52");
    EXPECT_TRUE(h.start.deal.GameWon);
    EXPECT_FALSE(Shown(g.P1(0)));
    ExpectPanels(52, 0);
}

// The aces first, in the middle and last; the walk stops at 52 although
// 53..104 hold the cards of an earlier two-pack deal.
TEST_F(CarpetTest, DealTakesTheAcesOutWhereverTheyStandAndStopsAtFiftyTwo) {
    const std::vector<int> dealt = NonAcesWith({});
    RedealOverAnEarlierTwoPackDeal(WithAcesAt(dealt, {1, 20, 35, 52}));
    for (int k = 0; k < 20; ++k)
        EXPECT_EQ(Face(g.P1(k)), iCard(dealt[static_cast<std::size_t>(47 - k)])) << "P1(" << k << ")";
    EXPECT_EQ(WasteTop(), dealt[27]);
    for (int turn = 1; turn <= 27; ++turn) {
        h.Click(g.pDeck);
        EXPECT_EQ(WasteTop(), dealt[static_cast<std::size_t>(27 - turn)]);
    }
}

// The search keeps the carpet as the cards on it, wherever they lie: the
// king of spades from the waste fills the gap of whichever two went up first.
TEST_F(CarpetTest, TheSearchKnowsTheCarpetByItsCardsNotByTheirPlaces) {
    const std::vector<int> order =
        AcesLast(NonAcesWith({{48, Card(2, kClubs)}, {47, Card(2, kDiamonds)}, {28, Card(13, kSpades)}}));
    h.Lay(order);
    for (const int control : {g.P1(0), g.pWaste, g.P1(1)}) ASSERT_TRUE(h.ClickAsPlayer(control));
    const corvalen::Snapshot<CarpetState> first = Now();
    h.Lay(order);
    for (const int control : {g.P1(1), g.pWaste, g.P1(0)}) ASSERT_TRUE(h.ClickAsPlayer(control));
    const corvalen::Snapshot<CarpetState> second = Now();
    EXPECT_EQ(first.s.CarpetCard[0], Card(13, kSpades));
    EXPECT_EQ(second.s.CarpetCard[1], Card(13, kSpades));
    EXPECT_EQ(frmCarpet::Key(first), frmCarpet::Key(second));
    ASSERT_TRUE(h.ClickAsPlayer(g.pDeck));
    EXPECT_NE(frmCarpet::Key(Now()), frmCarpet::Key(second));
}

// A card that fits goes up at once, from the carpet first, then from the
// waste; Auto Play, which only sends up cards that fit, is never searched.
TEST_F(CarpetTest, TheSearchSendsUpEveryCardThatFitsAtOnce) {
    // The two of clubs in P1(0), the nines to kings in P1(1..19) but the nine
    // of clubs, which is the waste; the stock turns the three of clubs first.
    std::vector<std::pair<int, int>> placed = {{48, Card(2, kClubs)}, {28, Card(9, kClubs)}, {27, Card(3, kClubs)}};
    int at = 47;
    for (int suit = 0; suit < 4; ++suit)
        for (int rank = suit == kClubs ? 10 : 9; rank <= 13; ++rank) placed.push_back({at--, Card(rank, suit)});
    h.Lay(AcesLast(NonAcesWith(placed)));
    ActionList legal;
    g.LegalActions(legal);
    EXPECT_TRUE(legal.Contains(CommandOf(frmCarpet::kAutoPlay)));
    EXPECT_EQ(Forced(), std::vector<Action>{ClickOn(g.P1(0))});
    ASSERT_TRUE(h.ClickAsPlayer(g.P1(0)));
    EXPECT_EQ(Forced(), std::vector<Action>{});  // the nine of clubs would only fill the gap
    ASSERT_TRUE(h.ClickAsPlayer(g.pDeck));
    EXPECT_EQ(Forced(), std::vector<Action>{ClickOn(g.pWaste)});
}

TEST_F(CarpetTest, NearItsWinsTheSearchDecidesAsWithoutItsShortcuts) {
    // Shuffled deals the search wins.
    std::vector<std::vector<int>> deals;
    while (deals.size() < 6) {
        h.start.RunCommand(Command::GameDeal);
        if (g.Search(SearchLimits{}).verdict == Verdict::Winnable)
            deals.emplace_back(h.start.ShuffleDeck.begin() + 1, h.start.ShuffleDeck.begin() + 53);
    }
    const testing::NearWinsRecord checked = testing::CheckShortcutsNearWins(h, g, deals, 52, 100'000);
    EXPECT_EQ(checked.fault, "");
    EXPECT_GT(checked.won, 30);
    EXPECT_GT(checked.lost, 5);
}

}  // namespace
}  // namespace corvalen
