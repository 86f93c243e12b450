// The adviser without a screen: each position's verdict kept and reused, a
// lost position staying lost, hints, the word when no move is left, winnable
// deals only, and the two options in the store. Background work runs when the
// test says (RecordingServices::RunBackground), so each step can be seen.
#include <gtest/gtest.h>

#include <map>

#include "Advice.h"
#include "Catalogue.h"
#include "ExtraPanels.h"
#include "support/Harness.h"
#include "support/VerdictDeals.h"

namespace corvalen {
namespace {

using testing::Harness;
using testing::OrderedRandom;
using testing::VerdictDeal;
namespace games = testing::games;
namespace text = panel_text;

// Plays deals with known answers through a real Start and checks what the panel says, what a hint
// clicks and how many background jobs it took. Many verdict tests follow one path: lay a deal, run
// the waiting job, note the job count, then act and compare the count, so that an extra search
// shows as a failure. Looking for winnable deals runs on fixed shuffles and a clock moved by hand.
// The move that removes the most cards is tried on small made-up graphs as well as on a real game.
std::string NameOf(int game) { return std::string(Catalogue()[static_cast<std::size_t>(game)].name); }

// Entry 0 of the deck is no card position, so the copy starts at entry 1: 52 cards are entries 1
// to 52, and 104 cards are the whole rest of the array.
std::vector<int> OrderOf(const std::array<CardNumber, 105>& deck, int cards = 52) {
    return {deck.begin() + 1, deck.begin() + 1 + cards};
}

// A Harness that lays a deal; the panel as the adviser has it.
struct Table {
    Harness h;
    Adviser& advice() { return h.start.Advice(); }
    std::string Panel() { return advice().PanelText(); }
    // Opens the window first, which brings a deal of its own, and then replaces that deal with the
    // given order. The job left waiting is the one for this order alone: the family test below
    // runs everything waiting and counts 1.
    Table& Lay(const VerdictDeal& d) {
        h.Open(d.game);
        h.Lay(d.order);
        return *this;
    }
    int Given() const { return h.services.backgroundGiven; }
};

TEST(DealtFrom, IsTheDealTheProtocolLaysOutForEveryGame) {
    for (int game = 0; game < static_cast<int>(Catalogue().size()); ++game) {
        SCOPED_TRACE(NameOf(game));
        Harness h;
        Game& g = h.Open(game);
        // Leaves the table in the middle of play, so anything DealtFrom carried over from the
        // current position would make the copy differ from the fresh deal checked below.
        h.ClickAllOver(40);  // a position of the deal before
        const int cards = g.PacksUsed() == Packs::Two ? 104 : 52;
        const std::vector<std::string> before = testing::Snapshot(g.Table());
        const DealNumber number = h.start.DrawDealNumber();
        const DeckArrays decks = g.OrderOfNumber(number);
        // The copy is made before the same number is dealt on the table. Made afterwards, it would
        // equal the table even if DealtFrom merely copied what lies there.
        const std::unique_ptr<GameSnapshot> copy = g.DealtFrom(decks.DealtDeck);
        ASSERT_TRUE(copy);  // a number's order is one the game deals
        EXPECT_EQ(testing::Snapshot(g.Table()), before);  // the table stays as it was
        h.start.DealOrder(DealKind::New, number);
        EXPECT_TRUE(g.Save()->Equals(*copy));
        EXPECT_EQ(OrderOf(h.start.ShuffleDeck, cards), OrderOf(decks.ShuffleDeck, cards));
        EXPECT_EQ(h.start.dealNumber, number);
    }
}

TEST(DealtFrom, IsNullForAnOrderTheGameNeverDeals) {
    Harness h;
    Game& g = h.Open(games::kDoubleOrQuits);
    std::array<CardNumber, 105> deck{};
    const std::vector<int> kingLast = testing::OrderWith({{52, testing::Card(13, testing::kClubs)}});
    // The deck counts from 1, so kingLast[51], the king, lands in deck[52], the place where this
    // game does not deal one.
    for (std::size_t i = 0; i < kingLast.size(); ++i) deck[i + 1] = static_cast<CardNumber>(kingLast[i]);
    EXPECT_EQ(g.DealtFrom(deck), nullptr);
    deck[52] = testing::Card(1, testing::kClubs);
    deck[1] = testing::Card(13, testing::kClubs);
    EXPECT_NE(g.DealtFrom(deck), nullptr);
}

TEST(Verdict, ThinkingThenTheAnswerForEachFamily) {
    // The pairs hold pointers, so the tables are not copied; as statics they outlive the loop.
    for (const auto& [deals, answer] : {std::pair{&testing::WinnableDeals(), text::kCanBeWon},
                                        std::pair{&testing::LostDeals(), text::kCannotBeWon}}) {
        for (const VerdictDeal& d : *deals) {
            SCOPED_TRACE(NameOf(d.game));
            Table t;
            t.Lay(d);
            EXPECT_EQ(t.Panel(), text::kThinking);
            EXPECT_TRUE(t.advice().PanelShown());
            EXPECT_EQ(t.h.services.RunAllBackground(), 1);
            EXPECT_EQ(t.Panel(), answer);
        }
    }
}

TEST(Verdict, TooHardToTellWhenTheSearchGivesUpAndAHintStillComes) {
    Table t;
    SearchLimits small;  // a budget this deal's search cannot decide within
    small.maxNodes = 1;
    // Set before the deal is laid, because laying it starts the search that has to run under this
    // limit.
    t.advice().SetVerdictLimits(small);
    t.Lay(testing::LostDeals()[0]);  // Golf
    t.h.services.RunAllBackground();
    EXPECT_EQ(t.Panel(), text::kTooHardToTell);
    t.h.start.RunCommand(Command::GameHint);
    EXPECT_EQ(t.h.services.RunAllBackground(), 1);  // the move that removes the most cards
    ASSERT_EQ(t.advice().CurrentHint().clicks.size(), 1u);
    bool changed = false;
    EXPECT_EQ(t.h.game().OnCopy(t.advice().CurrentHint().clicks[0], changed), Outcome::Move);
}

TEST(Verdict, FollowingTheWinningLineNeedsNoSearchAndAWinEmptiesThePanel) {
    for (const VerdictDeal& d : testing::WinnableDeals()) {
        SCOPED_TRACE(NameOf(d.game));
        Table t;
        t.Lay(d);
        t.h.services.RunAllBackground();
        const int given = t.Given();
        for (int step = 0; step < 400 && !t.h.start.deal.GameWon; ++step) {
            t.h.start.RunCommand(Command::GameHint);
            // A copy, not a reference: playing a move clears the adviser's current hint while the
            // loop below is still reading this list.
            const HintPlaces hint = t.advice().CurrentHint();
            ASSERT_FALSE(hint.clicks.empty()) << "step " << step;
            for (const Action& a : hint.clicks) ASSERT_TRUE(t.h.PerformAsPlayer(a)) << "step " << step;
            EXPECT_TRUE(t.advice().CurrentHint().Empty());  // the move took it away
            if (!t.h.start.deal.GameWon) {
                EXPECT_EQ(t.Panel(), text::kCanBeWon) << "step " << step;
            }
        }
        EXPECT_TRUE(t.h.start.deal.GameWon);
        EXPECT_EQ(t.h.services.winDialogs, 1);
        EXPECT_EQ(t.Panel(), "");
        EXPECT_EQ(t.Given(), given);  // every hint and verdict came from the one search
    }
}

TEST(Verdict, ALostPositionStaysLostWithoutAnotherSearch) {
    Table t;
    t.Lay(testing::LostDeals()[0]);  // Golf
    t.h.services.RunAllBackground();
    ASSERT_EQ(t.Panel(), text::kCannotBeWon);
    // One search has answered the deal. A move from a lost position can only lead to another lost
    // one, so this count has to hold until a new deal is drawn.
    const int given = t.Given();
    ActionList legal;
    for (int move = 0; move < 5; ++move) {
        t.h.game().LegalActions(legal);
        ASSERT_FALSE(legal.Empty());
        ASSERT_TRUE(t.h.PerformAsPlayer(legal[legal.Size() - 1]));
        EXPECT_EQ(t.Panel(), text::kCannotBeWon);
    }
    t.h.start.RunCommand(Command::GameUndo);  // back to a position already answered
    EXPECT_EQ(t.Panel(), text::kCannotBeWon);
    t.h.start.RunCommand(Command::GameRedeal);  // the same deal again
    EXPECT_EQ(t.Panel(), text::kCannotBeWon);
    EXPECT_EQ(t.Given(), given);
    t.h.start.RunCommand(Command::GameDeal);  // a new deal is searched
    EXPECT_EQ(t.Given(), given + 1);
    EXPECT_EQ(t.Panel(), text::kThinking);
}

TEST(Verdict, AnUndoneMoveOfAWinnableDealIsSearchedAgainOnlyOffTheLine) {
    Table t;
    t.Lay(testing::WinnableDeals()[0]);  // Golf
    t.h.services.RunAllBackground();
    // Along the line to a position with a move off it.
    ActionList legal;
    // Points into legal, so legal lives outside the loop and must not be filled again once this is
    // set; the loop condition sees to that by ending first.
    const Action* off = nullptr;
    for (int step = 0; step < 40 && !off; ++step) {
        t.h.start.RunCommand(Command::GameHint);
        const Action next = t.advice().CurrentHint().clicks.front();
        t.h.game().LegalActions(legal);
        off = std::find_if(legal.begin(), legal.end(), [&](const Action& a) { return !(a == next); });
        // No other move here. The end pointer is not null, so it has to be reset for the loop to
        // go on, and the winning move is played to reach the next position.
        if (off == legal.end()) {
            off = nullptr;
            ASSERT_TRUE(t.h.PerformAsPlayer(next));
        }
    }
    ASSERT_TRUE(off);
    const int given = t.Given();
    ASSERT_TRUE(t.h.PerformAsPlayer(*off));
    EXPECT_EQ(t.Given(), given + 1);
    EXPECT_EQ(t.Panel(), text::kThinking);
    t.h.start.RunCommand(Command::GameUndo);  // the search of the move undone is dropped
    EXPECT_EQ(t.Panel(), text::kCanBeWon);
    // The position before the move lies on the winning line and is already answered, so no job is
    // left waiting.
    EXPECT_FALSE(t.h.services.background);
}

TEST(Verdict, APickLeavesTheSearchRunning) {
    Table t;
    t.Lay(testing::WinnableDeals()[2]);  // Monte Carlo
    ASSERT_TRUE(t.h.services.background);
    // Both counts are held, so a search stopped and started again would show even if the panel
    // read the same.
    const int cancelled = t.h.services.backgroundCancelled, given = t.Given();
    ASSERT_TRUE(t.h.ClickAsPlayer(0));  // the first card picked
    ASSERT_TRUE(t.h.start.deal.PickActive);
    ASSERT_TRUE(t.h.ClickAsPlayer(0));  // and dropped
    // Picked a third time so that a pick is standing when the answer arrives.
    ASSERT_TRUE(t.h.ClickAsPlayer(0));
    EXPECT_EQ(t.h.services.backgroundCancelled, cancelled);
    EXPECT_EQ(t.Given(), given);
    EXPECT_EQ(t.Panel(), text::kThinking);
    t.h.services.RunAllBackground();
    EXPECT_EQ(t.Panel(), text::kCanBeWon);  // with the pick showing
}

TEST(Verdict, OffItSearchesNothingAndAHintSearchesWhenAsked) {
    Table t;
    t.Lay(testing::LostDeals()[0]);  // Golf
    t.h.start.RunCommand(Command::OptionsShowWinnable);
    EXPECT_FALSE(t.h.start.ShowWinnable);
    EXPECT_FALSE(t.h.services.background);  // the search running stopped
    EXPECT_FALSE(t.advice().PanelShown());
    const int given = t.Given();
    ActionList legal;
    for (int move = 0; move < 3; ++move) {
        t.h.game().LegalActions(legal);
        ASSERT_TRUE(t.h.PerformAsPlayer(legal[0]));
    }
    // Goes back to the deal as laid, so the hint below asks about the start position, and its
    // answer is the one shown when the option comes on again.
    t.h.start.RunCommand(Command::GameRedeal);
    EXPECT_EQ(t.Given(), given);
    t.h.start.RunCommand(Command::GameHint);
    // The command hands over one job at once. The second follows when the first has found the deal
    // lost and so has no winning line to hint from, which is why running everything makes 2.
    EXPECT_EQ(t.Given(), given + 1);
    EXPECT_EQ(t.h.services.RunAllBackground(), 2);  // the verdict, then the move for a lost deal
    const HintPlaces& hint = t.advice().CurrentHint();
    ASSERT_EQ(hint.clicks.size(), 1u);
    bool changed = false;
    EXPECT_EQ(t.h.game().OnCopy(hint.clicks[0], changed), Outcome::Move);
    EXPECT_FALSE(t.advice().PanelShown());
    t.h.start.RunCommand(Command::OptionsShowWinnable);  // on again: the answer is known
    EXPECT_EQ(t.Panel(), text::kCannotBeWon);
    EXPECT_TRUE(t.advice().PanelShown());
}

TEST(Verdict, NoMovesLeftIsSaidWithTheOptionOnOrOff) {
    for (const bool on : {true, false}) {
        Table t;
        t.h.Open(games::kFourteenOut);
        if (!on) t.h.start.RunCommand(Command::OptionsShowWinnable);
        // Noted after the window has opened and the option is set but before the stuck deal is
        // laid, so it shows that neither laying it nor asking for a hint starts a search.
        const int given = t.Given();
        t.h.Lay(testing::StuckFourteenOut());
        EXPECT_EQ(t.Panel(), text::kNoMovesLeft);
        EXPECT_TRUE(t.advice().PanelShown());
        t.h.start.RunCommand(Command::GameHint);
        EXPECT_EQ(t.Panel(), text::kNoMovesLeft);
        EXPECT_TRUE(t.advice().CurrentHint().Empty());
        EXPECT_EQ(t.Given(), given);
        t.h.start.RunCommand(Command::GameDeal);
        EXPECT_NE(t.Panel(), text::kNoMovesLeft);
    }
}

// --- The move that removes the most cards ---------------------------------------

// A made-up game as a graph: each node has its cards left and moves (a click
// on control c leads to node n).
struct Graph {
    struct Node {
        int cards;
        // Kept in the order LegalActions offers them, which is what decides between equal moves.
        std::vector<std::pair<int, int>> moves;
    };
    std::vector<Node> nodes;
};

class GraphPosition final : public GameSnapshot {
public:
    // Keeps a pointer and owns nothing: the graph has to outlive the position and its clones.
    GraphPosition(const Graph& g, int at) : graph_(&g), at_(at) {}
    // Compares node numbers and not the graphs, so it is meant for positions of one graph. Hash
    // uses the same number, so equal positions hash alike.
    bool Equals(const GameSnapshot& other) const override {
        const auto* o = dynamic_cast<const GraphPosition*>(&other);
        return o && o->at_ == at_;
    }
    // The clone shares the graph but has its own at_, so moves tried on it leave this position
    // where it was.
    std::unique_ptr<GameSnapshot> Clone() const override { return std::make_unique<GraphPosition>(*graph_, at_); }
    void DropPick() override {}
    bool PickActive() const override { return false; }
    bool Won() const override { return Node().cards == 0; }
    void LegalActions(ActionList& out) const override {
        out.Clear();
        for (const auto& [control, to] : Node().moves) out.Add(ClickOn(control));
    }
    Outcome Act(Action a) override {
        for (const auto& [control, to] : Node().moves)
            if (a == ClickOn(control)) {
                // The first move on this control is taken and the method returns at once. A
                // control without a move here ends in None and leaves at_ as it was.
                at_ = to;
                return Outcome::Move;
            }
        return Outcome::None;
    }
    bool HasMove() const override { return !Node().moves.empty(); }
    int CardsInPlay() const override { return Node().cards; }
    SearchResult Search(const SearchLimits&) const override { return {}; }
    std::uint64_t Hash() const override { return static_cast<std::uint64_t>(at_); }

private:
    const Graph::Node& Node() const { return graph_->nodes[static_cast<std::size_t>(at_)]; }
    const Graph* graph_;
    int at_;
};

TEST(MostCardsMove, TakesTheMoveAfterWhichMostCardsCanGo) {
    struct Case {
        const char* name;
        Graph graph;   // from node 0
        int expected;  // the control clicked, or -1 for no move
    };
    // In the first case click 1 goes from 10 cards to 9 and ends there, while click 2 removes
    // nothing at once but leads on through 8 to 7, so 2 is expected. In the tie both ways end at
    // 8, and click 2 is there after one move. In the win case click 1 leaves 5 cards and no
    // further move, while click 2 leaves 6 but then reaches 0.
    const std::vector<Case> cases = {
        {"more later beats one now", {{{10, {{1, 1}, {2, 2}}}, {9, {}}, {10, {{3, 3}}}, {8, {{4, 4}}}, {7, {}}}}, 2},
        {"a tie goes to more at once", {{{10, {{1, 1}, {2, 2}}}, {9, {{3, 3}}}, {8, {}}, {8, {}}}}, 2},
        {"a win beats any number", {{{10, {{1, 1}, {2, 2}}}, {5, {}}, {6, {{3, 3}}}, {0, {}}}}, 2},
        {"the first of equals", {{{10, {{1, 1}, {2, 2}}}, {9, {}}, {9, {}}}}, 1},
        {"no move", {{{10, {}}}}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GraphPosition from(c.graph, 0);
        const std::optional<PlayedMove> m = MostCardsMove(from, 1000);
        if (c.expected < 0) {
            EXPECT_FALSE(m);
        } else {
            ASSERT_TRUE(m);
            EXPECT_EQ(m->clicks, 1);
            EXPECT_EQ(m->first, ClickOn(c.expected));
        }
    }
}

TEST(MostCardsMove, APairIsOneMoveOfTwoClicks) {
    Harness h;
    h.Open(games::kMonteCarlo);
    h.Lay(testing::LostDeals()[2].order);
    const std::unique_ptr<GameSnapshot> root = h.game().Save();
    const std::optional<PlayedMove> m = MostCardsMove(*root, 2000);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->clicks, 2);
    ASSERT_TRUE(h.PerformAsPlayer(m->first));
    ASSERT_TRUE(h.PerformAsPlayer(m->second));
    // Two cards gone, which shows that the two clicks made one pair and not two separate picks.
    EXPECT_EQ(h.start.deal.Score, 2);
}

// --- Winnable deals only -------------------------------------------------------------

struct Filtered {
    // Declared before start, as members are built in this order and start takes references to
    // random and services.
    OrderedRandom random;
    testing::RecordingServices services;
    Start start{services, random};
    // Seconds, moved on by the test. The clock set below reads it through this, so a Filtered must
    // stay in place while its adviser is in use.
    double now = 0;
    explicit Filtered(std::vector<std::vector<int>> orders) : random(std::move(orders)) {
        start.Advice().SetClock([this] { return now; });
    }
    Game& Open(int game) {
        start.GameIndex = static_cast<std::int16_t>(game);
        start.OpenGameWindow();
        return *start.CurrentGame();
    }
    std::string Panel() { return start.Advice().PanelText(); }
};

const std::vector<int>& GolfWin() { return testing::WinnableDeals()[0].order; }
const std::vector<int>& GolfLost() { return testing::LostDeals()[0].order; }
const std::vector<int>& GolfLost2() { return testing::MoreLostGolfDeals()[0]; }
const std::vector<int>& GolfLost3() { return testing::MoreLostGolfDeals()[1]; }

TEST(WinnableOnly, DealsTheFirstWinnableShuffleAndCountsTheDealOnce) {
    Filtered f({GolfLost3(), GolfLost(), GolfLost2(), GolfWin()});
    Game& g = f.Open(games::kGolf);  // the first order, unfiltered
    f.start.RunCommand(Command::OptionsWinnableOnly);
    EXPECT_EQ(f.services.store.Read("Defaults", "WinnableOnly", "?"), "1");
    // Put in by hand so that the game left behind has a score to recognise: it turns up as
    // TotalPoints 9 once the new deal is laid.
    f.start.deal.Score = 9;
    const std::vector<std::string> table = testing::Snapshot(g.Table());
    const std::size_t saves = f.services.store.Saves().size();
    f.start.RunCommand(Command::GameDeal);
    EXPECT_TRUE(f.start.Advice().Finding());
    EXPECT_EQ(f.Panel(), text::kLookingForWinnable);
    // Two shuffles tried: the old table stays and nothing is counted.
    ASSERT_TRUE(f.services.RunBackground());
    ASSERT_TRUE(f.services.RunBackground());
    EXPECT_EQ(testing::Snapshot(g.Table()), table);
    EXPECT_EQ(f.services.store.Saves().size(), saves);
    f.start.RunCommand(Command::GameUndo);  // takes nothing meanwhile
    EXPECT_EQ(testing::Snapshot(g.Table()), table);
    f.services.RunAllBackground();
    EXPECT_FALSE(f.start.Advice().Finding());
    EXPECT_EQ(OrderOf(f.start.ShuffleDeck), GolfWin());
    // One shuffle for opening the window and three tried, of which the last is the winnable one.
    EXPECT_EQ(f.random.Shuffles(), 4);
    EXPECT_EQ(f.start.TotalGames, 1);
    EXPECT_EQ(f.start.TotalPoints, 9);
    EXPECT_EQ(f.services.store.Saves().size(), saves + 1);
    EXPECT_EQ(f.Panel(), text::kCanBeWon);  // known from the search that chose it
    EXPECT_FALSE(f.services.background);
}

TEST(WinnableOnly, AWindowsFirstDealIsLookedForAndCountsNothing) {
    Filtered f({GolfLost(), GolfWin()});
    f.services.store.Write("Defaults", "WinnableOnly", "1");
    f.services.store.Write("Defaults", "Game", std::to_string(games::kGolf));
    // Main takes the two values written above and opens Golf with the filter already on, so even
    // the first shuffle, a lost one, is passed over.
    ASSERT_TRUE(f.start.Main());
    EXPECT_TRUE(f.start.Advice().Finding());
    EXPECT_EQ(f.services.shown, f.start.CurrentGame());  // the window opens meanwhile
    f.start.RunCommand(Command::GameRedeal);             // nothing to repeat yet
    f.start.RunCommand(Command::GameDeal);               // still the first deal
    f.services.RunAllBackground();
    EXPECT_EQ(OrderOf(f.start.ShuffleDeck), GolfWin());
    // There was no earlier game to count, and asking for a deal while the first is still being
    // looked for does not make one.
    EXPECT_EQ(f.start.TotalGames, 0);
    EXPECT_EQ(f.services.store.Read("Golf", "Total Games", "?"), "0");  // saved unchanged, once
    EXPECT_EQ(f.Panel(), text::kCanBeWon);
}

TEST(WinnableOnly, AfterFiveSecondsTheLastShuffleTriedIsDealt) {
    Filtered f({GolfWin(), GolfLost(), GolfLost2(), GolfLost3(), GolfLost()});
    f.Open(games::kGolf);
    f.start.RunCommand(Command::OptionsWinnableOnly);
    f.start.RunCommand(Command::GameDeal);
    for (int tried = 0; tried < 3; ++tried) {
        // The clock moves before the job runs, so the three tries end at 2, 4 and 6 seconds. At 4
        // the look goes on; at 6 it is past five, and the third try, GolfLost3, is dealt. The
        // fifth order is left over.
        f.now += 2;
        ASSERT_TRUE(f.services.RunBackground());
    }
    EXPECT_FALSE(f.start.Advice().Finding());
    EXPECT_EQ(OrderOf(f.start.ShuffleDeck), GolfLost3());
    EXPECT_EQ(f.Panel(), text::kNoWinnableFound);
    EXPECT_EQ(f.start.TotalGames, 1);
    ActionList legal;
    f.start.CurrentGame()->LegalActions(legal);
    f.start.CurrentGame()->Perform(legal[0]);  // the word goes with the next change
    EXPECT_NE(f.Panel(), text::kNoWinnableFound);
}

TEST(WinnableOnly, RedealAndTurningItOffDealAtOnce) {
    Filtered f({GolfWin(), GolfLost(), GolfLost2(), GolfLost3()});
    Game& g = f.Open(games::kGolf);
    f.start.RunCommand(Command::OptionsWinnableOnly);
    f.start.RunCommand(Command::GameDeal);
    f.start.RunCommand(Command::GameRedeal);  // never filtered: the cards on the table again
    EXPECT_FALSE(f.start.Advice().Finding());
    EXPECT_EQ(OrderOf(f.start.ShuffleDeck), GolfWin());
    EXPECT_EQ(f.start.TotalGames, 1);
    f.start.RunCommand(Command::GameDeal);
    EXPECT_TRUE(f.start.Advice().Finding());
    f.start.RunCommand(Command::OptionsWinnableOnly);  // off: the deal comes now, unfiltered
    EXPECT_FALSE(f.start.Advice().Finding());
    EXPECT_EQ(f.start.TotalGames, 2);
    // The window took the first order, the look cut short by Redeal the second, the next look the
    // third, and turning the option off dealt the fourth. The test runs no background job, so no
    // search had a say in it.
    EXPECT_EQ(OrderOf(f.start.ShuffleDeck), GolfLost3());  // the next shuffle
    EXPECT_EQ(g.Panel(2), "Score:  1");
}

TEST(WinnableOnly, ADealFoundWhileADialogIsOpenWaitsForItToClose) {
    Filtered f({GolfWin(), GolfWin()});
    f.Open(games::kGolf);
    f.start.RunCommand(Command::OptionsWinnableOnly);
    f.start.RunCommand(Command::GameDeal);
    bool stillLooking = false;
    // Starts at a value no count can have, so the 0 expected below proves that the callback ran
    // during the dialog.
    std::int32_t gamesDuring = -1;
    f.services.duringDialog = [&] {
        f.services.RunAllBackground();
        stillLooking = f.start.Advice().Finding();
        gamesDuring = f.start.TotalGames;
    };
    f.start.RunCommand(Command::GameStats);
    EXPECT_TRUE(stillLooking);
    EXPECT_EQ(gamesDuring, 0);
    EXPECT_FALSE(f.start.Advice().Finding());
    EXPECT_EQ(f.start.TotalGames, 1);
}

// --- The options in the store ---------------------------------------------------------

TEST(WinnableOptions, StoredAsOneOrZeroAndAnythingElseReadsAsTheDefault) {
    struct Case {
        const char* stored;  // null: no key
        // The same text goes into both keys. As the defaults differ, true and false, a row with
        // that pair tells a default from a stored 1 or 0.
        bool show, only;
    };
    const std::vector<Case> cases = {
        {nullptr, true, false}, {"1", true, true},  {"0", false, false}, {"", true, false},
        {"2", true, false},     {"-1", true, false}, {"yes", true, false}, {"01", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(none)");
        Harness h;
        if (c.stored) {
            h.services.store.Write("Defaults", "ShowWinnable", c.stored);
            h.services.store.Write("Defaults", "WinnableOnly", c.stored);
        }
        h.start.LoadWinnableOptions();
        EXPECT_EQ(h.start.ShowWinnable, c.show);
        EXPECT_EQ(h.start.WinnableOnly, c.only);
    }
    Harness h;
    h.Open(games::kGolf);
    // Each command flips its option and stores it at once. From the defaults the show option goes
    // to 0 and back to 1, and the other goes to 1.
    h.start.RunCommand(Command::OptionsShowWinnable);
    h.start.RunCommand(Command::OptionsWinnableOnly);
    EXPECT_EQ(h.services.store.Read("Defaults", "ShowWinnable", "?"), "0");
    EXPECT_EQ(h.services.store.Read("Defaults", "WinnableOnly", "?"), "1");
    h.start.RunCommand(Command::OptionsShowWinnable);
    EXPECT_EQ(h.services.store.Read("Defaults", "ShowWinnable", "?"), "1");
    EXPECT_EQ(h.services.store.Read("Defaults", "Game", "none"), "none");  // nothing else written
}

}  // namespace
}  // namespace corvalen
