/*
 * Runs the application object h.start through start-up, deals, wins, exit and changes of game,
 * with the Harness playing the desktop. Settings go into services.store before Open or Main reads
 * them, services.answers holds the replies to coming questions, and services.calls logs requests
 * in the order they were made. Statistics live both in the fields of h.start and as text in the
 * store section named after the game. Tests therefore set deal.Score, run a command that leaves
 * the deal, and read the store to see what was counted.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

#include "Catalogue.h"
#include "sequence/frmGolf.h"
#include "support/Harness.h"

namespace corvalen {
namespace {

using testing::Harness;
using testing::games::kBlackHole;
using testing::games::kGolf;

// A key that was never written reads as "missing", which no number equals, so an absent save
// cannot pass for a stored "0".
std::string Stat(Harness& h, const char* section, std::string_view key) {
    return h.services.store.Read(section, key, "missing");
}

// rfind with position 0 can match only at the very start, so this is a starts-with test:
// "AskYesNo" counts "AskYesNo:Corvalen|..." whatever the question says.
int Count(const std::vector<std::string>& calls, const std::string& prefix) {
    return static_cast<int>(std::count_if(calls.begin(), calls.end(),
                                          [&](const std::string& c) { return c.rfind(prefix, 0) == 0; }));
}

// The last game is stored as an index into this table, so inserting or moving a row would make an
// existing setting open another game. The strict comparison also rules out duplicate names, which
// would share one statistics section.
TEST(Catalogue, NamesWindowsAndIndicesAreFixed) {
    const auto& c = Catalogue();
    ASSERT_EQ(c.size(), 25u);
    EXPECT_EQ(c[0].name, "Aces Square");
    EXPECT_EQ(c[5].name, "Double Auld Lang Syne");
    EXPECT_EQ(c[11].window, "frmGolf");
    EXPECT_EQ(c[16].name, "Pyramid 2");
    EXPECT_EQ(c[24].name, "Vertical");
    for (std::size_t i = 1; i < c.size(); ++i) EXPECT_LT(c[i - 1].name, c[i].name);  // alphabetical
}

// High Score is not written beforehand, so finding it as "0" instead of "missing" is what proves
// that opening the window saved the statistics.
TEST(DealProtocol, FirstDealOfAWindowCountsNothingButSaves) {
    Harness h;
    h.services.store.Write("Golf", "Total Games", "4");
    h.Open(kGolf);
    EXPECT_EQ(h.start.TotalGames, 4);
    EXPECT_EQ(Stat(h, "Golf", "Total Games"), "4");
    EXPECT_EQ(Stat(h, "Golf", "High Score"), "0");  // saved though unchanged
    // Only the first deal skips the count (SkipStatsUpdate): the next one counts it.
    h.start.RunCommand(Command::GameDeal);
    EXPECT_EQ(Stat(h, "Golf", "Total Games"), "5");
}

// A deal is counted when it is left, not when it is laid. Leaving two deals at 7 gives 7 + 7 = 14
// points, while the high score moves only when beaten: 7, still 7, then 8.
TEST(DealProtocol, EachDealCountsTheDealBefore) {
    Harness h;
    h.Open(kGolf);
    h.start.deal.Score = 7;
    h.start.RunCommand(Command::GameDeal);
    EXPECT_EQ(Stat(h, "Golf", "Total Games"), "1");
    EXPECT_EQ(Stat(h, "Golf", "Total Points"), "7");
    EXPECT_EQ(Stat(h, "Golf", "Total Wins"), "0");
    EXPECT_EQ(Stat(h, "Golf", "High Score"), "7");
    // The new deal starts at 1; abandoning it at 7 again leaves the high score.
    h.start.deal.Score = 7;
    // A redeal leaves the deal on the table just as a new deal does, so it counts too.
    h.start.RunCommand(Command::GameRedeal);
    EXPECT_EQ(Stat(h, "Golf", "Total Games"), "2");
    EXPECT_EQ(Stat(h, "Golf", "Total Points"), "14");
    EXPECT_EQ(h.start.HighScore, 7);
    h.start.deal.Score = 8;
    h.start.RunCommand(Command::GameDeal);
    EXPECT_EQ(h.start.HighScore, 8);
}

TEST(DealProtocol, RedealAfterAWinCountsItAndRepeatsTheCards) {
    Harness h;
    auto& golf = h.Open<frmGolf>(kGolf);
    // The cards occupy DealtDeck(1) to DealtDeck(52), so the copy starts one past begin() and
    // stops before element 53.
    const std::vector<int> before(h.start.deal.DealtDeck.begin() + 1, h.start.deal.DealtDeck.begin() + 53);
    h.start.deal.Score = 52;
    h.start.AnnounceWin();
    // This flag makes the next count include a win. The redeal has to clear it, or leaving the
    // repeated deal would count the same win again.
    EXPECT_TRUE(h.start.deal.GameWon);
    h.start.RunCommand(Command::GameRedeal);
    EXPECT_FALSE(h.start.deal.GameWon);
    EXPECT_EQ(Stat(h, "Golf", "Total Wins"), "1");
    EXPECT_EQ(Stat(h, "Golf", "High Score"), "52");
    const std::vector<int> after(h.start.deal.DealtDeck.begin() + 1, h.start.deal.DealtDeck.begin() + 53);
    EXPECT_EQ(before, after);
    // Equal deck arrays alone would not show that the cards were laid again, so the picture of the
    // first card is compared as well.
    EXPECT_EQ(golf.Table().GetPicture(golf.P1(0)), iCard(before[0]));
    h.start.RunCommand(Command::GameRedeal);
    EXPECT_EQ(std::vector<int>(h.start.deal.DealtDeck.begin() + 1, h.start.deal.DealtDeck.begin() + 53), before);
    h.start.RunCommand(Command::GameDeal);
    // Only a new deal changes the order. This could fail by chance only if the shuffle repeated
    // all 52 cards in place.
    EXPECT_NE(std::vector<int>(h.start.deal.DealtDeck.begin() + 1, h.start.deal.DealtDeck.begin() + 53), before);
}

// Adding 30 to 2147483640 would give 2147483670, which is 23 above the 32-bit maximum, so the
// total stops at 2147483647. The game count already stands there and stays.
TEST(DealProtocol, StatisticsSaturateInsteadOfOverflowing) {
    Harness h;
    h.services.store.Write("Golf", "Total Games", "2147483647");
    h.services.store.Write("Golf", "Total Points", "2147483640");
    h.Open(kGolf);
    h.start.deal.Score = 30;
    h.start.RunCommand(Command::GameDeal);
    EXPECT_EQ(Stat(h, "Golf", "Total Games"), "2147483647");
    EXPECT_EQ(Stat(h, "Golf", "Total Points"), "2147483647");
}

TEST(AnnounceWin, SoundOnlyWithMusicOffThenDialogThenWonFlag) {
    Harness h;
    h.Open(kGolf);
    h.start.AnnounceWin();
    EXPECT_EQ(h.services.sounds, std::vector<std::string>{"SPACE.WAV"});
    EXPECT_EQ(h.services.calls.back(), "WinDialog:Golf");
    // Music silences the win sound but not the dialog: the second win leaves one sound and brings
    // the dialogs to two.
    h.start.MusicOn = true;
    h.start.AnnounceWin();
    EXPECT_EQ(h.services.sounds.size(), 1u);
    EXPECT_EQ(h.services.winDialogs, 2);
}

// Yes counts the deal on the table before the program ends: one game and its 9 points. Golf's
// catalogue index, 11, is stored so that the next start-up can reopen it.
TEST(ExitProgram, AnswerYesCountsTheDealAndSavesTheGame) {
    Harness h;
    h.Open(kGolf);
    h.start.deal.Score = 9;
    h.services.answers = {true};
    h.start.RunCommand(Command::FileExit);
    EXPECT_EQ(Stat(h, "Golf", "Total Games"), "1");
    EXPECT_EQ(Stat(h, "Golf", "Total Points"), "9");
    EXPECT_EQ(Stat(h, "Defaults", "Game"), "11");
    EXPECT_TRUE(h.services.ended);
    EXPECT_TRUE(h.start.Ended());
    // Music closed and help told to quit before the question.
    const auto& calls = h.services.calls;
    const auto music = std::find(calls.begin(), calls.end(), "Music:close aftermath");
    const auto ask = std::find_if(calls.begin(), calls.end(), [](const std::string& c) { return c.rfind("AskYesNo", 0) == 0; });
    ASSERT_NE(music, calls.end());
    // Both iterators point into the same log, so the smaller one is the earlier call.
    EXPECT_LT(music, ask);
    EXPECT_EQ(*ask, "AskYesNo:Corvalen|Do you want to update your stats for this game?");
    EXPECT_EQ(Count(calls, "Help:2"), 1);
}

// Opening the game has already saved zeros, so "0" here means that exit wrote no statistics over
// them. The game index is saved whatever the answer.
TEST(ExitProgram, AnswerNoLeavesAWonDealUncounted) {
    Harness h;
    h.Open(kGolf);
    h.start.deal.Score = 52;
    h.start.AnnounceWin();
    // This value exists only in memory. If exit saved the statistics without counting the deal, 99
    // would turn up in the store.
    h.start.TotalWins = 99;  // a change since the last save is lost too
    h.services.answers = {false};
    h.start.ExitProgram();
    EXPECT_EQ(Stat(h, "Golf", "Total Games"), "0");
    EXPECT_EQ(Stat(h, "Golf", "Total Wins"), "0");
    EXPECT_EQ(Stat(h, "Defaults", "Game"), "11");
    EXPECT_TRUE(h.services.ended);
}

// The two indices are set by hand, as a selection would leave them. Comparing addresses shows that
// the very same game object stays open, not a fresh window of the same class.
TEST(SwitchGame, SameGameAsksNothingAndKeepsTheDeal) {
    Harness h;
    Game& golf = h.Open(kGolf);
    h.start.PreviousGameIndex = kGolf;
    h.start.GameIndex = kGolf;
    h.start.SwitchGame();
    EXPECT_EQ(Count(h.services.calls, "AskYesNo"), 0);
    EXPECT_EQ(h.start.CurrentGame(), &golf);
}

// The answer decides only whether the old deal is counted. The switch goes ahead after No as well.
TEST(SwitchGame, AnotherGameAsksThenOpensItAndClosesTheOld) {
    for (const bool yes : {true, false}) {
        Harness h;
        h.Open(kGolf);
        h.start.deal.Score = 5;
        h.services.answers = {yes};
        h.start.PreviousGameIndex = kGolf;
        h.start.GameIndex = kBlackHole;
        h.start.SwitchGame();
        EXPECT_EQ(Stat(h, "Golf", "Total Games"), yes ? "1" : "0");
        EXPECT_EQ(h.start.StatsSection, "Black Hole");
        EXPECT_EQ(h.start.CurrentGame()->Panel(1), "Black Hole");
        EXPECT_EQ(Stat(h, "Black Hole", "Total Games"), "0");  // opening counts nothing
        const auto& calls = h.services.calls;
        // The new window is shown before the old one closes, so a game window is open throughout,
        // and the closing must not end the program.
        EXPECT_EQ(calls[calls.size() - 2], "ShowGameWindow");
        EXPECT_EQ(calls.back(), "CloseGameWindow");
        EXPECT_FALSE(h.services.ended);
    }
}

TEST(StartUp, OpensTheGamePlayedLast) {
    Harness h;
    h.services.store.Write("Defaults", "Game", "2");
    ASSERT_TRUE(h.start.Main());
    EXPECT_EQ(h.start.GameIndex, kBlackHole);
    ASSERT_NE(h.services.shown, nullptr);
    EXPECT_EQ(h.services.shown->Panel(1), "Black Hole");
    EXPECT_FALSE(h.start.MusicOn);
}

// The class of a window, as the catalogue names it ("frmGolf").
std::string ClassName(const Game& game) {
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, so the pointer needs std::free as its deleter, not
    // delete.
    const std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(typeid(game).name(), nullptr, nullptr, &status), std::free);
    // A status other than 0 means no demangled name was returned, so the raw name is used and the
    // null pointer is not read.
    const std::string full = status == 0 ? name.get() : typeid(game).name();
    // In "corvalen::frmGolf" the last colon is at 9, so the copy starts at 10 and gives "frmGolf".
    // Without a colon, npos + 1 wraps to 0 and the whole name is kept.
    return full.substr(full.rfind(':') + 1);
}

// Every catalogue index opens the window its row names, as the stored last
// game at start-up: the window class, panel 1 and the statistics section its name.
TEST(StartUp, EveryCatalogueIndexOpensItsOwnWindow) {
    for (int index = 0; index < static_cast<int>(Catalogue().size()); ++index) {
        // A fresh Harness for each index keeps the settings and windows of one game from hiding a
        // failure in the next.
        Harness h;
        h.services.store.Write("Defaults", "Game", std::to_string(index));
        ASSERT_TRUE(h.start.Main());
        const CatalogueEntry& entry = Catalogue()[static_cast<std::size_t>(index)];
        const std::string name(entry.name);
        SCOPED_TRACE(name);
        EXPECT_EQ(h.start.GameIndex, index);
        ASSERT_NE(h.services.shown, nullptr);
        EXPECT_EQ(ClassName(*h.services.shown), entry.window);
        EXPECT_EQ(h.services.shown->Panel(1), name);
        EXPECT_EQ(h.start.StatsSection, name);
        EXPECT_EQ(h.services.store.Read(name, "Total Games", "none"), "0");  // saved, counting nothing
    }
}

// The refusal applies to exactly 640. The neighbours 639 and 641 both start, so turning the test
// into a less-than comparison would fail here.
TEST(StartUp, ScreenWidthOf640StopsWithTheMessageAndWritesNothing) {
    for (const int width : {640, 639, 641, 800}) {
        Harness h;
        h.services.screenWidth = width;
        const bool started = h.start.Main();
        EXPECT_EQ(started, width != 640) << width;
        if (width == 640) {
            ASSERT_EQ(h.services.messages.size(), 1u);
            EXPECT_EQ(h.services.messages[0],
                      "Corvalen|This program needs a screen resolution of a minimum of 800x600. Please exit "
                      "the program, change your resolution and then run again.");
            // An empty store and no window show that the refusal comes before anything is saved or
            // opened.
            EXPECT_EQ(h.services.store.Size(), 0u);
            EXPECT_EQ(h.services.shown, nullptr);
        } else {
            EXPECT_TRUE(h.services.messages.empty());
        }
    }
}

// Keys match by exact case and length: a capital or a trailing blank yields no command.
TEST(Commands, ToolbarKeysAreExact) {
    EXPECT_EQ(ToolbarCommand("select"), Command::FileSelect);
    EXPECT_EQ(ToolbarCommand("deal"), Command::GameDeal);
    EXPECT_EQ(ToolbarCommand("stats"), Command::GameStats);
    EXPECT_EQ(ToolbarCommand("music"), Command::OptionsMusic);
    EXPECT_EQ(ToolbarCommand("help"), Command::HelpRules);
    EXPECT_EQ(ToolbarCommand("Deal"), std::nullopt);
    EXPECT_EQ(ToolbarCommand("deal "), std::nullopt);
}

TEST(Commands, HelpRulesNamesTheTopicOfTheCurrentGame) {
    Harness h;
    h.Open(kGolf);
    h.start.RunCommand(Command::HelpRules);
    EXPECT_EQ(h.services.calls.back(), "Help:1:12");
}

// Two things are decided separately: whether the address may go to the browser at all, and whether
// the box appears. The row with no setting and a failing browser has both, since the address is
// handed over first and shown after the failure.
TEST(Commands, WebItemOpensOnlyTheMakersWebAddressAndShowsItWhenItCannot) {
    struct Case {
        const char* stored;  // nullptr: no setting
        bool browserOpens;   // what the desktop answers
        const char* opened;  // handed to the browser; nullptr: nothing
        bool boxShown;       // the address shown in a message box
    };
    const Case cases[] = {
        {nullptr, true, "https://www.tamberlyn.com/", false},
        {"http://example.org/corvalen", true, "http://example.org/corvalen", false},
        {nullptr, false, "https://www.tamberlyn.com/", true},
        {"file:///etc/passwd", true, nullptr, true},
        {"/usr/bin/xterm", true, nullptr, true},
        {"javascript:alert(1)", true, nullptr, true},
        {"https://example.org/a b", true, nullptr, true},
        {"", true, nullptr, true},
    };
    for (const Case& c : cases) {
        const std::string label = std::string(c.stored ? c.stored : "(none)") + (c.browserOpens ? "" : ", no browser");
        Harness h;
        // Leaving the key out is different from storing a value: only then does the built-in
        // address apply.
        if (c.stored) h.services.store.Write("Defaults", "Web", c.stored);
        h.services.urlOpens = c.browserOpens;
        h.Open(kGolf);
        h.start.RunCommand(Command::HelpWeb);
        EXPECT_EQ(Count(h.services.calls, "OpenUrl:"), c.opened ? 1 : 0) << label;
        if (c.opened) {
            EXPECT_NE(std::find(h.services.calls.begin(), h.services.calls.end(), std::string("OpenUrl:") + c.opened),
                      h.services.calls.end())
                << label;
        }
        // A refused address is still shown exactly as stored, so the user can see what the setting
        // holds.
        const std::string address = c.stored ? c.stored : "https://www.tamberlyn.com/";
        const std::string box = "Corvalen|The web page could not be opened. Its address is:\n\n" + address;
        ASSERT_EQ(h.services.messages.size(), c.boxShown ? 1u : 0u) << label;
        if (c.boxShown) {
            EXPECT_EQ(h.services.messages.front(), box) << label;
        }
    }
}

}  // namespace
}  // namespace corvalen
