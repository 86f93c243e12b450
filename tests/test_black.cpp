// Black Hole: seventeen fans of three, the top card of a fan into the hole.
#include <gtest/gtest.h>

#include <numeric>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "sequence/frmBlack.h"
#include "support/Harness.h"

namespace corvalen {
namespace {

using testing::Card;
using testing::Harness;
using testing::ReverseOrder;
using testing::OrderWith;
using testing::Snapshot;

constexpr int kBlack = testing::games::kBlackHole;
using testing::kClubs;
using testing::kDiamonds;
using testing::kHearts;
using testing::kSpades;

class BlackTest : public ::testing::Test {
protected:
    Harness h;
    frmBlack& g = h.Open<frmBlack>(kBlack);
};

TEST_F(BlackTest, DealLaysOutSeventeenFansAndTheLastCardInTheHole) {
    const std::vector<int> order = ReverseOrder();
    h.Lay(order);
    const CardTable& t = g.Table();
    for (int k = 0; k < 51; ++k) {
        SCOPED_TRACE("P1(" + std::to_string(k) + ")");
        const CardControl& c = t[g.P1(k)];
        const int fan = k / 3;
        EXPECT_EQ(c.picture, iCard(order[static_cast<std::size_t>(k)]));
        EXPECT_TRUE(c.visible);
        EXPECT_FALSE(c.border);
        // Each card lies over the one before it in its fan: its strip at the
        // left shows, the rest is covered by the top card.
        const PixelRect px = c.Pixels();
        EXPECT_EQ(t.HitTest(px.x + 2, px.y + 50), g.P1(k));
        EXPECT_EQ(t.HitTest(px.x + 50, px.y + 50), g.P1(fan * 3 + 2));
    }
    // A few places as the table gives them: fans of five in a row, the hole at the end of the last row.
    for (const auto& [k, left, top] : {std::tuple{0, 952, 600}, {2, 1672, 600}, {14, 9352, 600}, {15, 952, 2160},
                                       {50, 3592, 5280}})
        EXPECT_EQ((std::pair{t[g.P1(k)].left, t[g.P1(k)].top}), (std::pair{left, top})) << "P1(" << k << ")";
    EXPECT_EQ((std::pair{t[g.pFound].left, t[g.pFound].top}), (std::pair{9352, 5280}));
    EXPECT_EQ(t[g.pFound].picture, iCard(order[51]));
    EXPECT_TRUE(t[g.pFound].visible);
    EXPECT_EQ((std::pair{t[g.pFound].left, t[g.pFound].top}), (std::pair{9352, 5280}));

    EXPECT_EQ(h.start.deal.Score, 1);
    ASSERT_EQ(g.PanelCount(), 2);
    EXPECT_EQ(g.Panel(1), "Black Hole");
    EXPECT_EQ(g.Panel(2), "Score:  1");
}

// The top card of fan 0 (P1(2), DealtDeck(3)) against the hole (DealtDeck(52)).
using testing::MoveCase;

class BlackMoveTest : public BlackTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(BlackMoveTest, TopCardGoesOneRankAboveOrBelowWithAceAndKingAdjacent) {
    const MoveCase m = GetParam();
    const int hole = Card(m.onRank, kClubs);
    const int card = Card(m.cardRank, kHearts);
    h.Lay(OrderWith({{52, hole}, {3, card}}));

    ASSERT_TRUE(h.ClickAsPlayer(g.P1(2)));
    const CardTable& t = g.Table();
    EXPECT_EQ(t.Visible(g.P1(2)), !m.plays);
    EXPECT_EQ(t[g.pFound].picture, iCard(m.plays ? card : hole));
    EXPECT_EQ(h.start.deal.Score, m.plays ? 2 : 1);
    EXPECT_EQ(g.Panel(2), m.plays ? "Score:  2" : "Score:  1");
}

INSTANTIATE_TEST_SUITE_P(Ranks, BlackMoveTest,
                         ::testing::Values(MoveCase{5, 6, true},     // one above
                                           MoveCase{5, 4, true},     // one below
                                           MoveCase{5, 5, false},    // same rank
                                           MoveCase{5, 7, false},    // two above
                                           MoveCase{5, 3, false},    // two below
                                           MoveCase{13, 1, true},    // an ace onto a king
                                           MoveCase{13, 12, true},   // a queen onto a king
                                           MoveCase{13, 11, false},
                                           MoveCase{1, 2, true},     // a two onto an ace
                                           MoveCase{1, 13, true},    // a king onto an ace
                                           MoveCase{1, 12, false},
                                           MoveCase{12, 13, true},   // a king onto a queen
                                           MoveCase{12, 1, false},   // wrap is one step only
                                           MoveCase{2, 13, false}),
                         [](const auto& c) {
                             return "Hole" + std::to_string(c.param.onRank) + "Card" +
                                    std::to_string(c.param.cardRank);
                         });

TEST_F(BlackTest, FanIsPlayedFromTheTopDown) {
    // Hole 5. Fan 0 from the bottom: 7, 6, 4; fan 1's top card is a 5.
    h.Lay(OrderWith({{52, Card(5, kClubs)},
                     {1, Card(7, kDiamonds)},
                     {2, Card(6, kHearts)},
                     {3, Card(4, kDiamonds)},
                     {6, Card(5, kHearts)}}));
    const CardTable& t = g.Table();

    ASSERT_TRUE(h.ClickAsPlayer(g.P1(1)));  // a 6 fits, but it lies under the 4
    EXPECT_TRUE(t.Visible(g.P1(1)));
    EXPECT_EQ(h.start.deal.Score, 1);

    const std::vector<int> plays = {g.P1(2), g.P1(5), g.P1(1), g.P1(0)};  // 4, 5, 6, 7
    for (std::size_t n = 0; n < plays.size(); ++n) {
        SCOPED_TRACE("play " + std::to_string(n));
        ASSERT_TRUE(h.ClickAsPlayer(plays[n]));
        EXPECT_FALSE(t.Visible(plays[n]));
        EXPECT_EQ(h.start.deal.Score, static_cast<int>(n) + 2);
    }
    EXPECT_EQ(t[g.pFound].picture, iCard(Card(7, kDiamonds)));
    EXPECT_EQ(g.Panel(2), "Score:  5");
    // The empty fan's place takes no click.
    const PixelRect fan = t[g.P1(0)].Pixels();
    EXPECT_EQ(t.HitTest(fan.x + 2, fan.y + 50), -1);
    EXPECT_EQ(t.HitTest(fan.x + 60, fan.y + 50), -1);
}

TEST_F(BlackTest, FiftySecondCardInTheHoleWinsAndEndsPlay) {
    // The hole starts with the ace of clubs; the other cards go in ascending
    // order, suit after suit (a king, then the next suit's ace). The n-th card
    // played is the top card of fan n mod 17 at that moment.
    std::vector<std::pair<int, int>> placed = {{52, 1}};
    std::vector<int> plays;
    for (int n = 0; n < 51; ++n) {
        const int k = 3 * (n % 17) + 2 - n / 17;
        placed.push_back({k + 1, n + 2});
        plays.push_back(k);
    }
    h.Lay(OrderWith(placed));
    const std::vector<std::string> dealt = Snapshot(g.Table());

    bool wonFlagDuringDialog = true;
    std::string scoreDuringDialog;
    h.services.onWinDialog = [&] {
        wonFlagDuringDialog = h.start.deal.GameWon;
        scoreDuringDialog = g.Panel(2);
    };
    for (std::size_t n = 0; n < plays.size(); ++n) {
        SCOPED_TRACE("play " + std::to_string(n));
        ASSERT_TRUE(h.ClickAsPlayer(g.P1(plays[n])));
        ASSERT_EQ(h.start.deal.Score, static_cast<int>(n) + 2) << "the card did not play";
        if (n + 1 < plays.size()) {
            ASSERT_EQ(h.services.winDialogs, 0);
            ASSERT_FALSE(h.start.deal.GameWon);
        }
    }

    EXPECT_EQ(h.services.winDialogs, 1);
    EXPECT_EQ(h.services.calls.back(), "WinDialog:Black Hole");
    EXPECT_EQ(h.services.sounds, std::vector<std::string>{"SPACE.WAV"});
    EXPECT_FALSE(wonFlagDuringDialog);
    EXPECT_TRUE(h.start.deal.GameWon);
    EXPECT_EQ(scoreDuringDialog, "Score:  52");
    EXPECT_EQ(g.Table()[g.pFound].picture, iCard(52));

    const std::vector<std::string> won = Snapshot(g.Table());
    h.ClickAllOver();
    EXPECT_EQ(Snapshot(g.Table()), won);
    EXPECT_EQ(h.start.deal.Score, 52);
    EXPECT_EQ(h.services.winDialogs, 1);

    h.start.RunCommand(Command::GameRedeal);
    EXPECT_EQ(Snapshot(g.Table()), dealt);
    EXPECT_EQ(g.Panel(2), "Score:  1");
}

TEST_F(BlackTest, RedealLaysOutTheSameCardsWithEveryFanWhole) {
    // Hole 9; fan 0 ends 10 over 10, fan 1's top card is a jack.
    h.Lay(OrderWith({{52, Card(9, kSpades)}, {3, Card(10, kClubs)}, {2, Card(10, kDiamonds)},
                     {6, Card(11, kDiamonds)}}));
    const std::vector<std::string> dealt = Snapshot(g.Table());
    h.ClickAsPlayer(g.P1(2));
    h.ClickAsPlayer(g.P1(5));
    h.ClickAsPlayer(g.P1(1));
    ASSERT_EQ(h.start.deal.Score, 4);

    h.start.RunCommand(Command::GameRedeal);
    EXPECT_EQ(Snapshot(g.Table()), dealt);
    EXPECT_EQ(h.start.deal.Score, 1);
    EXPECT_EQ(g.Panel(2), "Score:  1");
    // The middle card fits the hole but is covered again.
    ASSERT_TRUE(h.ClickAsPlayer(g.P1(1)));
    EXPECT_TRUE(g.Table().Visible(g.P1(1)));
    ASSERT_TRUE(h.ClickAsPlayer(g.P1(2)));
    EXPECT_FALSE(g.Table().Visible(g.P1(2)));
}

}  // namespace
}  // namespace corvalen
