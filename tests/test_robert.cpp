// Robert: the deal, the waste played one rank up or down onto the foundation,
// the stock and its three passes, the placeholders, Redeal and the win.
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "stock/OnePass.h"
#include "stock/frmRobert.h"
#include "support/StockPlay.h"

namespace corvalen {
namespace {

using testing::Card;
using testing::ClickStockPlace;
using testing::DealOrder;
using testing::Harness;
using testing::MoveCase;
using testing::OrderWith;
using testing::PlaceView;
using testing::ReverseOrder;
using testing::Snapshot;
using testing::ViewOf;
using testing::kClubs;
using testing::kDiamonds;
using testing::kHearts;
using testing::kSpades;
namespace games = testing::games;

// Unlike in Quadrille, the placeholder does not hide the stock's back but lies in front of it,
// hence the true in the expected view.
class RobertTest : public testing::StockTest<frmRobert, games::kRobert> {
protected:
    // The placeholder lies over the still shown back.
    PlaceView PlaceholderShows() const { return {frmRobert::DeckPic, EmptyPilePicture(), true}; }
};

TEST_F(RobertTest, DealPutsTheStarterOnTheFoundationAndTurnsTheFirstCard) {
    // Set before the deal, so that the stock drawn by the deal has to use this back.
    h.start.DeckBackIndex = 4;
    h.Lay(ReverseOrder());  // DealtDeck(n) = 53 - n

    EXPECT_EQ(t[frmRobert::Foundation].picture, iCard(Card(1, kClubs)));  // DealtDeck(52)
    EXPECT_EQ(t[frmRobert::WasteDeck].picture, iCard(Card(13, kSpades)));  // DealtDeck(1)
    EXPECT_EQ(t[frmRobert::Deck].picture, iDeck(4));
    // Pairs of rows share a corner, since each placeholder lies exactly on its pile. At the deal
    // both placeholders are hidden and the three real places are shown without a border.
    for (const auto& [id, left, top, shown] :
         {std::tuple{frmRobert::Deck, 4200, 1680, true}, {frmRobert::DeckPic, 4200, 1680, false},
          {frmRobert::WasteDeck, 4200, 3360, true}, {frmRobert::WastePic, 4200, 3360, false},
          {frmRobert::Foundation, 5520, 2520, true}}) {
        SCOPED_TRACE(g.ControlName(id));
        EXPECT_EQ((std::pair{t[id].left, t[id].top}), (std::pair{left, top}));
        EXPECT_EQ(t.Visible(id), shown);
        EXPECT_FALSE(t[id].border);
    }
    // Each placeholder lies in front of its pile.
    const std::vector<int>& z = t.ZOrder();
    // Gives the position of a control in the drawing order, where a higher position is nearer the
    // front. As pile and placeholder share a corner, this order decides which of them is seen.
    const auto rank = [&](int id) { return std::find(z.begin(), z.end(), id) - z.begin(); };
    EXPECT_GT(rank(frmRobert::DeckPic), rank(frmRobert::Deck));
    EXPECT_GT(rank(frmRobert::WastePic), rank(frmRobert::WasteDeck));

    // The starter counts as a card already played, so the score opens at 1 and 51 cards are left.
    EXPECT_EQ(h.start.deal.Score, 1);
    ASSERT_EQ(g.PanelCount(), 4);
    EXPECT_EQ(g.Panel(1), "Robert");
    EXPECT_EQ(g.Panel(2), "Score:  1");
    EXPECT_EQ(g.Panel(3), "Redeals: 02");
    EXPECT_EQ(g.Panel(4), "Cards Left in Deck:  51");
}

// The waste card (DealtDeck(1), diamonds) against the starter (clubs).
class RobertMoveTest : public RobertTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(RobertMoveTest, WasteCardPlaysOneRankAwayWithKingAndAceAdjacent) {
    const MoveCase m = GetParam();
    const int starter = Card(m.onRank, kClubs), card = Card(m.cardRank, kDiamonds);
    // Position 52 becomes the starter and position 1 the first waste card. Their suits differ, so
    // an accepted play also shows that suit does not matter.
    h.Lay(OrderWith({{52, starter}, {1, card}}));
    ASSERT_TRUE(h.ClickAsPlayer(frmRobert::WasteDeck));
    EXPECT_EQ(t[frmRobert::Foundation].picture, iCard(m.plays ? card : starter));
    // The played card was alone on the waste, so a play swaps the waste for its placeholder. A
    // refusal leaves the waste as it was.
    EXPECT_EQ(t.Visible(frmRobert::WasteDeck), !m.plays);
    EXPECT_EQ(t.Visible(frmRobert::WastePic), m.plays);
    EXPECT_EQ(g.Panel(2), m.plays ? "Score:  2" : "Score:  1");
    EXPECT_EQ(g.Panel(4), m.plays ? "Cards Left in Deck:  50" : "Cards Left in Deck:  51");
}

// The refused rows take the nearest misses: the same rank, two ranks up, two ranks down, and two
// ranks away at either end of the suit, where the king and ace join.
INSTANTIATE_TEST_SUITE_P(Ranks, RobertMoveTest,
                         ::testing::Values(MoveCase{13, 12, true}, MoveCase{13, 1, true},  // a king takes Q and A
                                           MoveCase{1, 13, true}, MoveCase{1, 2, true},    // an ace takes K and 2
                                           MoveCase{5, 4, true}, MoveCase{5, 6, true},     //
                                           MoveCase{5, 5, false}, MoveCase{5, 7, false}, MoveCase{5, 3, false},
                                           MoveCase{13, 11, false}, MoveCase{1, 3, false}),
                         [](const auto& c) {
                             // GoogleTest accepts only letters, digits and underscores here and
                             // needs each name to be unique. The pair of ranks gives that, as in
                             // On13Card12.
                             return "On" + std::to_string(c.param.onRank) + "Card" + std::to_string(c.param.cardRank);
                         });

TEST_F(RobertTest, StockTurnsThreePassesAndThenLeavesTheTable) {
    h.Lay(ReverseOrder());  // the waste's top DealtDeck(n) is card 53 - n
    // The starter is out of the stock, so a pass has 51 cards. The deal turns the first, 50 turns
    // reach card 51, and the next passes end at 50 + 51 = 101 and 101 + 51 = 152. Turn 153 removes
    // the stock.
    TurnThroughPasses(DealOrder(h.start),
                      {{0, 1, PassRow::Back, "Redeals: 02"},
                       {1, 2, PassRow::Back, "Redeals: 02"},
                       {50, 51, PassRow::Placeholder, "Redeals: 01"},
                       {51, 1, PassRow::Back, "Redeals: 01"},
                       {101, 51, PassRow::Placeholder, "Redeals: 00"},
                       {102, 1, PassRow::Back, "Redeals: 00"},
                       {152, 51, PassRow::Placeholder, "Redeals: 00"},
                       {153, 51, PassRow::Gone, "Redeals: 00"}},
                      PlaceholderShows(), 4, "Cards Left in Deck:  51");
    // With the stock gone there is nothing to click, so the click is reported as not taken.
    EXPECT_FALSE(ClickStockPlace(h, frmRobert::Deck));
    // The waste still plays: the two of clubs onto the ace, then the three.
    ASSERT_TRUE(h.ClickAsPlayer(frmRobert::WasteDeck));
    // The two was DealtDeck(51), and playing it uncovers DealtDeck(50), which is card 53 - 50 = 3,
    // the three of clubs.
    ASSERT_TRUE(h.ClickAsPlayer(frmRobert::WasteDeck));
    EXPECT_EQ(t[frmRobert::Foundation].picture, iCard(Card(3, kClubs)));
    EXPECT_EQ(g.Panel(2), "Score:  3");
    // Plays after the last pass change the score and the cards left, but not the redeals.
    EXPECT_EQ(g.Panel(3), "Redeals: 00");
    EXPECT_EQ(g.Panel(4), "Cards Left in Deck:  49");
}

TEST_F(RobertTest, PlayingTheOnlyWasteCardShowsThePlaceholderUntilTheNextTurn) {
    // The six fits the five and is the only card on the waste. The jack behind it is there just to
    // be recognised after the next turn.
    h.Lay(OrderWith({{52, Card(5, kClubs)}, {1, Card(6, kDiamonds)}, {2, Card(11, kHearts)}}));
    ASSERT_TRUE(h.ClickAsPlayer(frmRobert::WasteDeck));
    EXPECT_EQ(ViewOf(g, frmRobert::WasteDeck), WasteEmpty());
    Turn(1);
    EXPECT_EQ(ViewOf(g, frmRobert::WasteDeck), WasteShows(Card(11, kHearts)));
    // The placeholder has to go again as soon as a card is turned, or it would cover that card.
    EXPECT_FALSE(t.Visible(frmRobert::WastePic));
}

TEST_F(RobertTest, PlayingTheTopOfThreeShowsTheCardBeforeItAndTheStockGoesOnAfterIt) {
    h.Lay(OrderWith({{52, Card(5, kClubs)}, {1, Card(11, kHearts)}, {2, Card(9, kHearts)}, {3, Card(6, kSpades)},
                     {4, Card(13, kDiamonds)}}));
    Turn(2);
    ASSERT_TRUE(h.ClickAsPlayer(frmRobert::WasteDeck));  // the six onto the five
    EXPECT_EQ(t[frmRobert::Foundation].picture, iCard(Card(6, kSpades)));
    // Taking the six out closes the gap in the order, so the card turned before it, the nine, is
    // on top again.
    EXPECT_EQ(ViewOf(g, frmRobert::WasteDeck), WasteShows(Card(9, kHearts)));
    Turn(1);
    // The stock must go on with the fourth card. Showing the nine again, or skipping the king,
    // would mean the place in the stock was not adjusted for the card removed.
    EXPECT_EQ(ViewOf(g, frmRobert::WasteDeck), WasteShows(Card(13, kDiamonds)));
    EXPECT_EQ(g.Panel(4), "Cards Left in Deck:  50");
}

TEST_F(RobertTest, RedealRestoresTheDealOrderThatPlayChanged) {
    // On the five of clubs: the six alone on the waste, then the seven over a
    // jack, then the eight.
    h.Lay(OrderWith({{52, Card(5, kClubs)}, {1, Card(6, kDiamonds)}, {2, Card(11, kHearts)}, {3, Card(7, kDiamonds)},
                     {4, Card(8, kSpades)}}));
    const AsDealt dealt = Dealt();
    // The saved panels are counted from 0, so index 3 here is the text that Panel(4) returns.
    ASSERT_EQ(dealt.panels[3], "Cards Left in Deck:  51");
    ASSERT_TRUE(h.ClickAsPlayer(frmRobert::WasteDeck));
    Turn(2);
    ASSERT_TRUE(h.ClickAsPlayer(frmRobert::WasteDeck));  // the seven, the jack under it
    Turn(1);
    ASSERT_TRUE(h.ClickAsPlayer(frmRobert::WasteDeck));
    // One point for the starter and one for each of the three plays.
    ASSERT_EQ(h.start.deal.Score, 4);
    // Makes sure that the plays really altered the order. If they had not, the redeal check below
    // would pass without restoring anything.
    ASSERT_NE(DealOrder(h.start), dealt.order);
    ExpectRedealRestores(dealt);
}

// Plays ReverseOrder down from the king of spades onto the ace of clubs,
// waste and stock by turns, until the given number of cards have been played.
void PlayDown(Harness& h, int plays) {
    // The deal has already turned the first card, so the stock is clicked only between plays. Each
    // card is one rank below the last, and a new suit begins with its king on the ace before it.
    for (int k = 0; k < plays; ++k) {
        if (k > 0) {
            ASSERT_TRUE(ClickStockPlace(h, frmRobert::Deck));
        }
        ASSERT_TRUE(h.ClickAsPlayer(frmRobert::WasteDeck));
        // The starter gives 1 and this is play k + 1, so the score is k + 2: 2 after the first
        // play and 51 after fifty.
        ASSERT_EQ(h.start.deal.Score, k + 2) << "play " << k;
    }
}

TEST_F(RobertTest, ASingleCardTurnsBackOntoItselfWithTheBackShowingAndNoPass) {
    h.Lay(ReverseOrder());
    // Fifty of the 51 cards are played, which leaves only the two of clubs, DealtDeck(51), in the
    // stock.
    PlayDown(h, 50);
    Turn(1);  // the last card: the placeholder, one pass
    ASSERT_EQ(g.Panel(3), "Redeals: 01");
    ASSERT_EQ(ViewOf(g, frmRobert::Deck), PlaceholderShows());
    // Three clicks are more than the one redeal left. If each counted as a pass, the stock would
    // run out here. Instead the single card comes back each time and the count stays at 1.
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE("click " + std::to_string(k));
        Turn(1);
        EXPECT_EQ(ViewOf(g, frmRobert::Deck), BackShows());
        EXPECT_EQ(ViewOf(g, frmRobert::WasteDeck), WasteShows(Card(2, kClubs)));
        EXPECT_EQ(g.S().PassCount, 1);
        EXPECT_EQ(g.Panel(3), "Redeals: 01");
    }
}

TEST_F(RobertTest, FiftyFirstPlayWinsOnceThenTheStockClickTakesTheStockAway) {
    // Kept so that the back can be put back before the closing redeal, as the snapshot comparison
    // covers the whole table.
    const std::int16_t back = h.start.DeckBackIndex;
    h.Lay(ReverseOrder());  // every card fits as it comes
    const std::vector<std::string> dealt = Snapshot(t);
    const std::int32_t wins = h.start.TotalWins;
    // Starts as true, so a callback that never runs cannot pass for a flag that was found unset.
    bool wonDuringDialog = true;
    std::string scoreDuringDialog;
    h.services.onWinDialog = [&] {
        wonDuringDialog = h.start.deal.GameWon;
        scoreDuringDialog = g.Panel(2);
    };
    PlayDown(h, 50);
    // Fifty plays are one short of a win, so no dialog may have appeared yet.
    EXPECT_EQ(h.services.winDialogs, 0);
    Turn(1);
    EXPECT_EQ(ViewOf(g, frmRobert::Deck), PlaceholderShows());
    EXPECT_EQ(g.Panel(3), "Redeals: 01");
    ASSERT_TRUE(h.ClickAsPlayer(frmRobert::WasteDeck));
    EXPECT_EQ(h.services.winDialogs, 1);
    EXPECT_EQ(h.services.calls.back(), "WinDialog:Robert");
    // While the dialog was open the score already stood at 52 but the game was not yet marked as
    // won. The mark is there once the click has returned.
    EXPECT_FALSE(wonDuringDialog);
    EXPECT_EQ(scoreDuringDialog, "Score:  52");
    EXPECT_TRUE(h.start.deal.GameWon);
    EXPECT_EQ(g.Panel(4), "Cards Left in Deck:  0");

    // Deck Back over the covered stock, then over the stock taken away.
    h.start.DeckBackIndex = 7;
    h.start.RunCommand(Command::OptionsDeck);
    EXPECT_EQ(t[frmRobert::Deck].picture, iDeck(7));
    // Changing the back must redraw the stock beneath the placeholder without taking the
    // placeholder away.
    EXPECT_EQ(ViewOf(g, frmRobert::Deck), PlaceholderShows());
    Turn(1);  // after the win: the stock goes, the waste's placeholder stays
    EXPECT_FALSE(t.Visible(frmRobert::Deck));
    EXPECT_FALSE(t.Visible(frmRobert::DeckPic));
    EXPECT_EQ(ViewOf(g, frmRobert::WasteDeck), WasteEmpty());
    EXPECT_EQ(g.Panel(2), "Score:  52");
    h.start.DeckBackIndex = 2;
    h.start.RunCommand(Command::OptionsDeck);
    EXPECT_EQ(t[frmRobert::Deck].picture, iDeck(2));
    // The new picture is set even on a hidden stock, but setting it must not make the stock
    // visible again.
    EXPECT_FALSE(t.Visible(frmRobert::Deck));
    // No click anywhere on the finished table may announce the win a second time.
    h.ClickAllOver();
    EXPECT_EQ(h.services.winDialogs, 1);

    h.start.DeckBackIndex = back;
    h.start.RunCommand(Command::GameRedeal);
    // Read after the extra clicks and the redeal, so it shows that the win was counted exactly
    // once.
    EXPECT_EQ(h.start.TotalWins, wins + 1);
    EXPECT_EQ(Snapshot(t), dealt);
}

TEST_F(RobertTest, PublicProceduresPlayTheWasteCardAsTheClickDoes) {
    h.Lay(OrderWith({{52, Card(5, kClubs)}, {1, Card(11, kHearts)}, {2, Card(6, kSpades)}}));
    Turn(1);
    // The two calls together stand for one click on the waste: the first moves the card and the
    // second brings the total up to date.
    g.RemoveWasteCard();
    g.CheckTotal();
    const std::vector<std::string> byProcedures = Snapshot(t);
    const RobertState state = g.S();
    h.start.RunCommand(Command::GameUndo);
    h.start.RunCommand(Command::GameUndo);
    // Confirms that the undos have taken the play back, so that the click starts from the same
    // position as the procedures did.
    ASSERT_EQ(g.Panel(2), "Score:  1");
    ASSERT_TRUE(h.ClickAsPlayer(frmRobert::WasteDeck));
    EXPECT_EQ(Snapshot(t), byProcedures);
    // The snapshot compares what the table shows, while this compares the game's own state, which
    // could differ behind an identical picture.
    EXPECT_EQ(g.S(), state);
}

// What one pass can play, worked out by trying every way through it: the
// waste x[0..m) and the stock after it, the foundation from rank f.
class PassByHand {
public:
    PassByHand(const onepass::Ranks& x, int m, int f, const onepass::Takes& takes) : x_(x), takes_(takes) {
        Visit(m, 0, f);
    }
    bool ClearsAll() const { return clears_; }
    // By the rank the foundation ends on: the most played by the pass's end.
    onepass::ByRank MostPlayed() const { return most_; }

private:
    void Visit(int j, unsigned played, int rank) {
        if (!seen_.insert({j, played, rank}).second) return;
        const int count = __builtin_popcount(played);
        if (j == x_.n) {
            auto& best = most_[static_cast<std::size_t>(rank)];
            best = std::max<std::int8_t>(best, static_cast<std::int8_t>(count));
            if (count == x_.n) clears_ = true;
        }
        int top = j - 1;  // the waste's top: the last card turned that is still there
        while (top >= 0 && (played >> top & 1)) --top;
        if (top >= 0) {
            const int r = x_.at[static_cast<std::size_t>(top)];
            if (takes_[static_cast<std::size_t>(rank)] >> r & 1) Visit(j, played | 1u << top, r);
        }
        if (j < x_.n) Visit(j + 1, played, rank);
    }
    onepass::Ranks x_;
    onepass::Takes takes_;
    std::set<std::tuple<int, unsigned, int>> seen_;
    bool clears_ = false;
    onepass::ByRank most_ = [] {
        onepass::ByRank none;
        none.fill(onepass::kNoWay);
        return none;
    }();
};

// The longest part of x that a pass from an empty waste plays in full, by
// the rank it starts from, found by trying every part.
onepass::ByRank LongestByHand(const onepass::Ranks& x, const onepass::Takes& takes) {
    onepass::ByRank longest;
    longest.fill(0);
    for (unsigned part = 1; part < 1u << x.n; ++part) {
        onepass::Ranks y;
        for (int i = 0; i < x.n; ++i)
            if (part >> i & 1) y.at[static_cast<std::size_t>(y.n++)] = x.at[static_cast<std::size_t>(i)];
        for (int s = 1; s <= 13; ++s)
            if (PassByHand(y, 0, s, takes).ClearsAll())
                longest[static_cast<std::size_t>(s)] = std::max<std::int8_t>(longest[static_cast<std::size_t>(s)], static_cast<std::int8_t>(y.n));
    }
    return longest;
}

onepass::Takes Takes(bool downToo) {
    onepass::Takes takes{};
    for (int e = 1; e <= 13; ++e)
        for (int r = 1; r <= 13; ++r)
            if (downToo ? OneRankApart(r, e, Wrap::AceKing) : r == e % 13 + 1)
                takes[static_cast<std::size_t>(e)] |= onepass::RankSet(1u << r);
    return takes;
}

TEST(RobertOnePass, WhatOnePassCanPlayIsWhatTryingEveryWayFinds) {
    const onepass::Takes oneApart = Takes(true);
    std::mt19937 random(20);
    for (int trial = 0; trial < 400; ++trial) {
        // Few ranks, so that runs often fit.
        const int ranks = 3 + trial % 5;
        onepass::Ranks x;
        x.n = 1 + static_cast<int>(random() % (trial % 4 == 0 ? 9 : 14));
        for (int i = 0; i < x.n; ++i) x.at[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(1 + random() % ranks);
        const int m = static_cast<int>(random() % static_cast<unsigned>(x.n + 1));
        const int f = 1 + static_cast<int>(random() % static_cast<unsigned>(ranks));
        SCOPED_TRACE("trial " + std::to_string(trial));
        const PassByHand byHand(x, m, f, oneApart);
        EXPECT_EQ(onepass::ClearsAll(x, m, f, oneApart), byHand.ClearsAll());
        const onepass::ByRank most = onepass::MostPlayed(x, m, f, oneApart);
        for (std::size_t e = 1; e <= 13; ++e) EXPECT_EQ(most[e], byHand.MostPlayed()[e]) << "ending on " << e;
        if (trial % 4 != 0) continue;
        const onepass::ByRank longest = LongestByHand(x, oneApart);
        const onepass::ByRank cleared = onepass::LongestCleared(x, oneApart);
        for (std::size_t s = 1; s <= 13; ++s) EXPECT_EQ(cleared[s], longest[s]) << "from " << s;
    }
}

// The figures reuse what earlier calls worked out for the cards their
// sequences end in: calls in a search's order (a waste card played, a card
// turned, a return to an earlier position, a card changed anywhere), under
// two rules in turn, must give what each sequence gives on its own.
TEST(RobertOnePass, FiguresStayRightWhenCallsShareTheirSequencesEnds) {
    const onepass::Takes rules[] = {Takes(true), Takes(false)};
    std::mt19937 random(85);
    for (int walk = 0; walk < 40; ++walk) {
        onepass::Ranks start;
        start.n = 6 + static_cast<int>(random() % 5);
        for (int i = 0; i < start.n; ++i) start.at[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(1 + random() % 4);
        std::vector<std::pair<onepass::Ranks, int>> path{{start, static_cast<int>(random() % 3)}};
        for (int step = 0; step < 12; ++step) {
            auto [x, m] = path[step % 4 == 3 ? random() % path.size() : path.size() - 1];
            switch (random() % 4) {
            case 0:  // the waste's top played
                if (m == 0) break;
                std::copy(x.at.begin() + m, x.at.begin() + x.n, x.at.begin() + m - 1);
                --x.n;
                --m;
                break;
            case 1:  // a card turned
                if (m < x.n) ++m;
                break;
            default:  // a card changed
                if (x.n > 0) x.at[random() % static_cast<unsigned>(x.n)] = static_cast<std::uint8_t>(1 + random() % 4);
            }
            path.emplace_back(x, m);
            const onepass::Takes& takes = rules[step % 3 == 2 ? 1 : 0];
            const int f = 1 + static_cast<int>(random() % 4);
            SCOPED_TRACE("walk " + std::to_string(walk) + " step " + std::to_string(step));
            const PassByHand byHand(x, m, f, takes);
            const auto most = [&] {
                const onepass::ByRank got = onepass::MostPlayed(x, m, f, takes);
                for (std::size_t e = 1; e <= 13; ++e) EXPECT_EQ(got[e], byHand.MostPlayed()[e]) << "ending on " << e;
            };
            if (step % 2 == 0) most();
            EXPECT_EQ(onepass::ClearsAll(x, m, f, takes), byHand.ClearsAll());
            if (step % 2 == 1) most();
            const onepass::ByRank longest = LongestByHand(x, takes);
            const onepass::ByRank cleared = onepass::LongestCleared(x, takes);
            for (std::size_t s = 1; s <= 13; ++s) EXPECT_EQ(cleared[s], longest[s]) << "from " << s;
        }
    }
}

TEST_F(RobertTest, LatePositionsGetTheSameVerdictWithTheSearchsShortcutsAsWithout) {
    // Random late positions: a short sequence that one walk of ranks would
    // play, with a few of its cards swapped, in any pass, the waste anywhere.
    std::mt19937 random(61);
    int won = 0, lost = 0;
    for (int trial = 0; trial < 200; ++trial) {
        corvalen::Snapshot<RobertState> p{h.start.deal, g.S()};
        RobertState& s = p.s;
        s.FoundationRank = static_cast<std::int16_t>(1 + random() % 13);
        s.FoundationCard = static_cast<CardNumber>(Card(s.FoundationRank, kClubs));
        s.CardsLeft = static_cast<std::int16_t>(4 + random() % 11);
        std::vector<int> cards;
        std::array<int, 14> used{};
        for (int n = 0, rank = s.FoundationRank; n < s.CardsLeft; ++n) {
            do rank = random() % 2 ? rank % 13 + 1 : (rank + 11) % 13 + 1;
            while (used[static_cast<std::size_t>(rank)] == 3);
            cards.push_back(Card(rank, kDiamonds + used[static_cast<std::size_t>(rank)]++));
        }
        for (int k = static_cast<int>(random() % 4); k > 0; --k)
            std::swap(cards[random() % cards.size()], cards[random() % cards.size()]);
        for (int n = 1; n <= s.CardsLeft; ++n)
            p.deal.DealtDeck[static_cast<std::size_t>(n)] = static_cast<CardNumber>(cards[static_cast<std::size_t>(n - 1)]);
        s.WasteTop = static_cast<std::int16_t>(random() % static_cast<unsigned>(s.CardsLeft + 1));
        s.WasteRank = s.WasteTop >= 1 ? RankAt(p.deal, s.WasteTop) : std::int16_t{0};
        // The last card turned has counted a pass.
        const bool stockTurned = s.WasteTop == s.CardsLeft;
        s.PassCount = static_cast<std::int16_t>(stockTurned ? 1 + random() % 3 : random() % 3);
        s.DeckPicShown = stockTurned;
        s.DeckShown = true;
        p.deal.Score = static_cast<std::int16_t>(52 - s.CardsLeft);
        p.deal.GameWon = false;
        bool winnable = false;
        ASSERT_EQ(testing::ShortcutsAgree(g.GameRulesOf(), p, winnable), "") << "trial " << trial;
        (winnable ? won : lost) += 1;
    }
    // Both verdicts were put to the test.
    EXPECT_GT(won, 20);
    EXPECT_GT(lost, 20);
}

}  // namespace
}  // namespace corvalen
