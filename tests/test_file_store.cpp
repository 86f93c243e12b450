// The settings file for real: hand-edited files, old spellings, kills during
// a save, two copies of the program on one file, leftover locks, and paths
// that hold something other than a file.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "shell/FileStore.h"
#include "shell/StatsDialog.h"
#include "support/Harness.h"

namespace corvalen {
namespace {

using testing::games::kAcesSquare;
using testing::games::kEasyGolf;
using testing::games::kGolf;

namespace stdfs = std::filesystem;

struct TempDir {
    std::string path;
    TempDir() {
        char name[] = "/tmp/corvalen-store-XXXXXX";
        path = ::mkdtemp(name);
    }
    ~TempDir() {
        std::error_code ec;
        for (const auto& entry : stdfs::recursive_directory_iterator(path, ec))
            stdfs::permissions(entry.path(), stdfs::perms::owner_all, stdfs::perm_options::add, ec);
        stdfs::permissions(path, stdfs::perms::owner_all, stdfs::perm_options::add, ec);
        stdfs::remove_all(path, ec);
    }
    std::string operator/(const std::string& name) const { return path + "/" + name; }
};

std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void WriteText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

struct Statistics {
    std::int32_t games, wins, points;
    std::int16_t high;
    friend bool operator==(const Statistics&, const Statistics&) = default;
    friend std::ostream& operator<<(std::ostream& os, const Statistics& s) {
        return os << s.games << " games, " << s.wins << " wins, " << s.points << " points, high " << s.high;
    }
};

// One copy of the program on a settings file, without a screen.
struct Copy {
    struct Services : testing::RecordingServices {
        SettingsStore* file = nullptr;
        SettingsStore& Store() override { return *file; }
    };
    std::vector<std::string> reports;  // the store's lines on standard error
    FileStore store;
    Services services;
    SeededRandom random{7};
    Start start{services, random};

    explicit Copy(const std::string& path)
        : store(path, [this](const std::string& line) { reports.push_back(line); }) {
        services.file = &store;
    }
    void Open(int index) {
        start.GameIndex = static_cast<std::int16_t>(index);
        start.OpenGameWindow();
    }
    // The deal on the table ends with this score, and the next one is dealt.
    void Deal(std::int16_t score, bool won = false) {
        start.deal.Score = score;
        start.deal.GameWon = won;
        start.RunCommand(Command::GameDeal);
    }
    Statistics Globals() const { return {start.TotalGames, start.TotalWins, start.TotalPoints, start.HighScore}; }
};

// A game's statistics as a new copy of the program reads them from the file.
Statistics StoredStatistics(const std::string& path, const std::string& section) {
    Copy reader(path);
    reader.start.StatsSection = section;
    reader.start.LoadStatistics();
    return reader.Globals();
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t nl = text.find('\n', at);
        const std::size_t next = nl == std::string::npos ? text.size() : nl + 1;
        lines.push_back(text.substr(at, next - at));
        at = next;
    }
    return lines;
}

// The lines of a text but the statistics keys of one section, in either
// spelling, each line with its line end.
std::vector<std::string> LinesBut(const std::string& text, const std::string& section) {
    std::vector<std::string> kept;
    bool inSection = false;
    for (const std::string& line : Lines(text)) {
        std::string content = line;
        while (!content.empty() && (content.back() == '\n' || content.back() == '\r')) content.pop_back();
        if (content.starts_with("\xEF\xBB\xBF")) content.erase(0, 3);
        if (content.starts_with("[")) inSection = content == "[" + section + "]";
        bool statistic = false;
        for (const std::string key : {"Total Games", "Total Wins", "Total Points", "High Score"}) {
            for (const std::string& spelt : {key, EscapedName(key)}) {
                if (content.starts_with(spelt) && content.find_first_not_of(" \t", spelt.size()) != std::string::npos &&
                    content[content.find_first_not_of(" \t", spelt.size())] == '=')
                    statistic = true;
            }
        }
        if (!(inSection && statistic)) kept.push_back(line);
    }
    return kept;
}

// --- Hand-edited files ---------------------------------------------------------

struct Read {
    const char* section;
    const char* key;
    std::string value;
};

struct HandEdit {
    const char* what;
    std::string defaults;                       // lines added to [Defaults], after Deck=4
    std::map<std::string, std::string> golf;    // values of Golf's statistics as typed
    std::string golfExtra;                      // lines added to [Golf], after its statistics
    std::vector<Read> reads;                    // what the store reads, before and after the save
    Statistics golfRead;                        // Golf's statistics as the program reads them
    bool windows = false;                       // saved with CRLF line ends and a byte order mark
};

std::string EditedFile(const HandEdit& e) {
    std::map<std::string, std::string> golf{
        {"Total Games", "900"}, {"Total Wins", "12"}, {"Total Points", "20000"}, {"High Score", "52"}};
    for (const auto& [k, v] : e.golf) golf[k] = v;
    std::string text = "; Corvalen settings, edited by hand\n[Defaults]\nDeck=4\n" + e.defaults +
                       "\n[Easy Golf]\nTotal Games=250\nTotal Wins=3\nTotal Points=7000\nHigh Score=40\n\n[Golf]\n";
    for (const char* key : {"Total Games", "Total Wins", "Total Points", "High Score"})
        text += std::string(key) + "=" + golf[key] + "\n";
    text += e.golfExtra;
    if (!e.windows) return text;
    std::string crlf = "\xEF\xBB\xBF";
    for (const char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return crlf;
}

TEST(FileStoreHandEdits, ReadAsTypedAndEveryOtherLineSurvivesASave) {
    const std::string zeros(400, '0');
    const std::vector<HandEdit> cases = {
        {"a stray quote in a song path",
         "Song=/home/me/Music/12\" single.mid\n", {}, "",
         {{"Defaults", "Song", "/home/me/Music/12\" single.mid"}, {"Easy Golf", "Total Games", "250"}},
         {900, 12, 20000, 52}},
        {"a value ending in a backslash", "Song=C:\\Music\\\nFade=0\n", {}, "",
         {{"Defaults", "Song", "C:\\Music\\"}, {"Defaults", "Fade", "0"}}, {900, 12, 20000, 52}},
        {"a semicolon and quotes inside values", "Web=https://example.com/page?a=1;b=2\nSoundFont=\"a;b\" c\n", {}, "",
         {{"Defaults", "Web", "https://example.com/page?a=1;b=2"}, {"Defaults", "SoundFont", "\"a;b\" c"}},
         {900, 12, 20000, 52}},
        {"comments", "; my deck\n# Fade=0 is off\n   ; indented\n", {}, "; counted by hand\n",
         {{"Defaults", "Deck", "4"}, {"Defaults", "Fade", "<none>"}}, {900, 12, 20000, 52}},
        {"unknown keys and sections", "Volume=11\n[Window]\nWidth=800\n= no name\njust words\n", {},
         "Best Time=1:02\n",
         {{"Defaults", "Volume", "11"}, {"Window", "Width", "800"}, {"Golf", "Best Time", "1:02"}},
         {900, 12, 20000, 52}},
        {"invalid UTF-8", "Song=/home/me/\xFF\xFE caf\xE9.mid\n", {}, "Note=\xC3\x28\n",
         {{"Defaults", "Song", "/home/me/\xFF\xFE caf\xE9.mid"}, {"Golf", "Note", "\xC3\x28"}},
         {900, 12, 20000, 52}},
        {"blanks around the equals sign", "Fade = 0\n  Game\t=\t11  \n", {}, "",
         {{"Defaults", "Fade", "0"}, {"Defaults", "Game", "11  "}}, {900, 12, 20000, 52}},
        {"huge numbers", "",
         {{"Total Games", "99999999999999999999"}, {"Total Points", "-1" + zeros}, {"High Score", "1e400"}}, "",
         {},
         {2147483647, 12, -2147483647 - 1, 32767}},
        {"negative numbers", "", {{"Total Games", "-5"}, {"Total Wins", "-2"}, {"High Score", "-3"}}, "",
         {}, {-5, -2, 20000, -3}},
        {"tiny numbers", "", {{"Total Games", "0." + zeros + "1"}, {"Total Points", "1e-400"}}, "",
         {}, {0, 12, 0, 52}},
        {"not numbers", "", {{"Total Games", "lots"}, {"Total Wins", "12abc"}, {"Total Points", ""},
                             {"High Score", "0x40"}},
         "", {}, {0, 12, 0, 0}},
        {"a file saved by a Windows editor", "Fade=0\n", {}, "Note=x\n",
         {{"Defaults", "Deck", "4"}, {"Defaults", "Fade", "0"}, {"Golf", "Note", "x"}}, {900, 12, 20000, 52},
         true},
    };
    for (const HandEdit& e : cases) {
        SCOPED_TRACE(e.what);
        TempDir dir;
        const std::string path = dir / "Corvalen.ini";
        const std::string before = EditedFile(e);
        WriteText(path, before);

        auto checkReads = [&](const char* when) {
            SCOPED_TRACE(when);
            FileStore store(path);
            for (const Read& r : e.reads) EXPECT_EQ(store.Read(r.section, r.key, "<none>"), r.value) << r.key;
            EXPECT_EQ(store.Read("Easy Golf", "Total Games", "<none>"), "250");
        };
        checkReads("before the save");
        EXPECT_EQ(StoredStatistics(path, "Golf"), e.golfRead);

        // Golf is played: its first deal saves, and a deal of 5 points is counted.
        {
            Copy copy(path);
            copy.Open(kGolf);
            EXPECT_EQ(copy.Globals(), e.golfRead);
            copy.Deal(5);
            EXPECT_TRUE(copy.reports.empty());
        }
        const std::string after = FileText(path);
        EXPECT_EQ(LinesBut(after, "Golf"), LinesBut(before, "Golf"));
        checkReads("after the save");
        const Statistics r = e.golfRead;
        const Statistics expected{r.games == 2147483647 ? r.games : r.games + 1, r.wins,
                                  r.points + 5, std::max<std::int16_t>(r.high, 5)};
        EXPECT_EQ(StoredStatistics(path, "Golf"), expected);
        // Written in plain decimal, in the file's own line ends.
        FileStore store(path);
        EXPECT_EQ(store.Read("Golf", "Total Games", ""), NumberText(expected.games));
        if (e.windows) {
            EXPECT_NE(after.find("Total Games=" + NumberText(expected.games) + "\r\n"), std::string::npos);
        }
    }
}

TEST(FileStoreHandEdits, OldEscapedNamesAreReadWhereThePlainOnesAreMissingAndGoAtTheirFirstSave) {
    TempDir dir;
    const std::string path = dir / "Corvalen.ini";
    const std::string golf =
        "[Golf]\nTotal%20Games=900\nTotal%20Wins=12\nTotal%20Points=20000\nHigh%20Score=52\nTotal Games=5\n";
    WriteText(path,
              "[Defaults]\nDeck=4\nGame=8\n\n"
              "[Easy%20Golf]\nTotal%20Games=250\nTotal%20Wins=3\nTotal%20Points=7000\nHigh%20Score=40\n\n" +
                  golf);
    // Easy Golf has only the old spelling; in Golf the plain Total Games wins.
    EXPECT_EQ(StoredStatistics(path, "Easy Golf"), (Statistics{250, 3, 7000, 40}));
    EXPECT_EQ(StoredStatistics(path, "Golf"), (Statistics{5, 12, 20000, 52}));

    {
        Copy copy(path);
        copy.Open(kEasyGolf);
        copy.Deal(7);
    }
    EXPECT_EQ(FileText(path),
              "[Defaults]\nDeck=4\nGame=8\n\n"
              "[Easy Golf]\nTotal Games=251\nTotal Wins=3\nTotal Points=7007\nHigh Score=40\n\n" +
                  golf);
    EXPECT_EQ(StoredStatistics(path, "Easy Golf"), (Statistics{251, 3, 7007, 40}));  // nothing counted twice

    {
        Copy copy(path);
        copy.Open(kGolf);
        copy.Deal(60);
    }
    const std::string text = FileText(path);
    EXPECT_EQ(text.find("%20"), std::string::npos) << text;
    EXPECT_EQ(StoredStatistics(path, "Golf"), (Statistics{6, 12, 20060, 60}));
    EXPECT_EQ(StoredStatistics(path, "Easy Golf"), (Statistics{251, 3, 7007, 40}));
}

TEST(FileStoreHandEdits, AValueThatWouldBreakTheFileIsUsedForThisRunOnly) {
    TempDir dir;
    const std::string path = dir / "Corvalen.ini";
    WriteText(path, "[Defaults]\nSong=/music/old.mid\n");
    for (const std::string song : {"/music/two\nlines.mid", "/music/cr\r.mid", " /music/leading blank.mid"}) {
        Copy copy(path);
        copy.start.SongPath = song;
        copy.start.SaveSong();
        copy.start.LoadSong();
        EXPECT_EQ(copy.start.SongPath, song);  // for the rest of this run
        EXPECT_EQ(FileText(path), "[Defaults]\nSong=/music/old.mid\n");
        EXPECT_TRUE(copy.reports.empty());
    }
    Copy copy(path);
    copy.start.SongPath = "/music/new.mid";
    copy.start.SaveSong();
    EXPECT_EQ(FileText(path), "[Defaults]\nSong=/music/new.mid\n");
}

TEST(FileStoreHandEdits, ALinkedFileStaysLinkedAndKeepsItsPermissions) {
    TempDir dir;
    const std::string real = dir / "dotfiles.ini";
    const std::string path = dir / "Corvalen.ini";
    WriteText(real, "[Defaults]\nDeck=4\n");
    ::chmod(real.c_str(), 0600);
    ASSERT_EQ(::symlink(real.c_str(), path.c_str()), 0);
    Copy copy(path);
    copy.start.DeckBackIndex = 9;
    copy.start.SaveDeck();
    EXPECT_TRUE(stdfs::is_symlink(path));
    EXPECT_EQ(FileText(real), "[Defaults]\nDeck=9\n");
    EXPECT_EQ(stdfs::status(real).permissions() & stdfs::perms::all, stdfs::perms::owner_read | stdfs::perms::owner_write);
}

// --- Paths that hold no settings file; failed saves ------------------------------

TEST(FileStorePaths, AFifoOrADirectoryAtThePathIsNeitherReadNorReplaced) {
    for (const bool fifo : {true, false}) {
        SCOPED_TRACE(fifo ? "FIFO" : "directory");
        TempDir dir;
        const std::string path = dir / "Corvalen.ini";
        ASSERT_EQ(fifo ? ::mkfifo(path.c_str(), 0644) : ::mkdir(path.c_str(), 0755), 0);
        ::alarm(20);  // a FIFO opened for reading would wait here for ever
        {
            Copy copy(path);
            ASSERT_TRUE(copy.start.Main());
            EXPECT_EQ(copy.start.DeckBackIndex, 13);  // the defaults
            EXPECT_EQ(copy.start.GameIndex, kAcesSquare);
            copy.Deal(3);
            copy.start.SaveDeck();
            copy.start.ExitProgram();
            ASSERT_EQ(copy.reports.size(), 1u);  // once per run
            EXPECT_EQ(copy.reports[0], "Corvalen: cannot save the settings to " + path + ": not a regular file");
            // Held for this run: two deals, the second counted at exit.
            EXPECT_EQ(copy.store.Read("Aces Square", "Total Games", ""), "2");
        }
        ::alarm(0);
        EXPECT_EQ(fifo ? stdfs::is_fifo(path) : stdfs::is_directory(path), true);
        if (!fifo) {
            EXPECT_TRUE(stdfs::is_empty(path));
        }
    }
}

TEST(FileStorePaths, AFailedSaveIsReportedOnceAndRetriedAtTheNextSave) {
    TempDir dir;
    const std::string blocker = dir / "config";
    const std::string path = blocker + "/Corvalen/Corvalen.ini";
    WriteText(blocker, "a file where the directory should be");
    Copy copy(path);
    copy.Open(kGolf);
    copy.Deal(4);
    copy.Deal(6);
    ASSERT_EQ(copy.reports.size(), 1u);
    EXPECT_EQ(copy.reports[0].rfind("Corvalen: cannot save the settings to " + path + ": ", 0), 0u) << copy.reports[0];
    EXPECT_EQ(copy.Globals(), (Statistics{2, 0, 10, 6}));

    // Once the directory can be made, the next save, of another kind, writes both.
    stdfs::remove(blocker);
    copy.start.DeckBackIndex = 3;
    copy.start.SaveDeck();
    EXPECT_EQ(copy.reports.size(), 1u);
    EXPECT_EQ(StoredStatistics(path, "Golf"), (Statistics{2, 0, 10, 6}));
    EXPECT_EQ(FileStore(path).Read("Defaults", "Deck", ""), "3");

    if (::geteuid() != 0) {  // a read-only file is only read-only for others than root
        ::chmod(path.c_str(), 0444);
        const std::string kept = FileText(path);
        Copy other(path);
        other.Open(kGolf);
        other.Deal(1);
        ASSERT_EQ(other.reports.size(), 1u);
        EXPECT_NE(other.reports[0].find(path + ": Permission denied"), std::string::npos);
        EXPECT_EQ(FileText(path), kept);
    }
}

// --- Kills and two copies ----------------------------------------------------------

// A child that plays Golf deal after deal (each a win of 3 points) and saves
// the background between deals, until it is killed.
[[noreturn]] void PlayUntilKilled(const std::string& path) {
    Copy copy(path);
    copy.Open(kGolf);
    for (int i = 0;; ++i) {
        copy.Deal(3, true);
        copy.start.BackColor = i;
        copy.start.FadeBackground = static_cast<std::int16_t>(i % 2);
        copy.start.SaveBackground();
    }
}

TEST(FileStoreKills, AKillAtAnyMomentLeavesTheOldFileOrTheNew) {
    TempDir dir;
    const std::string path = dir / "Corvalen.ini";
    const std::string hand = "; kept\n[Easy Golf]\nTotal Games=250\nNote=/m/12\" single.mid\n";
    WriteText(path, hand);
    std::mt19937 random(20240607);
    std::int32_t lastGames = 0;
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE("kill " + std::to_string(round));
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) PlayUntilKilled(path);
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<>(2000, 12000)(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        // Every save is whole: the statistics of one moment, both background keys.
        const std::string text = FileText(path);
        ASSERT_TRUE(text.starts_with(hand)) << text;
        const Statistics golf = StoredStatistics(path, "Golf");
        EXPECT_EQ(golf.wins, golf.games);
        EXPECT_EQ(golf.points, 3 * golf.games);
        EXPECT_GE(golf.games, lastGames);
        lastGames = golf.games;
        FileStore store(path);
        if (golf.games > 0) {
            EXPECT_EQ(store.Read("Golf", "High Score", ""), "3");
            const std::string back = store.Read("Defaults", "BackColor", "");
            const std::string fade = store.Read("Defaults", "Fade", "");
            EXPECT_EQ(back.empty(), fade.empty()) << text;
            if (!back.empty()) {
                EXPECT_EQ(NumberText(std::stoi(back) % 2), fade) << text;
            }
        }
        for (const std::string& line : Lines(text.substr(hand.size()))) {
            const bool known = line == "\n" || line == "[Golf]\n" || line == "[Defaults]\n" ||
                               line.starts_with("BackColor=") ||
                               line.starts_with("Fade=") || line.starts_with("Total ") ||
                               line.starts_with("High Score=");
            EXPECT_TRUE(known && line.ends_with("\n")) << line;
        }
    }
    EXPECT_GT(lastGames, 0);
    // A kill during a save leaves at most the one new file it was writing.
    int left = 0;
    for (const auto& entry : stdfs::directory_iterator(dir.path)) left += entry.path().string().ends_with(".tmp");
    EXPECT_LE(left, 1);
}

// Deals of two copies counted into one file, started together.
TEST(FileStoreTwoCopies, TwoProcessesCountingDealsLoseNone) {
    TempDir dir;
    const std::string path = dir / "Corvalen.ini";
    constexpr int kDeals = 150;
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    std::vector<pid_t> children;
    for (int c = 0; c < 2; ++c) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(go[1]);
            char byte;
            if (::read(go[0], &byte, 1) != 1) ::_exit(2);
            Copy copy(path);
            copy.Open(kGolf);
            for (int i = 0; i < kDeals; ++i) {
                const bool won = i % 5 == c;
                if (i == kDeals - 1) {
                    copy.start.deal.Score = static_cast<std::int16_t>(2 + c);
                    copy.start.deal.GameWon = won;
                    copy.start.UpdateStats();  // the last deal, counted at exit
                } else {
                    copy.Deal(static_cast<std::int16_t>(2 + c), won);
                }
                // Saves of other keys in between, by each copy its own.
                if (i % 10 == 0 && c == 0) {
                    copy.start.DeckBackIndex = static_cast<std::int16_t>(i % 18);
                    copy.start.SaveDeck();
                }
                if (i % 10 == 0 && c == 1) {
                    copy.start.BackColor = i;
                    copy.start.SaveBackground();
                }
            }
            ::_exit(copy.reports.empty() ? 0 : 3);
        }
        children.push_back(child);
    }
    ::close(go[0]);
    ASSERT_EQ(::write(go[1], "gg", 2), 2);
    ::close(go[1]);
    for (const pid_t child : children) {
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    // 150 deals each, 2 and 3 points; wins at i = 0, 5, ... for one, 1, 6, ... for the other.
    EXPECT_EQ(StoredStatistics(path, "Golf"), (Statistics{2 * kDeals, 2 * kDeals / 5, 5 * kDeals, 3}));
    FileStore store(path);
    EXPECT_EQ(store.Read("Defaults", "Deck", ""), "14");       // 140 % 18
    EXPECT_EQ(store.Read("Defaults", "BackColor", ""), "140");
    EXPECT_EQ(store.Read("Defaults", "Fade", ""), "1");
}

TEST(FileStoreTwoCopies, TheHighScoreIsTheLargerOfBoth) {
    TempDir dir;
    const std::string path = dir / "Corvalen.ini";
    Copy a(path), b(path);
    a.Open(kGolf);
    b.Open(kGolf);
    a.Deal(40);
    b.Deal(10);  // A's 40 stays; B now shows both copies' games
    EXPECT_EQ(StoredStatistics(path, "Golf"), (Statistics{2, 0, 50, 40}));
    EXPECT_EQ(b.Globals(), (Statistics{2, 0, 50, 40}));
    b.Deal(45);
    a.Deal(30);
    EXPECT_EQ(StoredStatistics(path, "Golf"), (Statistics{4, 0, 125, 45}));
}

TEST(FileStoreTwoCopies, AZeroStatsConfirmedWithOkIsWrittenAsItIs) {
    TempDir dir;
    const std::string path = dir / "Corvalen.ini";
    WriteText(path, "[Golf]\nTotal Games=10\nTotal Wins=2\nTotal Points=300\nHigh Score=50\n");
    Copy a(path), b(path);
    a.Open(kGolf);
    b.Open(kGolf);
    b.Deal(20);
    EXPECT_EQ(StoredStatistics(path, "Golf"), (Statistics{11, 2, 320, 50}));

    StatsModel dialog(a.start);
    dialog.ZeroStats();
    dialog.WriteBack(a.start);  // OK
    a.Deal(4);                  // not merged with B's deal: zeroed, then this deal
    EXPECT_EQ(StoredStatistics(path, "Golf"), (Statistics{1, 0, 4, 4}));

    b.Deal(6);  // B counts on from the zeroed statistics
    EXPECT_EQ(StoredStatistics(path, "Golf"), (Statistics{2, 0, 10, 6}));
    a.Deal(1);  // and A merges again
    EXPECT_EQ(StoredStatistics(path, "Golf"), (Statistics{3, 0, 11, 6}));
}

// --- Leftover locks ----------------------------------------------------------------

// A child that takes the lock and then waits to be killed.
pid_t HoldLock(const std::string& lockPath) {
    int ready[2];
    if (::pipe(ready) != 0) return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT, 0644);
        if (fd < 0 || ::flock(fd, LOCK_EX) != 0) ::_exit(1);
        // What a lock file of the previous version held: a process id and names.
        if (::write(fd, "4242\nCorvalen\nhost\n", 19) != 19) ::_exit(1);
        if (::write(ready[1], "r", 1) != 1) ::_exit(1);
        for (;;) ::pause();
    }
    char byte;
    if (::read(ready[0], &byte, 1) != 1) return -1;
    ::close(ready[0]);
    ::close(ready[1]);
    return child;
}

void Kill(pid_t child) {
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
}

TEST(FileStoreLocks, WhateverIsLeftBehindDelaysTheStartByASecondAtMost) {
    enum class Left { EmptyFile, DeadHolder, Directory, ReadOnlyDirectory, LiveHolder };
    const std::pair<Left, const char*> cases[] = {
        {Left::EmptyFile, "an empty lock file"},
        {Left::DeadHolder, "the lock file of a killed process"},
        {Left::Directory, "a directory of that name"},
        {Left::ReadOnlyDirectory, "a stale lock in a read-only directory"},
        {Left::LiveHolder, "a holder that never lets go"},
    };
    for (const auto& [left, what] : cases) {
        SCOPED_TRACE(what);
        TempDir dir;
        const std::string config = dir / "Corvalen";
        const std::string path = config + "/Corvalen.ini";
        const std::string lock = path + ".lock";
        stdfs::create_directory(config);
        WriteText(path, "[Defaults]\nGame=11\n");
        pid_t holder = -1;
        switch (left) {
            case Left::EmptyFile:
                WriteText(lock, "");
                break;
            case Left::DeadHolder:
                Kill(HoldLock(lock));
                break;
            case Left::Directory:
                stdfs::create_directory(lock);
                break;
            case Left::ReadOnlyDirectory:
                Kill(HoldLock(lock));
                ::chmod(lock.c_str(), 0444);
                ::chmod(config.c_str(), 0555);
                break;
            case Left::LiveHolder:
                holder = HoldLock(lock);
                ASSERT_GT(holder, 0);
                break;
        }
        const auto begin = std::chrono::steady_clock::now();
        {
            Copy copy(path);
            ASSERT_TRUE(copy.start.Main());  // the first deal saves
            copy.Deal(8);
            copy.start.ExitProgram();
            const bool writable = left != Left::ReadOnlyDirectory || ::geteuid() == 0;
            EXPECT_EQ(copy.reports.empty(), writable);
            if (writable) {
                EXPECT_EQ(StoredStatistics(path, "Golf"), (Statistics{2, 0, 9, 8}));  // the last deal counted at exit
            }
        }
        const auto elapsed = std::chrono::steady_clock::now() - begin;
        EXPECT_LT(elapsed, std::chrono::seconds(1));
        if (holder > 0) Kill(holder);
    }
}

// Two copies started at the same moment on a home with no settings yet.
TEST(FileStoreLocks, TheFirstSavesOfTwoCopiesOnAFreshHomeBothLand) {
    for (int round = 0; round < 5; ++round) {
        TempDir dir;
        const std::string path = dir / "config/Corvalen/Corvalen.ini";
        std::vector<pid_t> children;
        for (int c = 0; c < 2; ++c) {
            const pid_t child = ::fork();
            if (child == 0) {
                Copy copy(path);
                copy.Open(c == 0 ? kGolf : kEasyGolf);
                copy.Deal(1);
                ::_exit(copy.reports.empty() ? 0 : 1);
            }
            children.push_back(child);
        }
        for (const pid_t child : children) {
            int status = 0;
            ::waitpid(child, &status, 0);
            EXPECT_EQ(status, 0);
        }
        EXPECT_EQ(StoredStatistics(path, "Golf"), (Statistics{1, 0, 1, 1}));
        EXPECT_EQ(StoredStatistics(path, "Easy Golf"), (Statistics{1, 0, 1, 1}));
    }
}

}  // namespace
}  // namespace corvalen
