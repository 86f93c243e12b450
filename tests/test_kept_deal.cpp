// Deals with numbers and the deal kept when the program ends: dealing by
// number, the kept deal played again at the next start (table, history,
// statistics counted once), kept deals that must not be played again, and
// the kept deal's file.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <thread>

#include "DealNumbers.h"
#include "FileSystem.h"
#include "KeptDeal.h"
#include "KeptDealFile.h"
#include "support/Harness.h"
#include "support/TempFiles.h"
#include "support/VerdictDeals.h"

namespace corvalen {
namespace {

using testing::NumberList;
using testing::RecordingServices;
namespace games = testing::games;

// What the player sees of a table: every control that shows (a hidden one
// keeps whatever it showed last), the panels, and Undo and Redo.
struct Look {
    // Each entry of shown reads "id:kind/index", so the same picture on another control makes a
    // different look. A panel's place in its vector tells which panel it is.
    std::vector<std::string> shown, panels;
    bool canUndo = false, canRedo = false;
    // EXPECT_EQ on single looks and on whole vectors of them rests on this. It compares the Undo
    // and Redo flags as well as the cards, so a table that looks right but has lost its Redo list
    // still fails.
    friend bool operator==(const Look&, const Look&) = default;
    // The test library finds this when it prints a failed comparison. Only the number of controls
    // is given, so two looks that differ in one card can print alike.
    friend std::ostream& operator<<(std::ostream& os, const Look& l) {
        for (const std::string& p : l.panels) os << "[" << p << "] ";
        os << (l.canUndo ? "undo " : "") << (l.canRedo ? "redo " : "") << l.shown.size() << " shown";
        return os;
    }
};

Look LookAt(const Game& g) {
    Look l;
    const CardTable& t = g.Table();
    // Control ids count from 0 and go up to Count() - 1, whereas the panels below are asked for
    // from 1 up to and including PanelCount().
    for (int id = 0; id < t.Count(); ++id)
        if (t[id].visible)
            l.shown.push_back(std::to_string(id) + ":" + std::to_string(static_cast<int>(t[id].picture.kind)) + "/" +
                              std::to_string(t[id].picture.index));
    for (int n = 1; n <= g.PanelCount(); ++n) l.panels.push_back(g.Panel(n));
    l.canUndo = g.CanUndo();
    l.canRedo = g.CanRedo();
    return l;
}

// The table at every step of the history: Undo back to the deal, then Redo
// to the end, where it started.
std::vector<Look> WalkHistory(Game& g) {
    // With u steps to undo and r to redo this gives u looks and then u + r more: 5 and 2 give 12.
    // The look at the start is not recorded before the first Undo. The game is left at the end of
    // its Redo list, so a caller that needs the starting look must take it first.
    std::vector<Look> steps;
    while (g.CanUndo()) {
        g.Undo();
        steps.push_back(LookAt(g));
    }
    while (g.CanRedo()) {
        g.Redo();
        steps.push_back(LookAt(g));
    }
    return steps;
}

// One run of the program over the services' store and kept deal, its new
// deals numbered from the list.
struct Program {
    // Declared before start because members are built in that order: start is handed numbers,
    // which must exist by then and must outlive it.
    NumberList numbers;
    Start start;
    Program(RecordingServices& services, std::vector<DealNumber> list) : numbers(std::move(list)), start(services, numbers) {}
    // Dereferences without a check, so it is for use after Main() has set up a game.
    Game& game() { return *start.CurrentGame(); }
};

// Writes straight to the store, as an earlier session would have left it. Call it before Main(),
// so that the start finds the game and the option there.
void Settings(RecordingServices& s, int game, bool keep) {
    s.store.Write(store::kDefaults, store::kGame, std::to_string(game));
    s.store.Write(store::kDefaults, store::kKeepDeal, keep ? "1" : "0");
}

// Random legal actions. The seeds are chosen so that none wins.
void PlayRandomly(Program& run, std::mt19937& rng, int actions) {
    // Ends after the given number of actions, at a win, or when nothing is legal, so fewer actions
    // than asked for may be played. The win is tested first, so the return below is never taken
    // with a won deal.
    for (int k = 0; k < actions && !run.start.deal.GameWon; ++k) {
        ActionList legal;
        run.game().LegalActions(legal);
        if (legal.Empty()) return;
        // The list is known not to be empty here, so the remainder has a divisor. The generator's
        // output is laid down by the standard, while that of the library's distributions is not;
        // plain remainder keeps a seed's play the same on every platform.
        run.game().Perform(legal[static_cast<int>(rng() % static_cast<unsigned>(legal.Size()))]);
    }
    // A fatal check needs a void function and leaves only this helper; the test is marked as
    // failed, but its caller goes on.
    ASSERT_FALSE(run.start.deal.GameWon) << "the random play won: choose another seed";
}

// Reads the totals from the store and not from the running Start, so a comparison with this text
// shows what was really saved.
std::string Stats(RecordingServices& s, const std::string& game) {
    auto read = [&](std::string_view key) { return s.store.Read(game, key, "0"); };
    return read(store::kTotalGames) + " games, " + read(store::kTotalWins) + " wins, " + read(store::kTotalPoints) +
           " points, high " + read(store::kHighScore);
}

struct RoundTrip {
    // Index into kCatalogueNames, and also the value that Settings writes as the game to open.
    int game;
    unsigned seed;
    // Both answers are tried because they leave different statistics: after Yes the score at exit
    // already stands in them when the next start opens the deal.
    bool answerYes;
    bool picks = false;  // the game picks a first card of a pair: one shows at exit
};
// Gives the parameter a readable form in the test listing and in failures, where its raw bytes
// would be printed otherwise.
void PrintTo(const RoundTrip& r, std::ostream* os) {
    *os << kCatalogueNames[static_cast<std::size_t>(r.game)] << (r.answerYes ? ", Yes at exit" : ", No at exit");
}

class KeptDealRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

// One game of each family, and the ones that deal from a refused shuffle
// (Double or Quits) or a rearranged order (Double Auld Lang Syne).
INSTANTIATE_TEST_SUITE_P(
    Families, KeptDealRoundTrip,
    ::testing::Values(RoundTrip{games::kGolf, 1, true}, RoundTrip{games::kGolf, 1, false},
                      RoundTrip{games::kPyramid, 2, true, true}, RoundTrip{games::kPyramid, 2, false, true},
                      RoundTrip{games::kMonteCarlo, 3, true, true}, RoundTrip{games::kMonteCarlo, 3, false, true},
                      RoundTrip{games::kDoubleOrQuits, 4, true}, RoundTrip{games::kDoubleOrQuits, 4, false},
                      RoundTrip{games::kDoubleAuldLangSyne, 5, true},
                      RoundTrip{games::kDoubleAuldLangSyne, 5, false}));

// Runs the program twice over one RecordingServices. The first run counts one deal, plays a second
// and exits; the second run must open that deal with the same look, history and statistics, and
// dealing over must then count it once, whatever was answered at exit.
TEST_P(KeptDealRoundTrip, OpensAsItWasAndCountsOnceWhenDealtOver) {
    const RoundTrip param = GetParam();
    const std::string name(kCatalogueNames[static_cast<std::size_t>(param.game)]);
    // Lives outside both runs: its store and keeper carry the settings, the statistics and the
    // kept text from the first run to the second.
    RecordingServices services;
    Settings(services, param.game, true);
    std::mt19937 rng(param.seed);

    // Play, take two moves back (the Redo list), pick a card where the game
    // has picks, and exit with the answer.
    auto first = std::make_unique<Program>(services, std::vector<DealNumber>{6, 777});
    // Main() draws number 6 and the Deal command after it draws 777, so the deal under test is the
    // second one and the totals are not empty when it begins.
    ASSERT_TRUE(first->start.Main());
    first->start.RunCommand(Command::GameDeal);  // counts the first deal: one game before this one
    ASSERT_EQ(first->start.dealNumber, 777u);
    // Taken after deal 6 was counted and before 777 is played: the base to which the expected
    // totals at the end are added.
    const std::int32_t pointsBefore = first->start.TotalPoints;
    const std::int16_t highBefore = first->start.HighScore;
    PlayRandomly(*first, rng, 40);
    // Two steps back leave something on both sides of the history, which the checks of canUndo and
    // canRedo further down rely on.
    first->game().Undo();
    first->game().Undo();
    ActionList legal;
    first->game().LegalActions(legal);
    for (const Action a : legal) {
        bool changed = false;
        // The outcome is asked for before anything is performed, so that only a pick is made.
        // Another action would be a new move on top of the two taken back.
        if (first->game().OnCopy(a, changed) == Outcome::Pick) {
            first->game().Perform(a);
            break;
        }
    }
    // Checks the parameter against the game: where picks is set a pick must have been found, and
    // elsewhere none may be showing.
    EXPECT_EQ(first->start.deal.PickActive, param.picks);
    // Read before the exit, for the expected high score: after Yes this score has been entered
    // even if the deal later ends lower.
    const std::int16_t exitScore = first->start.deal.Score;
    services.answers = {param.answerYes};
    first->start.RunCommand(Command::FileExit);
    // Counts the recorded calls, so a question asked twice fails as well as one left out.
    EXPECT_EQ(std::count(services.calls.begin(), services.calls.end(),
                         "AskYesNo:Corvalen|Do you want to update your stats for this game?"),
              1);
    ASSERT_TRUE(services.keeper.text.has_value());
    // Statistics as the exit left them, with this deal in them only after Yes. The second start
    // must leave them exactly so.
    const std::string counted = Stats(services, name);
    // What the next start must show: the pick dropped, the same history.
    if (first->start.deal.PickActive) first->game().Undo();
    const Look atExit = LookAt(first->game());
    // Without moves on both sides the comparison of the two histories would prove little, so the
    // test stops here if either is missing.
    ASSERT_TRUE(atExit.canUndo);
    ASSERT_TRUE(atExit.canRedo);
    // Comes after atExit was taken, because the walk moves the game to the end of its Redo list.
    const std::vector<Look> history = WalkHistory(first->game());
    // The first run is destroyed before the second is built, as one program ends before the next
    // starts.
    first.reset();

    const std::size_t savesBefore = services.store.Saves().size();
    // Number 999 is on offer only to show up a mistake: if the kept deal were not opened, the
    // start would draw it, and drawn and dealNumber would both tell.
    Program second(services, {999});
    ASSERT_TRUE(second.start.Main());
    EXPECT_EQ(services.warnings, std::vector<std::string>{});
    EXPECT_EQ(second.numbers.drawn, 0) << "a new deal was made";
    EXPECT_EQ(second.start.dealNumber, 777u);
    EXPECT_EQ(LookAt(second.game()), atExit);
    EXPECT_EQ(services.store.Saves().size(), savesBefore) << "opening the kept deal saved something";
    EXPECT_EQ(Stats(services, name), counted);  // counted nothing
    // The walk also plays the moves on the Redo list again, so the random play below goes on from
    // the end of the history and not from the look at exit.
    EXPECT_EQ(WalkHistory(second.game()), history);

    // Dealt over: this deal is one game in all, with the score it ends with.
    std::mt19937 more(param.seed + 100);
    PlayRandomly(second, more, 5);
    const std::int16_t finalScore = second.start.deal.Score;
    second.start.RunCommand(Command::GameDeal);
    // Deals 6 and 777, one game each. A third game here would mean that the exit and the Deal
    // command had both counted 777.
    EXPECT_EQ(second.start.TotalGames, 2);
    EXPECT_EQ(second.start.TotalWins, 0);
    // The final score takes the place of the one counted at exit and is not added to it. With 4
    // points before, 30 at exit and 33 at the end, the total is 37 and not 67.
    EXPECT_EQ(second.start.TotalPoints, pointsBefore + finalScore);
    // A high score entered at exit stays. With 4 before, 30 at exit and 28 at the end, Yes gives
    // 30 and No gives 28; in the No case highBefore merely stands in twice, which does not change
    // the maximum.
    const std::int16_t high = std::max({highBefore, finalScore, param.answerYes ? exitScore : highBefore});
    EXPECT_EQ(second.start.HighScore, high);
    EXPECT_EQ(Stats(services, name), "2 games, 0 wins, " + std::to_string(pointsBefore + finalScore) +
                                         " points, high " + std::to_string(high));
}

// A kept Golf deal, as the program writes it after a few moves.
struct KeptGolf {
    RecordingServices services;
    std::string text;
    // The text is taken from the keeper while the deal is still open, without an exit, so no
    // question is asked and nothing is counted.
    KeptGolf() {
        Settings(services, games::kGolf, true);
        Program run(services, {777});
        run.start.Main();
        std::mt19937 rng(1);
        PlayRandomly(run, rng, 6);
        // Moves one step to the Redo list, so that the text has both Played and Redo filled for
        // the cases that edit them.
        run.game().Undo();
        // A constructor cannot use the fatal checks, so a text that was never kept becomes an
        // empty string, which the tests can assert on.
        text = services.keeper.text.value_or("");
    }
};

// Replaces the value of key in a kept deal's text.
std::string WithValue(std::string text, const std::string& key, const std::string& value) {
    // The line break before the key and the = after it make this match a whole key: looking for
    // Score does not stop at a longer key that ends in Score. A key on the very first line is not
    // found, and the text then comes back unchanged.
    const std::size_t at = text.find("\n" + key + "=");
    if (at == std::string::npos) return text;
    // The 2 covers the line break and the =. In "\nScore=12\n" with at = 0, from is 0 + 5 + 2 = 7,
    // the place of the 1, and the next break is at 9, so two characters are replaced.
    const std::size_t from = at + key.size() + 2;
    return text.replace(from, text.find('\n', from) - from, value);
}

std::string Without(std::string text, const std::string& key) {
    const std::size_t at = text.find("\n" + key + "=");
    if (at == std::string::npos) return text;
    // Takes out the break before the key and the line itself but leaves the break after it, so the
    // neighbouring lines stay apart: "A=1\nRedo=c3\nB=2" becomes "A=1\nB=2". Searching from at + 1
    // passes over the break already matched.
    return text.erase(at, text.find('\n', at + 1) - at);
}

struct BadKept {
    const char* what;
    // A plain function pointer; the lambdas in the table capture nothing and so convert to it.
    std::string (*make)(const std::string& good);
    // Only a part of the message, looked for anywhere in it.
    const char* reason;  // in the line on standard error
};

// Most entries spoil one thing in a text that is otherwise good, so that the check meant is the
// one that answers. In the binary entry the literal is split because E would be read as another
// hexadecimal digit, and the length 10 is given because the text would otherwise end at its first
// zero byte.
const BadKept kBadKept[] = {
    {"truncated", [](const std::string& t) { return t.substr(0, t.size() / 2); }, "no "},
    {"empty", [](const std::string&) { return std::string(); }, "not a kept deal"},
    {"foreign", [](const std::string&) { return std::string("[Defaults]\nGame=11\n"); }, "not a kept deal"},
    {"binary", [](const std::string&) { return std::string("\x7f" "ELF\x02\x01\x01\0\0\0", 10); }, "not a kept deal"},
    {"another version", [](const std::string& t) { return WithValue(t, "Version", "2"); }, "version 2"},
    {"a key missing", [](const std::string& t) { return Without(t, "Redo"); }, "no Redo"},
    {"a key added", [](const std::string& t) { return t + "Hints=1\n"; }, "does not know"},
    {"a key twice", [](const std::string& t) { return t + "Score=3\n"; }, "repeats"},
    {"another game", [](const std::string& t) { return WithValue(t, "Game", "10"); }, "a deal of Fourteen Out"},
    {"no game", [](const std::string& t) { return WithValue(t, "Game", "25"); }, "names no game"},
    {"a negative game", [](const std::string& t) { return WithValue(t, "Game", "-1"); }, "not an index"},
    {"number 0", [](const std::string& t) { return WithValue(t, "Number", "0"); }, "not a deal number"},
    {"number too large", [](const std::string& t) { return WithValue(t, "Number", "4294967296"); }, "not a deal number"},
    {"another number", [](const std::string& t) { return WithValue(t, "Number", "778"); }, "not that of deal 778"},
    {"two cards swapped",
     [](const std::string& t) {
         // The 7 is the length of "\nOrder=", so at is the first card. From "12 7 30" this makes
         // "7 12 30": still a full pack with each card once, so only a comparison with the order
         // that belongs to the number can refuse it.
         const std::size_t at = t.find("\nOrder=") + 7;
         const std::size_t blank = t.find(' ', at), next = t.find(' ', blank + 1);
         const std::string a = t.substr(at, blank - at), b = t.substr(blank + 1, next - blank - 1);
         std::string out = t;
         return out.replace(at, next - at, b + " " + a);
     },
     "not that of deal 777"},
    {"a card twice",
     [](const std::string& t) {
         // Gives 1 1 3 4 up to 52: the right count and every card in range, with card 2 missing
         // and card 1 doubled.
         std::string order;
         for (int c = 1; c <= 52; ++c) order += std::to_string(c == 2 ? 1 : c) + (c < 52 ? " " : "");
         return WithValue(t, "Order", order);
     },
     "card 1 twice"},
    {"a card of two packs",
     [](const std::string& t) {
         // Each card from 1 to 104 once, a sound order for two packs but not for Golf, which is
         // dealt from 52.
         std::string order;
         for (int c = 1; c <= 104; ++c) order += std::to_string(c) + (c < 104 ? " " : "");
         return WithValue(t, "Order", order);
     },
     "104 cards"},
    {"a move not a move", [](const std::string& t) { return WithValue(t, "Played", "x3"); }, "not a list of actions"},
    {"a click off the table", [](const std::string& t) { return WithValue(t, "Played", "c9999"); }, "do not play again"},
    {"a move no longer legal", [](const std::string& t) { return WithValue(t, "Played", "c0 c0"); }, "do not play again"},
    {"the Redo list played",
     [](const std::string& t) {
         const auto value = [&t](const std::string& key) {
             const std::size_t from = t.find("\n" + key + "=") + key.size() + 2;
             return t.substr(from, t.find('\n', from) - from);
         };
         // The undone moves follow on from the played ones, so the longer list plays again without
         // an illegal move. What gives the edit away is the Score line, which still has the score
         // from before them.
         return WithValue(WithValue(t, "Played", value("Played") + " " + value("Redo")), "Redo", "");
     },
     "another score"},
    {"another score", [](const std::string& t) { return WithValue(t, "Score", "40"); }, "another score"},
    {"counted neither 0 nor 1", [](const std::string& t) { return WithValue(t, "Counted", "yes"); }, "neither 0 nor 1"},
};

class KeptDealRefused : public ::testing::TestWithParam<BadKept> {};
INSTANTIATE_TEST_SUITE_P(HandEdited, KeptDealRefused, ::testing::ValuesIn(kBadKept),
                         [](const auto& test) {
                             // Test names may hold only letters, digits and underscores, so
                             // "number 0" becomes number_0. Two entries of the table must not come
                             // out as the same name.
                             std::string name;
                             for (const char c : std::string(test.param.what))
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

// Starts the program twice with the same settings and the same number to draw, once with nothing
// kept and once with a spoiled text. Apart from the one warning the two starts must do the same.
TEST_P(KeptDealRefused, IsToldOnceAndANewDealIsMadeWithNothingElseChanged) {
    const KeptGolf good;
    ASSERT_FALSE(good.text.empty());
    // What a start with nothing kept saves: the same as with the bad file.
    RecordingServices plain;
    // These settings have to match those of the second start below, or the two lists of saves
    // could not be compared.
    Settings(plain, games::kGolf, true);
    {
        Program run(plain, {999});
        ASSERT_TRUE(run.start.Main());
    }

    RecordingServices s;
    Settings(s, games::kGolf, true);
    const std::string bad = GetParam().make(good.text);
    s.keeper.text = bad;
    Program run(s, {999});
    ASSERT_TRUE(run.start.Main());
    // Fatal, because the lines below index the first warning.
    ASSERT_EQ(s.warnings.size(), 1u);
    EXPECT_NE(s.warnings[0].find("Corvalen: the deal kept in memory is not played again: "), std::string::npos);
    EXPECT_NE(s.warnings[0].find(GetParam().reason), std::string::npos) << s.warnings[0];
    EXPECT_EQ(run.start.dealNumber, 999u);
    EXPECT_FALSE(run.game().CanUndo());
    EXPECT_EQ(run.start.GameIndex, games::kGolf);
    // Compares the whole lists of saves, so a bad text may neither add a save, such as a counted
    // game, nor leave one out.
    EXPECT_EQ(s.store.Saves(), plain.store.Saves());
}

// Tests the text form by itself: ReadKeptDeal gets no table, so the values need not make a deal
// that could be played. Several are the limits of their types, such as 4294967295 for the number
// and -32768 for the counted score.
TEST(KeptDeal, TextReadsBackAsWritten) {
    KeptDeal k;
    k.game = 22;
    k.number = 4294967295u;
    for (int c = 104; c >= 1; --c) k.order.push_back(static_cast<CardNumber>(c));
    // The second move is made of two actions. The grouping must survive the text, since four moves
    // of one action each would be a different history.
    k.moves.played = {{ClickOn(3)}, {ClickOn(7), DblClickOn(9)}, {CommandOf(2)}};
    k.moves.redo = {{ClickOn(32767)}};
    k.score = -12;
    k.counted = true;
    k.countedScore = -32768;
    std::string fault;
    // The result is an optional, and an empty one equals no deal, so a refused text fails here too
    // and fault then says why.
    EXPECT_EQ(ReadKeptDeal(KeptDealText(k), fault), k) << fault;
    // Lines ended by CR LF, as an editor may leave them, and no moves at all.
    k.moves = {};
    std::string crlf;
    // "A=1\n" becomes "A=1\r\n". The reader must not take the carriage return as part of a value,
    // nor stumble over it where the list of moves is empty.
    for (const char c : KeptDealText(k)) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    EXPECT_EQ(ReadKeptDeal(crlf, fault), k) << fault;
}

TEST(KeptDeal, TheOptionOffKeepsNothingAndReadsNothing) {
    RecordingServices s;
    Settings(s, games::kGolf, false);
    // A good kept deal, which a start with the option on would open. That makes dealNumber 999
    // proof that it was passed over.
    s.keeper.text = KeptGolf().text;
    const std::string kept = *s.keeper.text;
    Program run(s, {999});
    ASSERT_TRUE(run.start.Main());
    EXPECT_EQ(run.start.dealNumber, 999u);  // the start is as without the option
    EXPECT_TRUE(s.warnings.empty());
    std::mt19937 rng(7);
    PlayRandomly(run, rng, 5);
    s.answers = {true};
    run.start.RunCommand(Command::FileExit);
    // Both counters matter: an unchanged text alone could also come from writing the same text
    // again.
    EXPECT_EQ(s.keeper.writes, 0);
    EXPECT_EQ(s.keeper.removes, 0);
    EXPECT_EQ(s.keeper.text, kept);
}

TEST(KeptDeal, KeptAfterEveryMoveAndTheOptionTurnedOnOrOffAtOnce) {
    RecordingServices s;
    Settings(s, games::kPyramid, false);
    Program run(s, {777});
    ASSERT_TRUE(run.start.Main());
    // The command switches the option over: here from off to on, and on its second use at the end
    // of the test back to off.
    run.start.RunCommand(Command::OptionsKeepDeal);
    EXPECT_TRUE(run.start.KeepDeal);
    EXPECT_EQ(s.store.Read(store::kDefaults, store::kKeepDeal, "?"), "1");
    std::string fault;
    ASSERT_TRUE(s.keeper.text);
    // The deal is kept as soon as the option comes on, before any move, so the list of moves is
    // there but empty.
    EXPECT_EQ(ReadKeptDeal(*s.keeper.text, fault)->moves.played.size(), 0u);
    // A program killed now loses at most the move it was making.
    std::mt19937 rng(11);
    for (int k = 1; k <= 8; ++k) {
        const std::size_t moves = ReadKeptDeal(*s.keeper.text, fault)->moves.played.size();
        // One action at a time, so that the kept text is compared with the game's own history
        // after each.
        PlayRandomly(run, rng, 1);
        PlayedMoves now;
        ASSERT_TRUE(run.game().History(now));
        const std::optional<KeptDeal> kept = ReadKeptDeal(*s.keeper.text, fault);
        ASSERT_TRUE(kept) << fault;
        EXPECT_EQ(kept->moves, now);
        // Not strictly greater: in Pyramid the action may only pick the first card of a pair, and
        // a pick is not kept as a move. The list may stay the same length but must not shrink.
        EXPECT_GE(kept->moves.played.size(), moves);
    }
    run.start.RunCommand(Command::OptionsKeepDeal);
    EXPECT_FALSE(run.start.KeepDeal);
    EXPECT_EQ(s.store.Read(store::kDefaults, store::kKeepDeal, "?"), "0");
    // Turning the option off also removes what was kept, so a later start cannot open an old deal.
    EXPECT_FALSE(s.keeper.text);
}

TEST(KeptDeal, AWonDealIsNotKeptAndAResumedOneCountsItsWinOnce) {
    // Deal 10 of Golf is won by the search's line. Half of it, Yes at exit;
    // the rest after the next start; then Deal.
    RecordingServices s;
    Settings(s, games::kGolf, true);
    // Declared outside the first run, because the second run performs the rest of the same line.
    std::vector<Action> line;
    {
        Program run(s, {10});
        ASSERT_TRUE(run.start.Main());
        const SearchResult r = run.game().Search(SearchLimits{});
        ASSERT_EQ(r.verdict, Verdict::Winnable);
        line = r.line;
        for (std::size_t k = 0; k < line.size() / 2; ++k) run.game().Perform(line[k]);
        s.answers = {true};
        run.start.RunCommand(Command::FileExit);
    }
    // The score expected is one more than the number of actions performed: a line of 30 gives 15
    // actions and 16 points. The Yes at exit has already entered the deal as one game without a
    // win.
    EXPECT_EQ(Stats(s, "Golf"), "1 games, 0 wins, " + std::to_string(line.size() / 2 + 1) + " points, high " +
                                    std::to_string(line.size() / 2 + 1));
    Program run(s, {999});
    ASSERT_TRUE(run.start.Main());
    ASSERT_EQ(run.start.dealNumber, 10u);
    // Starts at the index where the first run stopped. With 31 actions the first run performs 0 to
    // 14 and this loop 15 to 30, so an odd length loses nothing.
    for (std::size_t k = line.size() / 2; k < line.size(); ++k) run.game().Perform(line[k]);
    ASSERT_TRUE(run.start.deal.GameWon);
    EXPECT_FALSE(s.keeper.text) << "a won deal is kept";
    // Read before the Deal command, which counts this score and then puts a new deal in its place.
    const std::int16_t score = run.start.deal.Score;
    run.start.RunCommand(Command::GameDeal);
    // Still one game: the entry made at exit is replaced by the final one, now with the win and
    // the full score.
    EXPECT_EQ(Stats(s, "Golf"), "1 games, 1 wins, " + std::to_string(score) + " points, high " + std::to_string(score));
}

TEST(KeptDeal, ZeroStatsAfterTheExitCountedItCountsTheDealAsAnyOther) {
    RecordingServices s;
    Settings(s, games::kGolf, true);
    {
        Program run(s, {777});
        ASSERT_TRUE(run.start.Main());
        std::mt19937 rng(1);
        PlayRandomly(run, rng, 4);
        s.answers = {true};
        run.start.RunCommand(Command::FileExit);
    }
    Program run(s, {999});
    ASSERT_TRUE(run.start.Main());
    ASSERT_EQ(run.start.dealNumber, 777u);
    // Stats > Zero Stats > OK, then Deal: one game, this deal's score.
    run.start.TotalGames = run.start.TotalWins = run.start.TotalPoints = 0;
    run.start.HighScore = 0;
    // Set by hand together with the totals, in place of the dialog. The exit's entry went with the
    // old totals; if the deal still passed for counted, Deal would only correct that entry and the
    // new totals would lack this game.
    run.start.StatsZeroed = true;
    const std::int16_t score = run.start.deal.Score;
    run.start.RunCommand(Command::GameDeal);
    EXPECT_EQ(Stats(s, "Golf"), "1 games, 0 wins, " + std::to_string(score) + " points, high " + std::to_string(score));
}

TEST(KeptDeal, TheSessionsEndKeepsTheDealWithoutAQuestion) {
    RecordingServices s;
    Settings(s, games::kGolf, true);
    Program run(s, {777});
    ASSERT_TRUE(run.start.Main());
    std::mt19937 rng(1);
    PlayRandomly(run, rng, 4);
    // Throws away what the moves had kept, so that the text found below can only come from
    // SessionEnding().
    s.keeper.text.reset();
    const std::size_t saves = s.store.Saves().size();
    run.start.SessionEnding();
    std::string fault;
    ASSERT_TRUE(s.keeper.text);
    const std::optional<KeptDeal> kept = ReadKeptDeal(*s.keeper.text, fault);
    ASSERT_TRUE(kept);
    // No question was asked, so no statistics were entered, and the kept deal must say so: the
    // next start would otherwise take the game as already counted.
    EXPECT_FALSE(kept->counted);
    EXPECT_EQ(kept->score, run.start.deal.Score);
    // rfind with position 0 tests only the start of the text, so this counts the calls that begin
    // with AskYesNo whatever their title and question.
    EXPECT_EQ(std::count_if(s.calls.begin(), s.calls.end(), [](const std::string& c) { return c.rfind("AskYesNo", 0) == 0; }), 0);
    EXPECT_EQ(s.store.Saves().size(), saves);  // nothing of the exit: Defaults/Game is not saved
}

TEST(DealByNumber, DealsTheNumbersOrderThroughTheDealProtocol) {
    RecordingServices s;
    Settings(s, games::kDoubleOrQuits, false);
    Program run(s, {777});
    ASSERT_TRUE(run.start.Main());
    // A score set by hand, so that the statistics show plainly which deal was counted: the 9 must
    // turn up there once number 6 is dealt.
    run.start.deal.Score = 9;
    // Plays the part of the player typing a number: the command shows the dialog and then acts on
    // the number chosen.
    s.onDialog = [&](Dialog d) {
        if (d == Dialog::Number) run.start.DealNumberChosen = 6;
    };
    run.start.RunCommand(Command::GameDealNumber);
    EXPECT_EQ(run.start.dealNumber, 6u);
    EXPECT_EQ(run.numbers.drawn, 1);  // the first deal only
    const DeckArrays six = run.game().OrderOfNumber(6);
    // Cards stand at positions 1 to 52 of the array and entry 0 is not used, hence the range from
    // begin + 1 up to, but not including, begin + 53.
    EXPECT_TRUE(std::equal(six.ShuffleDeck.begin() + 1, six.ShuffleDeck.begin() + 53, run.start.ShuffleDeck.begin() + 1));
    EXPECT_EQ(Stats(s, "Double or Quits"), "1 games, 0 wins, 9 points, high 9");  // the deal before, counted
    EXPECT_EQ(DealPanelText(run.start.dealNumber), "Deal 6");
    // Cancel deals nothing; Redeal keeps the number.
    s.onDialog = nullptr;
    // With no handler nothing sets a chosen number, which is how Cancel leaves things. The 6
    // chosen earlier must not be dealt again.
    run.start.RunCommand(Command::GameDealNumber);
    EXPECT_EQ(Stats(s, "Double or Quits"), "1 games, 0 wins, 9 points, high 9");
    run.start.RunCommand(Command::GameRedeal);
    EXPECT_EQ(run.start.dealNumber, 6u);
    run.start.RunCommand(Command::GameDeal);
    // The list held only 777 and the first deal used it up; 1 is what NumberList gives after that.
    // The number typed earlier must not stick to an ordinary Deal.
    EXPECT_EQ(run.start.dealNumber, 1u);  // drawn again
}

TEST(DealByNumber, TypedNumbersOutsideTheRangeAreRefusedWithAMessage) {
    struct Case {
        const char* typed;
        std::optional<DealNumber> number;
        const char* message;
    };
    // Blanks around the number and leading zeros are accepted. Digits with or without a minus sign
    // that fall outside the range get "There is no deal", other text is "not a deal number", and
    // blank input asks for a number. 4294967296 is one past the largest 32-bit value, and the long
    // row of nines does not fit 64 bits either, so the message must repeat the text as typed.
    const Case cases[] = {
        {"1", 1u, ""},
        {"  4294967295 ", 4294967295u, ""},
        {"0001234", 1234u, ""},
        {"0", std::nullopt, "There is no deal 0. Deal numbers go from 1 to 4294967295."},
        {"-5", std::nullopt, "There is no deal -5. Deal numbers go from 1 to 4294967295."},
        {"-0", std::nullopt, "There is no deal -0. Deal numbers go from 1 to 4294967295."},
        {"4294967296", std::nullopt, "There is no deal 4294967296. Deal numbers go from 1 to 4294967295."},
        {"99999999999999999999999", std::nullopt, "There is no deal 99999999999999999999999. Deal numbers go from 1 to 4294967295."},
        {"12a", std::nullopt, "\"12a\" is not a deal number. Deal numbers go from 1 to 4294967295."},
        {"1 2", std::nullopt, "\"1 2\" is not a deal number. Deal numbers go from 1 to 4294967295."},
        {"+7", std::nullopt, "\"+7\" is not a deal number. Deal numbers go from 1 to 4294967295."},
        {"1e3", std::nullopt, "\"1e3\" is not a deal number. Deal numbers go from 1 to 4294967295."},
        {"-", std::nullopt, "\"-\" is not a deal number. Deal numbers go from 1 to 4294967295."},
        {"", std::nullopt, "Type the number of the deal to play. Deal numbers go from 1 to 4294967295."},
        {"   ", std::nullopt, "Type the number of the deal to play. Deal numbers go from 1 to 4294967295."},
    };
    for (const Case& c : cases) {
        std::string message;
        EXPECT_EQ(ParseDealNumber(c.typed, message), c.number) << c.typed;
        // The message is checked only for refused input.
        if (!c.number) {
            EXPECT_EQ(message, c.message) << c.typed;
        }
    }
}

// --- Deal numbers and winnable deals only -------------------------------------

// A run with Options > Deal Winnable Deals Only on, its searches run when the
// test says, the adviser's clock standing still (it looks until it finds one).
struct Filtered {
    RecordingServices& services;
    // Must stand before start, which is built from *random: the source has to be moved in first
    // and has to outlive start.
    std::unique_ptr<RandomSource> random;
    Start start;
    Filtered(RecordingServices& s, std::unique_ptr<RandomSource> source)
        : services(s), random(std::move(source)), start(s, *random) {
        // Written after start is built but still in time, since the tests call Main() later.
        services.store.Write(store::kDefaults, store::kWinnableOnly, "1");
        start.Advice().SetClock([] { return 0.0; });
    }
    Game& game() { return *start.CurrentGame(); }
    // Compares the shuffled order in start with the one worked out afresh from the number, so it
    // checks that number and cards belong together and not merely that the number is shown.
    bool TableIsDealOf(DealNumber number) {
        const int cards = game().PacksUsed() == Packs::Two ? 104 : 52;
        const DeckArrays order = game().OrderOfNumber(number);
        // Only the first range has an end: positions 1 to 52, or 1 to 104 with two packs. The
        // other array is read for as many entries.
        return std::equal(order.ShuffleDeck.begin() + 1, order.ShuffleDeck.begin() + 1 + cards,
                          start.ShuffleDeck.begin() + 1);
    }
};

TEST(WinnableOnlyNumbers, AFilteredDealShowsTheNumberActuallyDealt) {
    RecordingServices s;
    Settings(s, games::kGolf, false);
    // The lost orders first: the deal made is the third number drawn.
    const std::vector<std::vector<int>> orders{testing::LostDeals()[0].order, testing::MoreLostGolfDeals()[0],
                                               testing::WinnableDeals()[0].order};
    // Guards the test data: an order from another game would say nothing about a Golf deal.
    ASSERT_EQ(testing::WinnableDeals()[0].game, games::kGolf);
    Filtered f(s, std::make_unique<testing::OrderedRandom>(orders));
    ASSERT_TRUE(f.start.Main());
    EXPECT_EQ(f.start.NumberOnTable(), 0u);  // nothing on the table while the first deal is looked for
    // Until this call the searches only wait, which is why the state before the first deal could
    // be checked above.
    f.services.RunAllBackground();
    // NumberOf counts from 0, so 2 is the third order, the first in the list that can be won.
    EXPECT_EQ(f.start.dealNumber, testing::OrderedRandom::NumberOf(2));
    EXPECT_EQ(f.start.NumberOnTable(), f.start.dealNumber);
    EXPECT_TRUE(f.TableIsDealOf(f.start.dealNumber));
    EXPECT_EQ(DealPanelText(f.start.NumberOnTable()), "Deal " + std::to_string(testing::OrderedRandom::NumberOf(2)));
}

TEST(WinnableOnlyNumbers, TheNumberShownDealsTheTableAgainInEveryFamily) {
    // The generator's own numbers: the number of a filtered deal, dealt by
    // number, lays out the same cards.
    for (const int game : {games::kGolf, games::kPyramid, games::kDoubleOrQuits}) {
        SCOPED_TRACE(kCatalogueNames[static_cast<std::size_t>(game)]);
        RecordingServices s;
        Settings(s, game, false);
        Filtered f(s, std::make_unique<SeededRandom>(41));
        ASSERT_TRUE(f.start.Main());
        f.services.RunAllBackground();
        // Fatal, because with the search still going there would be no deal on the table to
        // compare.
        ASSERT_FALSE(f.start.Advice().Finding());
        const DealNumber shown = f.start.NumberOnTable();
        ASSERT_NE(shown, 0u);
        EXPECT_TRUE(f.TableIsDealOf(shown));
        // A copy, since the deal by number that follows writes its own cards into the same array.
        const std::array<CardNumber, 105> dealt = f.start.deal.DealtDeck;
        f.start.DealByNumber(shown);
        EXPECT_EQ(f.start.deal.DealtDeck, dealt);
    }
}

// Goes through three states in one run: the first deal still being looked for, a deal on the
// table, and a filtered Deal under way. The count of games is carried from one to the next.
TEST(WinnableOnlyNumbers, DealingByNumberIsNeverFilteredAndCountsAsTheProtocolSays) {
    RecordingServices s;
    Settings(s, games::kGolf, false);
    Filtered f(s, std::make_unique<SeededRandom>(5));
    s.onDialog = [&](Dialog d) {
        if (d == Dialog::Number) f.start.DealNumberChosen = 6;
    };
    // While the window's first deal is looked for: number 6 is that first deal.
    ASSERT_TRUE(f.start.Main());
    ASSERT_TRUE(f.start.Advice().Finding());
    f.start.RunCommand(Command::GameDealNumber);
    EXPECT_FALSE(f.start.Advice().Finding());
    EXPECT_EQ(f.start.dealNumber, 6u);
    EXPECT_TRUE(f.TableIsDealOf(6));
    // There was no deal on the table before number 6, so nothing may be counted.
    EXPECT_EQ(f.start.TotalGames, 0);
    f.services.RunAllBackground();  // the search given up on deals nothing
    EXPECT_EQ(f.start.dealNumber, 6u);

    // With a deal on the table: at once, no search; the old deal counted once.
    f.start.deal.Score = 3;
    s.onDialog = [&](Dialog d) {
        // Above 2147483647, the largest signed 32-bit value, so a number passed through a signed
        // type on the way would show.
        if (d == Dialog::Number) f.start.DealNumberChosen = 4000000000u;
    };
    f.start.RunCommand(Command::GameDealNumber);
    EXPECT_EQ(f.start.dealNumber, 4000000000u);
    EXPECT_TRUE(f.TableIsDealOf(4000000000u));
    EXPECT_EQ(f.start.TotalGames, 1);
    EXPECT_EQ(f.start.TotalPoints, 3);
    EXPECT_FALSE(f.start.Advice().Finding());

    // While a filtered Deal looks: it gives way, and the old deal is counted once.
    f.start.RunCommand(Command::GameDeal);
    ASSERT_TRUE(f.start.Advice().Finding());
    s.onDialog = [&](Dialog d) {
        if (d == Dialog::Number) f.start.DealNumberChosen = 12;
    };
    f.start.RunCommand(Command::GameDealNumber);
    EXPECT_FALSE(f.start.Advice().Finding());
    EXPECT_EQ(f.start.dealNumber, 12u);
    // Deal 4000000000 is left through two commands, Deal and then Deal Number, but makes one game:
    // 1 before, 2 now, not 3.
    EXPECT_EQ(f.start.TotalGames, 2);
    // Runs whatever is left of the search given up: it must neither deal nor count.
    f.services.RunAllBackground();
    EXPECT_EQ(f.start.dealNumber, 12u);
    EXPECT_TRUE(f.TableIsDealOf(12));
    EXPECT_EQ(f.start.TotalGames, 2);
}

TEST(WinnableOnlyNumbers, AKeptDealOpensAsItWasAndAFirstDealLookedForIsNotKept) {
    const KeptGolf kept;
    ASSERT_FALSE(kept.text.empty());
    std::string fault;
    // Read from the text beforehand, as the measure for the number and the moves that the start
    // shows.
    const std::optional<KeptDeal> was = ReadKeptDeal(kept.text, fault);
    ASSERT_TRUE(was) << fault;
    {
        RecordingServices s;
        Settings(s, games::kGolf, true);
        s.keeper.text = kept.text;
        Filtered f(s, std::make_unique<SeededRandom>(5));
        ASSERT_TRUE(f.start.Main());
        EXPECT_FALSE(f.start.Advice().Finding());  // never filtered
        EXPECT_EQ(f.start.NumberOnTable(), was->number);
        PlayedMoves moves;
        ASSERT_TRUE(f.game().History(moves));
        EXPECT_EQ(moves, was->moves);
        EXPECT_TRUE(s.warnings.empty());
    }
    // A kept deal of another game is refused; the exit comes before the
    // filtered first deal is found: the empty table is not kept.
    RecordingServices s;
    Settings(s, games::kPyramid, true);
    s.keeper.text = kept.text;
    Filtered f(s, std::make_unique<SeededRandom>(5));
    ASSERT_TRUE(f.start.Main());
    ASSERT_TRUE(f.start.Advice().Finding());
    // Stands for the refusal of the Golf text, since the settings ask for Pyramid.
    EXPECT_EQ(s.warnings.size(), 1u);
    s.answers = {false};
    f.start.RunCommand(Command::FileExit);
    // The keeper held the Golf text when this run began, so an empty keeper shows both that the
    // refused text is gone and that no table without cards was kept in its place.
    EXPECT_FALSE(s.keeper.text);
}

// --- The kept deal's file -----------------------------------------------------

namespace stdfs = std::filesystem;

using testing::FileText;
using testing::TempDir;

TEST(KeptDealFile, WritesTheNewestTextAndRemovesIt) {
    TempDir dir;
    std::vector<std::string> reports;
    const std::string path = dir / "Corvalen/KeptDeal.txt";
    {
        KeptDealFile file(path, dir / "Corvalen/Corvalen.ini", [&](const std::string& l) { reports.push_back(l); });
        std::string reason;
        // No file is the ordinary case of nothing kept: there is no text, but the reason stays
        // empty, unlike for a file that cannot be used.
        EXPECT_FALSE(file.Read(reason));
        EXPECT_EQ(reason, "");
        // Only the newest text has to reach the file; earlier ones may be overtaken while they
        // wait. Flush then waits until the work is done, without which the file could not be
        // compared yet.
        for (int k = 0; k < 200; ++k) file.Write("text " + std::to_string(k));
        file.Flush();
        EXPECT_EQ(FileText(path), "text 199");
        EXPECT_EQ(file.Read(reason), "text 199");
        file.Remove();
        // Removing is left to the writer just as writing is, so the check for the file has to wait
        // too.
        file.Flush();
        EXPECT_FALSE(stdfs::exists(path));
        file.Write("last");
    }  // the destructor makes the last one
    EXPECT_EQ(FileText(path), "last");
    EXPECT_TRUE(reports.empty());
    // Nothing but the file, the settings file's lock and the folder.
    std::vector<std::string> names;
    for (const auto& e : stdfs::directory_iterator(dir / "Corvalen")) names.push_back(e.path().filename().string());
    // A directory is listed in no particular order, so the names are sorted before the comparison.
    // An extra name would be a file left behind by the writing.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Corvalen.ini.lock", "KeptDeal.txt"}));
}

TEST(KeptDealFile, WaitsForTheSettingsLockWithoutMakingTheWriterWait) {
    TempDir dir;
    const std::string settings = dir / "Corvalen.ini";
    KeptDealFile file(dir / "KeptDeal.txt", settings, [](const std::string&) {});
    // The test itself takes the lock that belongs to the settings file, with no waiting time, and
    // so stands for another program that is busy with the settings.
    auto held = std::make_unique<fs::FileLock>(settings + ".lock", dir.path, std::chrono::milliseconds(0));
    ASSERT_TRUE(held->Held());
    const auto before = std::chrono::steady_clock::now();
    file.Write("one");
    file.Write("two");
    // Write must return at once although the lock is taken, as it is called while the player makes
    // moves. The steady clock is used because it does not jump when the system time is set.
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(50));
    // Gives the writer ample time to go ahead without the lock, if it were going to; the two
    // checks below would mean little straight after the calls.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(file.Made(), 0);
    EXPECT_FALSE(stdfs::exists(dir / "KeptDeal.txt"));
    // Let go before Flush, because the file cannot be made while the lock is held. Of the two
    // waiting texts only the later one is then found in it.
    held.reset();
    file.Flush();
    EXPECT_EQ(FileText(dir / "KeptDeal.txt"), "two");
}

TEST(KeptDealFile, ReadsOnlyARegularFileOfItsSize) {
    TempDir dir;
    std::string reason;
    stdfs::create_directory(dir / "a folder");
    KeptDealFile folder(dir / "a folder", dir / "Corvalen.ini", [](const std::string&) {});
    EXPECT_FALSE(folder.Read(reason));
    EXPECT_EQ(reason, "not a regular file");
    // Opening a pipe for reading normally waits until someone opens it for writing, and here
    // nobody does, so a reader that opened it in the plain way would hang the test.
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    KeptDealFile fifo(dir / "fifo", dir / "Corvalen.ini", [](const std::string&) {});
    // Emptied so that the same words left over from the folder cannot satisfy the next check.
    reason.clear();
    EXPECT_FALSE(fifo.Read(reason));  // never blocks
    EXPECT_EQ(reason, "not a regular file");
    // 4u << 20 is 4194304 bytes, and one more makes the smallest file that is refused. The stream
    // is a temporary, closed at the end of the statement, so the file is complete when it is read.
    std::ofstream(dir / "big", std::ios::binary) << std::string((4u << 20) + 1, 'x');
    KeptDealFile big(dir / "big", dir / "Corvalen.ini", [](const std::string&) {});
    reason.clear();
    EXPECT_FALSE(big.Read(reason));
    EXPECT_EQ(reason, "larger than 4 MB");
}

}  // namespace
}  // namespace corvalen
