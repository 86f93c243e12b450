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
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "FileStore.h"
#include "FileSystem.h"
#include "StatsModel.h"
#include "support/Harness.h"
#include "support/TempFiles.h"

namespace corvalen {
namespace {

using testing::games::kAcesSquare;
using testing::games::kEasyGolf;
using testing::games::kGolf;

namespace stdfs = std::filesystem;

using testing::FileText;
using testing::TempDir;

void WriteText(const std::string& path, const std::string& text) {
    // Binary mode keeps line ends and odd bytes as they are given. The stream is a temporary, so
    // the file is written out and closed when the statement ends.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// The widths match the program's own globals: the high score has 16 bits and the others 32, so a
// number too large for its field shows up here at the limit of that field.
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
    // Stands in for the recording services in all but the store, which is the real one on disk.
    struct Services : testing::RecordingServices {
        SettingsStore* file = nullptr;
        SettingsStore& Store() override { return *file; }
    };
    // Declared before the store, whose callback appends to it, so it is built earlier and
    // destroyed later.
    std::vector<std::string> reports;  // the store's lines on standard error
    FileStore store;
    Services services;
    SeededRandom random{7};
    // Holds on to services and random, which must therefore come before it. It is built while
    // services.file is still null, so its constructor must not ask for the store.
    Start start{services, random};

    // The callback captures this, so a Copy has to stay where it was built. It must not be moved
    // or copied.
    explicit Copy(const std::string& path)
        : store(path, [this](const std::string& line) { reports.push_back(line); }) {
        services.file = &store;
    }
    void Open(int index) {
        // Opening the window also lays the first deal, and that deal already saves. It is not
        // counted until it ends.
        start.GameIndex = static_cast<std::int16_t>(index);
        start.OpenGameWindow();
    }
    // The deal on the table ends with this score, and the next one is dealt.
    void Deal(std::int16_t score, bool won = false) {
        // The score and the result are set directly, with no cards played. The command then counts
        // the deal that ends and lays the next.
        start.deal.Score = score;
        start.deal.GameWon = won;
        start.RunCommand(Command::GameDeal);
    }
    Statistics Globals() const { return {start.TotalGames, start.TotalWins, start.TotalPoints, start.HighScore}; }
};

// A game's statistics as a new copy of the program reads them from the file.
Statistics StoredStatistics(const std::string& path, const std::string& section) {
    // A fresh copy has nothing held in memory, so what it reports can only come from the file,
    // read the way the program reads it at its start.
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
        // The line end stays with its line, and a last line without one is kept too: "a\nb" gives
        // "a\n" and "b". Comparing such lists therefore also compares the line ends.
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
        // A byte order mark stands in front of the first line and would hide a heading or a key
        // there. It is dropped from the copy used for the test, while the line that is kept still
        // has it.
        if (content.starts_with("\xEF\xBB\xBF")) content.erase(0, 3);
        // Any line that opens with a bracket ends the section before it, so the same keys under
        // another heading are kept.
        if (content.starts_with("[")) inSection = content == "[" + section + "]";
        bool statistic = false;
        for (const std::string key : {"Total Games", "Total Wins", "Total Points", "High Score"}) {
            for (const std::string& spelt : {key, EscapedName(key)}) {
                // A name counts only if an equals sign follows it, with blanks allowed between.
                // "High Scores=1" begins with "High Score" but goes on with an s, so it is no
                // statistic and is kept.
                if (content.starts_with(spelt) && content.find_first_not_of(" \t", spelt.size()) != std::string::npos &&
                    content[content.find_first_not_of(" \t", spelt.size())] == '=')
                    statistic = true;
            }
        }
        if (!(inSection && statistic)) kept.push_back(line);
    }
    return kept;
}

using std::chrono::milliseconds;

// A child process, killed when the object goes at the latest.
class Child {
public:
    explicit Child(pid_t pid) : pid_(pid) {}
    // Also runs when an assertion leaves the test early, so a holder does not outlive its test and
    // keep the lock.
    ~Child() { Kill(); }
    // The source is left with -1, so just one object kills and reaps the process.
    Child(Child&& other) noexcept : pid_(std::exchange(other.pid_, -1)) {}
    Child& operator=(Child&&) = delete;
    bool Started() const { return pid_ > 0; }
    pid_t Pid() const { return pid_; }
    void Kill() {
        // This guard matters for more than tidiness: kill with 0 signals the whole process group,
        // and with -1 everything the user may signal. The value is -1 after a move, a failed fork
        // or an earlier Kill, and 0 in the forked child itself.
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        // A second call, such as the destructor after an explicit Kill, now does nothing. A
        // process id must not be signalled again once reaped, because the system may give it to
        // another process.
        pid_ = -1;
    }

private:
    pid_t pid_;
};

// A child that takes the lock on a lock file or a folder and holds it: until
// it is killed when no times are given; else for the first time, lets go for
// the second, holds again for the third, and so on, and then ends.
Child HoldLock(const std::string& path, std::vector<milliseconds> times = {}) {
    // The child writes a byte here once it has the lock. The parent waits for that byte, so the
    // lock is held when this function returns.
    int ready[2];
    if (::pipe(ready) != 0) return Child(-1);
    const pid_t child = ::fork();
    if (child == 0) {
        ::alarm(30);  // however the test ends
        // Opening a folder for writing fails, and that is how a folder is told from a lock file.
        // It is then opened again for reading, which is enough for flock.
        int fd = ::open(path.c_str(), O_RDWR | O_CREAT, 0644);
        const bool file = fd >= 0;
        if (!file) fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY);
        // The lock belongs to the open file and goes when the process ends, so killing the child
        // releases it without any cleaning up.
        if (fd < 0 || ::flock(fd, LOCK_EX) != 0) ::_exit(1);
        // What a lock file of the previous version held: a process id and names.
        if (file && ::write(fd, "4242\nCorvalen\nhost\n", 19) != 19) ::_exit(1);
        if (::write(ready[1], "r", 1) != 1) ::_exit(1);
        if (times.empty())
            for (;;) ::pause();
        // The child holds the lock when the loop starts, so even turns let go and odd turns take
        // it again. Times of 700, 150 and 500 ms mean held, free, held, and then the lock is
        // released and the child ends.
        for (std::size_t i = 0; i < times.size(); ++i) {
            std::this_thread::sleep_for(times[i]);
            if (::flock(fd, i % 2 == 0 ? LOCK_UN : LOCK_EX) != 0) ::_exit(1);
        }
        ::_exit(0);
    }
    char byte;
    const bool held = ::read(ready[0], &byte, 1) == 1;
    ::close(ready[0]);
    ::close(ready[1]);
    Child holder(child);
    if (!held) holder.Kill();
    return holder;
}

// --- Hand-edited files ---------------------------------------------------------

struct Read {
    // The value is a std::string and not a pointer, since some of the cases build theirs at run
    // time or hold bytes that are not text.
    const char* section;
    const char* key;
    std::string value;
};

// One case describes how a common settings file is altered, what must be read from it, and what
// must still be there after a save.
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
    // Typed values replace the usual ones, so a case names just the keys it changes.
    for (const auto& [k, v] : e.golf) golf[k] = v;
    std::string text = "; Corvalen settings, edited by hand\n[Defaults]\nDeck=4\n" + e.defaults +
                       "\n[Easy Golf]\nTotal Games=250\nTotal Wins=3\nTotal Points=7000\nHigh Score=40\n\n[Golf]\n";
    // The order is written out because the map would sort High Score to the front.
    for (const char* key : {"Total Games", "Total Wins", "Total Points", "High Score"})
        text += std::string(key) + "=" + golf[key] + "\n";
    text += e.golfExtra;
    if (!e.windows) return text;
    std::string crlf = "\xEF\xBB\xBF";
    // Each line feed becomes a carriage return and a line feed, after the mark that some Windows
    // editors put at the start of a file.
    for (const char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return crlf;
}

TEST(FileStoreHandEdits, ReadAsTypedAndEveryOtherLineSurvivesASave) {
    // With 400 zeros a number is beyond the range of a double, or, after "0.", too small for one.
    const std::string zeros(400, '0');
    // Numbers out of range stop at the limit of their field: 1e400 becomes 32767 for the 16-bit
    // high score. Text after leading digits is dropped, so "12abc" is 12, while "lots", an empty
    // value and "0x40" give 0. Blanks before a value are dropped and those after it are kept, as
    // in "11  ".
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
            // A new store each time, so the answers come from the disk and not from an earlier
            // read.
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
            // Laying the first deal must not change the numbers. The deal is counted when it ends,
            // at the next line.
            EXPECT_EQ(copy.Globals(), e.golfRead);
            copy.Deal(5);
            EXPECT_TRUE(copy.reports.empty());
        }
        const std::string after = FileText(path);
        // Comments, unknown keys, invalid bytes and line ends must come back byte for byte and in
        // the same order. Golf's own statistics are left out because they are meant to change.
        EXPECT_EQ(LinesBut(after, "Golf"), LinesBut(before, "Golf"));
        checkReads("after the save");
        const Statistics r = e.golfRead;
        // A count already at 2147483647 stays there, since one more would overflow. The high score
        // rises to 5 where it was lower: from -3 in the case of negative numbers, and from 0 where
        // it could not be read.
        const Statistics expected{r.games == 2147483647 ? r.games : r.games + 1, r.wins,
                                  r.points + 5, std::max<std::int16_t>(r.high, 5)};
        EXPECT_EQ(StoredStatistics(path, "Golf"), expected);
        // Written in plain decimal, in the file's own line ends.
        FileStore store(path);
        // A value typed as 20 digits is written back as the number that was used, not as it was
        // typed.
        EXPECT_EQ(store.Read("Golf", "Total Games", ""), NumberText(expected.games));
        if (e.windows) {
            // A save must not mix line ends, so the new line ends as the others in this file do.
            EXPECT_NE(after.find("Total Games=" + NumberText(expected.games) + "\r\n"), std::string::npos);
        }
    }
}

TEST(FileStoreHandEdits, OldEscapedNamesAreReadWhereThePlainOnesAreMissingAndGoAtTheirFirstSave) {
    TempDir dir;
    const std::string path = dir / "Corvalen.ini";
    // Total Games is there in both spellings, with 900 and 5, to show which of them is used. The
    // other three have just the old one.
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
    // Easy Golf's heading and keys are now plain, with 250 + 1 games and 7000 + 7 points. Golf was
    // not played, so its lines stay as they were, old spelling included.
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
    // Golf's first save has replaced the last old names. The count goes on from the plain 5, so
    // the 900 of the old spelling is gone and not added.
    EXPECT_EQ(text.find("%20"), std::string::npos) << text;
    EXPECT_EQ(StoredStatistics(path, "Golf"), (Statistics{6, 12, 20060, 60}));
    EXPECT_EQ(StoredStatistics(path, "Easy Golf"), (Statistics{251, 3, 7007, 40}));
}

TEST(FileStoreHandEdits, AValueThatWouldBreakTheFileIsUsedForThisRunOnly) {
    TempDir dir;
    const std::string path = dir / "Corvalen.ini";
    WriteText(path, "[Defaults]\nSong=/music/old.mid\n");
    // A line feed would split the value over two lines, and a carriage return could pass for part
    // of a line end. A leading blank would be dropped when the file is read again.
    for (const std::string song : {"/music/two\nlines.mid", "/music/cr\r.mid", " /music/leading blank.mid"}) {
        Copy copy(path);
        copy.start.SongPath = song;
        copy.start.SaveSong();
        // Loading asks the store again, so it must still give the value it did not write.
        copy.start.LoadSong();
        EXPECT_EQ(copy.start.SongPath, song);  // for the rest of this run
        EXPECT_EQ(FileText(path), "[Defaults]\nSong=/music/old.mid\n");
        EXPECT_TRUE(copy.reports.empty());
    }
    // A new copy with an ordinary path saves as usual, which shows that the refusals above left
    // the file usable.
    Copy copy(path);
    copy.start.SongPath = "/music/new.mid";
    copy.start.SaveSong();
    EXPECT_EQ(FileText(path), "[Defaults]\nSong=/music/new.mid\n");
}

// A CRLF file cut short: its last line "[Easy Golf]\r" is a heading until a
// save gives it a line end ("[Easy Golf]\r\r\n" is none).
TEST(FileStoreHandEdits, ALastLineWithoutItsLineEndIsReadAgainOnceItHasOne) {
    TempDir dir;
    const std::string path = dir / "Corvalen.ini";
    WriteText(path, "[Defaults]\r\nDeck=4\r\n[Easy Golf]\r");
    Copy copy(path);
    // Golf comes first on purpose. Its section is added after the cut line, which gets its line
    // end on the way and stops being a heading. Easy Golf then has no section, and opening it adds
    // a new one at the end.
    copy.Open(kGolf);
    copy.Open(kEasyGolf);
    const std::string zeros = "Total Games=0\r\nTotal Wins=0\r\nTotal Points=0\r\nHigh Score=0\r\n";
    EXPECT_EQ(FileText(path), "[Defaults]\r\nDeck=4\r\n[Easy Golf]\r\r\n\r\n[Golf]\r\n" + zeros + "\r\n[Easy Golf]\r\n" + zeros);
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
    // A new file renamed onto the path itself would put a plain file in place of the link and
    // leave the real file with the old deck.
    EXPECT_TRUE(stdfs::is_symlink(path));
    EXPECT_EQ(FileText(real), "[Defaults]\nDeck=9\n");
    EXPECT_EQ(stdfs::status(real).permissions() & stdfs::perms::all, stdfs::perms::owner_read | stdfs::perms::owner_write);
}

// --- Paths that hold no settings file; failed saves ------------------------------

TEST(FileStorePaths, AFifoADirectoryOrAFileOver64MBAtThePathIsNeitherReadNorReplaced) {
    enum class At { Fifo, Directory, HugeFile };
    const std::tuple<At, const char*, const char*> cases[] = {
        {At::Fifo, "FIFO", "not a regular file"},
        {At::Directory, "directory", "not a regular file"},
        {At::HugeFile, "a file over 64 MB", "larger than 64 MB"},
    };
    for (const auto& [at, what, reason] : cases) {
        SCOPED_TRACE(what);
        TempDir dir;
        const std::string path = dir / "Corvalen.ini";
        // The values differ from the defaults, so a store that read even the start of the huge
        // file would give itself away below.
        const std::string hugeStart = "[Defaults]\nDeck=4\nGame=11\n";
        switch (at) {
            case At::Fifo:
                ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
                break;
            case At::Directory:
                ASSERT_EQ(::mkdir(path.c_str(), 0755), 0);
                break;
            case At::HugeFile:  // sparse: it takes no room on the disk
                WriteText(path, hugeStart);
                // One byte over the limit, the smallest size that must be refused.
                ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(fs::kLargestFile + 1)), 0);
                break;
        }
        struct stat before {};
        ASSERT_EQ(::stat(path.c_str(), &before), 0);
        ::alarm(20);  // a FIFO opened for reading would wait here for ever
        {
            Copy copy(path);
            ASSERT_TRUE(copy.start.Main());
            // Neither deck 4 nor game 11 from the start of the huge file has been taken over.
            EXPECT_EQ(copy.start.DeckBackIndex, 13);  // the defaults
            EXPECT_EQ(copy.start.GameIndex, kAcesSquare);
            // A deal, a deck and an exit ask for several saves, and each one fails for the same
            // reason. The user is to be told once.
            copy.Deal(3);
            copy.start.SaveDeck();
            copy.start.ExitProgram();
            ASSERT_EQ(copy.reports.size(), 1u);  // once per run
            EXPECT_EQ(copy.reports[0], "Corvalen: cannot save the settings to " + path + ": " + reason);
            // Held for this run: two deals, the second counted at exit.
            EXPECT_EQ(copy.store.Read("Aces Square", "Total Games", ""), "2");
        }
        ::alarm(0);
        struct stat after {};
        ASSERT_EQ(::stat(path.c_str(), &after), 0);
        // The same inode means nothing was renamed over the path. The mode and the time show that
        // it was not rewritten in place either.
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
        if (at == At::Directory) {
            EXPECT_TRUE(stdfs::is_empty(path));
        }
        if (at == At::HugeFile) {
            EXPECT_EQ(after.st_size, before.st_size);
            std::ifstream in(path, std::ios::binary);
            std::string head(hugeStart.size(), '\0');
            in.read(head.data(), static_cast<std::streamsize>(head.size()));
            EXPECT_EQ(head, hugeStart);
        }
    }
}

TEST(FileStorePaths, AFailedSaveIsReportedOnceAndRetriedAtTheNextSave) {
    TempDir dir;
    // The settings folder would have to be made inside this path, which is impossible while it is
    // a plain file.
    const std::string blocker = dir / "config";
    const std::string path = blocker + "/Corvalen/Corvalen.ini";
    WriteText(blocker, "a file where the directory should be");
    Copy copy(path);
    copy.Open(kGolf);
    copy.Deal(4);
    copy.Deal(6);
    ASSERT_EQ(copy.reports.size(), 1u);
    // A search from position 0 that returns 0 tests the start of the text. The reason after the
    // colon comes from the system and is left open.
    EXPECT_EQ(copy.reports[0].rfind("Corvalen: cannot save the settings to " + path + ": ", 0), 0u) << copy.reports[0];
    // The deals are counted in memory although the file could not be written: 4 + 6 = 10 points,
    // with a high of 6.
    EXPECT_EQ(copy.Globals(), (Statistics{2, 0, 10, 6}));

    // Once the directory can be made, the next save, of another kind, writes both.
    stdfs::remove(blocker);
    copy.start.DeckBackIndex = 3;
    // Just the deck is saved here, yet the statistics from the failed saves go along with it. They
    // were held in memory and not dropped.
    copy.start.SaveDeck();
    EXPECT_EQ(copy.reports.size(), 1u);
    EXPECT_EQ(StoredStatistics(path, "Golf"), (Statistics{2, 0, 10, 6}));
    EXPECT_EQ(FileStore(path).Read("Defaults", "Deck", ""), "3");

    // In a writable folder a rename would replace this file whatever its own mode says, so the
    // refusal has to come from looking at the file itself.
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
        // The score and the result are the same for each deal, so any moment of the file must
        // satisfy wins = games and points = 3 * games. A mixture of two saves would break that.
        copy.Deal(3, true);
        copy.start.BackColor = i;
        // Fade is tied to BackColor as its remainder by 2, so the two keys can be checked against
        // each other as one save.
        copy.start.FadeBackground = static_cast<std::int16_t>(i % 2);
        copy.start.SaveBackground();
    }
}

TEST(FileStoreKills, AKillAtAnyMomentLeavesTheOldFileOrTheNew) {
    TempDir dir;
    const std::string path = dir / "Corvalen.ini";
    const std::string hand = "; kept\n[Easy Golf]\nTotal Games=250\nNote=/m/12\" single.mid\n";
    WriteText(path, hand);
    // A fixed seed gives the same row of pauses in each run, though where in a save a kill lands
    // still varies.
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
        // The child must have died by the signal. If it had ended by itself, the round would have
        // tested nothing.
        ASSERT_TRUE(WIFSIGNALED(status));

        // Every save is whole: the statistics of one moment, both background keys.
        const std::string text = FileText(path);
        // The typed lines stand at the front and must come through each kill unchanged. What the
        // program adds goes after them.
        ASSERT_TRUE(text.starts_with(hand)) << text;
        const Statistics golf = StoredStatistics(path, "Golf");
        EXPECT_EQ(golf.wins, golf.games);
        EXPECT_EQ(golf.points, 3 * golf.games);
        // Deals from earlier rounds are on disk and must not get lost, though a kill before the
        // first save may add none.
        EXPECT_GE(golf.games, lastGames);
        lastGames = golf.games;
        FileStore store(path);
        if (golf.games > 0) {
            EXPECT_EQ(store.Read("Golf", "High Score", ""), "3");
            const std::string back = store.Read("Defaults", "BackColor", "");
            const std::string fade = store.Read("Defaults", "Fade", "");
            // Either both background keys are there or neither is. The first kill may come before
            // any background was saved.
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
            // A line cut off in the middle would either match none of the known beginnings or lack
            // its line end.
            EXPECT_TRUE(known && line.ends_with("\n")) << line;
        }
    }
    // Without this the test could pass with each child killed before its first deal.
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
    // Both children block on this pipe until the parent has forked the two of them, so their deals
    // overlap instead of running one after the other.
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
                // Copy c wins when i leaves remainder c by 5, which is 30 of its 150 deals. The
                // score is 2 or 3, so the total tells whose deal is missing if one is.
                const bool won = i % 5 == c;
                if (i == kDeals - 1) {
                    copy.start.deal.Score = static_cast<std::int16_t>(2 + c);
                    copy.start.deal.GameWon = won;
                    // The last deal takes the other way into the file: the program counts the deal
                    // on the table as it ends.
                    copy.start.ExitProgram();  // the last deal, counted at exit
                } else {
                    copy.Deal(static_cast<std::int16_t>(2 + c), won);
                }
                // Saves of other keys in between, by each copy its own.
                if (i % 10 == 0 && c == 0) {
                    // The deck belongs to the first copy and the background to the second. If a
                    // save wrote back all the keys it had once read, it would undo the other
                    // copy's change.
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
    // One byte for each child. A child that gets none ends with code 2, and one whose store
    // reported a failure ends with 3.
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
    // No copy set this key. It goes into the file together with BackColor, because the two are
    // saved as one.
    EXPECT_EQ(store.Read("Defaults", "Fade", ""), "1");
}

TEST(FileStoreTwoCopies, TheHighScoreIsTheLargerOfBoth) {
    TempDir dir;
    const std::string path = dir / "Corvalen.ini";
    // Both copies open Golf before either has counted a deal, so both start from zero and know
    // nothing of the other's deals.
    Copy a(path), b(path);
    a.Open(kGolf);
    b.Open(kGolf);
    a.Deal(40);
    b.Deal(10);  // A's 40 stays; B now shows both copies' games
    EXPECT_EQ(StoredStatistics(path, "Golf"), (Statistics{2, 0, 50, 40}));
    EXPECT_EQ(b.Globals(), (Statistics{2, 0, 50, 40}));
    // B has dealt 10 and 45, A 40 and 30. The four deals add up to 125 points, and the high score
    // is B's 45 even though A saved last with 30.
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
    // This deal reaches the file after A has read it, so A does not know of it when the dialog
    // opens.
    b.Deal(20);
    EXPECT_EQ(StoredStatistics(path, "Golf"), (Statistics{11, 2, 320, 50}));

    StatsModel dialog(a.start);
    dialog.ZeroStats();
    dialog.WriteBack(a.start);  // OK
    a.Deal(4);                  // not merged with B's deal: zeroed, then this deal
    // Normally A's save would add its deal to what is in the file, giving 12 games. After a
    // confirmed zero the file is set to A's own numbers, and B's earlier deal goes too.
    EXPECT_EQ(StoredStatistics(path, "Golf"), (Statistics{1, 0, 4, 4}));

    b.Deal(6);  // B counts on from the zeroed statistics
    // B adds just its new deal to what it finds, 4 + 6 = 10 points. Had it written its own totals,
    // the old 11 games would be back.
    EXPECT_EQ(StoredStatistics(path, "Golf"), (Statistics{2, 0, 10, 6}));
    a.Deal(1);  // and A merges again
    EXPECT_EQ(StoredStatistics(path, "Golf"), (Statistics{3, 0, 11, 6}));
}

// --- Changes made by other programs; files left behind ---------------------------------

// The file is read again only when it changed; whatever the change, it is seen.
TEST(FileStoreChanges, AnOutsideChangeIsSeenAtTheNextSaveEvenWithTheSameSizeAndTime) {
    enum class Change { ReplacedSameSizeAndTime, InPlaceTimeSetBack, Grown };
    const std::pair<Change, const char*> cases[] = {
        {Change::ReplacedSameSizeAndTime, "replaced by a file of the same size and modification time"},
        {Change::InPlaceTimeSetBack, "rewritten in place, the same size, its modification time set back"},
        {Change::Grown, "rewritten in place with a line more"},
    };
    for (const auto& [change, what] : cases) {
        SCOPED_TRACE(what);
        TempDir dir;
        const std::string path = dir / "Corvalen.ini";
        WriteText(path, "[Golf]\nTotal Games=1\nTotal Wins=0\nTotal Points=5\nHigh Score=5\n");
        Copy copy(path);
        copy.Open(kGolf);
        // The store has now read and written the file once, so from here on it could answer from
        // memory without looking again.
        copy.Deal(5);
        std::string text = FileText(path);
        ASSERT_NE(text.find("Total Games=2\n"), std::string::npos) << text;
        struct stat seen {};
        ASSERT_EQ(::stat(path.c_str(), &seen), 0);
        // One digit for another keeps the size the same, so size alone can't reveal the change.
        text.replace(text.find("Total Games=2\n"), 14, "Total Games=7\n");
        const struct timespec times[2] = {seen.st_atim, seen.st_mtim};
        switch (change) {
            case Change::ReplacedSameSizeAndTime: {
                const std::string other = dir / "other.ini";
                WriteText(other, text);
                // The new file gets the old times before it is moved into place, so size and time
                // both match. What is left to tell them apart is the file itself, which has
                // another inode.
                ASSERT_EQ(::utimensat(AT_FDCWD, other.c_str(), times, 0), 0);
                ASSERT_EQ(::rename(other.c_str(), path.c_str()), 0);
                break;
            }
            case Change::InPlaceTimeSetBack:
            case Change::Grown: {
                // A tick of the file system's clock later (a change within the
                // same tick that keeps size and time cannot be told).
                std::this_thread::sleep_for(milliseconds(30));
                if (change == Change::Grown) text += "; a note\n";
                // Opened without truncating and written from offset 0, so the file keeps its inode
                // throughout.
                const int fd = ::open(path.c_str(), O_WRONLY);
                ASSERT_GE(fd, 0);
                ASSERT_EQ(::pwrite(fd, text.data(), text.size(), 0), static_cast<ssize_t>(text.size()));
                ::close(fd);
                if (change == Change::InPlaceTimeSetBack) {
                    // Access and modification times can be set back like this, but the time of the
                    // last status change can't. That one moves on with this very call.
                    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
                }
                break;
            }
        }
        copy.Deal(3);
        // The count goes on from the outside 7 to 8. From the store's own memory it would have
        // been 3. The points are 10 + 3.
        EXPECT_EQ(StoredStatistics(path, "Golf"), (Statistics{8, 0, 13, 5}));
        if (change == Change::Grown) {
            EXPECT_TRUE(FileText(path).ends_with("; a note\n"));
        }
    }
}

TEST(FileStoreLeftovers, NewFilesOfSavesWhoseProcessEndedGoAtTheFirstSaveUnderTheLock) {
    TempDir dir;
    const std::string path = dir / "Corvalen.ini";
    const pid_t ended = ::fork();
    if (ended == 0) ::_exit(0);
    ::waitpid(ended, nullptr, 0);
    Child alive(::fork());
    // In the child, alive holds 0 and its destructor does nothing. The alarm ends the child if the
    // test should fail to.
    if (alive.Pid() == 0) {
        ::alarm(30);
        for (;;) ::pause();
    }
    const std::string gone = std::to_string(ended), live = std::to_string(alive.Pid()), self = std::to_string(::getpid());
    // Just one form is removed: the settings file's name, a process id, a dash, a number and .tmp,
    // where the process is gone. The other names differ from it in one detail each, and a loose
    // match would delete files that are not the store's own.
    const std::pair<std::string, bool> files[] = {  // name, removed
        {"Corvalen.ini." + gone + "-0.tmp", true},
        {"Corvalen.ini." + gone + "-17.tmp", true},
        {"Corvalen.ini." + live + "-0.tmp", false},  // its process may still be writing it
        {"Corvalen.ini." + self + "-0.tmp", false},
        {"Corvalen.ini." + gone + "-0.tmp.old", false},
        {"Corvalen.ini." + gone + ".tmp", false},
        {"Corvalen.ini.x" + gone + "-0.tmp", false},
        {"Corvalen.ini." + gone + "-0x.tmp", false},
        {"Other.ini." + gone + "-0.tmp", false},
    };
    for (const auto& [name, removed] : files) WriteText(dir / name, "[Golf]\nTotal Games=3\n");

    // Not while another holds the lock: nothing is written then.
    Child holder = HoldLock(path + ".lock");
    ASSERT_TRUE(holder.Started());
    Copy copy(path);
    copy.Open(kGolf);
    for (const auto& [name, removed] : files) EXPECT_TRUE(stdfs::exists(dir / name)) << name;
    holder.Kill();
    // The lock is free again, so this deal makes the save that was held back and clears the folder
    // along with it.
    copy.Deal(2);
    for (const auto& [name, removed] : files) EXPECT_EQ(stdfs::exists(dir / name), !removed) << name;
    // The leftovers say 3 games, and none of that may find its way into the statistics.
    EXPECT_EQ(StoredStatistics(path, "Golf"), (Statistics{1, 0, 2, 2}));
}

// --- Locks left behind, held or that cannot be had -------------------------------------

TEST(FileStoreLocks, WhateverIsLeftBehindDelaysTheStartByASecondAtMost) {
    enum class Left { EmptyFile, DeadHolder, Directory, ReadOnlyDirectory, UnopenableLockFile, UnreadableLockFile };
    const std::pair<Left, const char*> cases[] = {
        {Left::EmptyFile, "an empty lock file"},
        {Left::DeadHolder, "the lock file of a killed process"},
        {Left::Directory, "a directory of that name"},
        {Left::ReadOnlyDirectory, "a stale lock in a read-only directory"},
        {Left::UnopenableLockFile, "a lock file that cannot be opened (a link to itself)"},
        {Left::UnreadableLockFile, "a lock file this user may not open (as another user's of mode 0600)"},
    };
    for (const auto& [left, what] : cases) {
        SCOPED_TRACE(what);
        if (left == Left::UnreadableLockFile && ::geteuid() == 0) continue;  // root opens any file
        TempDir dir;
        const std::string config = dir / "Corvalen";
        const std::string path = config + "/Corvalen.ini";
        const std::string lock = path + ".lock";
        stdfs::create_directory(config);
        WriteText(path, "[Defaults]\nGame=11\n");
        switch (left) {
            case Left::EmptyFile:
                WriteText(lock, "");
                break;
            case Left::DeadHolder:
                // The child wrote its id and names before it was killed, so the file has content
                // but no lock on it. What is in the file must not count as a sign that somebody
                // holds it.
                HoldLock(lock).Kill();
                break;
            case Left::Directory:
                stdfs::create_directory(lock);
                break;
            case Left::ReadOnlyDirectory:
                HoldLock(lock).Kill();
                ::chmod(lock.c_str(), 0444);
                ::chmod(config.c_str(), 0555);
                break;
            case Left::UnopenableLockFile:
                // Opening a link that leads to itself fails with too many levels of links, and
                // that holds for root as well.
                ASSERT_EQ(::symlink(lock.c_str(), lock.c_str()), 0);
                break;
            case Left::UnreadableLockFile:
                WriteText(lock, "");
                ::chmod(lock.c_str(), 0);
                break;
        }
        const auto begin = std::chrono::steady_clock::now();
        {
            Copy copy(path);
            ASSERT_TRUE(copy.start.Main());  // the first deal saves
            copy.Deal(8);
            copy.start.ExitProgram();
            // Root may write to a read-only folder, so in that case the save works and is checked
            // like the others.
            const bool writable = left != Left::ReadOnlyDirectory || ::geteuid() == 0;
            EXPECT_EQ(copy.reports.empty(), writable);
            if (writable) {
                // Game 11 from the file is Golf. Its deal of 8 is counted by the command, and the
                // one after it at exit with the single point it was dealt with: 8 + 1 = 9.
                EXPECT_EQ(StoredStatistics(path, "Golf"), (Statistics{2, 0, 9, 8}));  // the last deal counted at exit
            }
        }
        const auto elapsed = std::chrono::steady_clock::now() - begin;
        // The time covers the start, a deal and the exit together, so not one of them may sit out
        // the full wait for a lock that nobody holds.
        EXPECT_LT(elapsed, std::chrono::seconds(1));
    }
}

// How a fourth process holds what the copies lock.
struct HeldLock {
    const char* what;
    // The two cases check both ways to lock: through the lock file, and through the folder where
    // the lock file can't be opened.
    bool unopenable;  // the lock file cannot be opened: the copies lock the folder alone

    // Sets up the folder and gives the path the holder locks.
    std::string Prepare(const std::string& path) const {
        const std::string lock = path + ".lock";
        if (!unopenable) return lock;
        // The check is an EXPECT, because an ASSERT returns without a value and can't be used in a
        // function that gives back a string.
        EXPECT_EQ(::symlink(lock.c_str(), lock.c_str()), 0);
        return stdfs::path(path).parent_path().string();
    }
};
const HeldLock kHeldLocks[] = {
    {"the lock file held", false},
    {"a lock file that cannot be opened, the folder held", true},
};

TEST(FileStoreHeldLock, ASaveWaitsInMemoryAndIsMadeAgainstTheFileAsItIsWhenTheLockIsFree) {
    for (const HeldLock& held : kHeldLocks) {
        SCOPED_TRACE(held.what);
        TempDir dir;
        const std::string path = dir / "Corvalen.ini";
        WriteText(path, "[Golf]\nTotal Games=10\nTotal Wins=1\nTotal Points=100\nHigh Score=30\n");
        const std::string before = FileText(path);
        Child holder = HoldLock(held.Prepare(path));
        ASSERT_TRUE(holder.Started());

        Copy a(path);
        std::vector<milliseconds> retries;
        // The pauses are written down and nothing is scheduled, so a retry happens just when the
        // test calls it and the test does not depend on timing.
        a.store.SetRetry([&](milliseconds pause) { retries.push_back(pause); });
        a.Open(kGolf);  // its first deal's save waits
        a.Deal(40);
        a.Deal(5, true);
        EXPECT_EQ(FileText(path), before);  // nothing written while another holds the lock
        EXPECT_TRUE(a.store.Waiting());
        // Starting from 10 games, the deals of 40 and 5 make 12, with 1 + 1 wins and 100 + 45
        // points.
        EXPECT_EQ(a.Globals(), (Statistics{12, 2, 145, 40}));  // counted on meanwhile
        ASSERT_EQ(retries.size(), 1u);  // one retry asked for, not one each save
        a.store.Retry();                // still held: asks again, later
        ASSERT_EQ(retries.size(), 2u);
        // The pause grows while the lock stays taken, so a long holder is not asked at a steady
        // pace.
        EXPECT_GT(retries[1], retries[0]);

        // The holder goes and another copy saves a deal of its own before A's retry.
        holder.Kill();
        Copy b(path);
        b.Open(kGolf);
        b.Deal(7);
        // B sees the file as A found it, with 10 games, and adds its deal of 7. A's two deals are
        // still in A's memory alone.
        EXPECT_EQ(StoredStatistics(path, "Golf"), (Statistics{11, 1, 107, 30}));
        a.store.Retry();
        EXPECT_FALSE(a.store.Waiting());
        EXPECT_EQ(retries.size(), 2u);
        // A adds its two deals, its win and its 45 points to B's numbers: 11 + 2, 1 + 1 and 107 +
        // 45. Writing the 12 games that A had shown would have lost B's deal.
        EXPECT_EQ(StoredStatistics(path, "Golf"), (Statistics{13, 2, 152, 40}));
        a.Deal(1);
        EXPECT_EQ(StoredStatistics(path, "Golf"), (Statistics{14, 2, 153, 40}));
        // A's own display has taken over B's deal as well and agrees with the file again.
        EXPECT_EQ(a.Globals(), (Statistics{14, 2, 153, 40}));
        EXPECT_TRUE(a.reports.empty());
        EXPECT_TRUE(b.reports.empty());
    }
}

// Three copies dealing Golf while a fourth process holds the lock for most of
// the time, lets go and takes it again; each copy ends as the program does.
TEST(FileStoreHeldLock, ThreeCopiesCountingDealsWhileAFourthHoldsTheLockLoseNoneAndNeverWaitForIt) {
    constexpr int kCopies = 3, kDeals = 100;
    for (const HeldLock& held : kHeldLocks) {
        SCOPED_TRACE(held.what);
        TempDir dir;
        const std::string path = dir / "Corvalen.ini";
        // Held for 700 ms, free for 150, held for another 500. The copies need at least a second
        // for their deals, so some fall in a time when the lock is held and some in the gap.
        Child holder = HoldLock(held.Prepare(path), {milliseconds(700), milliseconds(150), milliseconds(500)});
        ASSERT_TRUE(holder.Started());
        int go[2], results[2];
        ASSERT_EQ(::pipe(go), 0);
        ASSERT_EQ(::pipe(results), 0);
        std::vector<pid_t> children;
        for (int c = 0; c < kCopies; ++c) {
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                ::alarm(30);
                char byte;
                if (::read(go[0], &byte, 1) != 1) ::_exit(2);
                Copy copy(path);
                copy.Open(kGolf);
                std::chrono::steady_clock::duration longest{};
                const auto score = static_cast<std::int16_t>(1 + c);
                for (int i = 0; i < kDeals; ++i) {
                    const auto begin = std::chrono::steady_clock::now();
                    copy.Deal(score, i % 4 == c);
                    // The longest single deal is kept and not an average, which could hide one
                    // long wait among a hundred short ones.
                    longest = std::max(longest, std::chrono::steady_clock::now() - begin);
                    std::this_thread::sleep_for(milliseconds(10));
                }
                copy.start.deal.Score = score;
                copy.start.deal.GameWon = false;
                copy.start.ExitProgram();  // counts the last deal and waits for the lock
                const long long micros = std::chrono::duration_cast<std::chrono::microseconds>(longest).count();
                // A write this small goes into the pipe in one piece, so the numbers of the three
                // children can't get mixed up.
                if (::write(results[1], &micros, sizeof micros) != sizeof micros) ::_exit(2);
                ::_exit(copy.reports.empty() ? 0 : 3);
            }
            children.push_back(child);
        }
        ASSERT_EQ(::write(go[1], "ggg", kCopies), kCopies);
        for (const pid_t child : children) {
            int status = 0;
            ::waitpid(child, &status, 0);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        }
        for (int c = 0; c < kCopies; ++c) {
            long long micros = 0;
            ASSERT_EQ(::read(results[0], &micros, sizeof micros), static_cast<ssize_t>(sizeof micros));
            // A deal must not wait for the holder. The holds last hundreds of milliseconds, so one
            // that did would go well over this limit.
            EXPECT_LT(micros, 50'000) << "the longest deal of a copy, in microseconds";
        }
        for (const int fd : {go[0], go[1], results[0], results[1]}) ::close(fd);
        // kDeals + 1 deals each, of 1, 2 and 3 points; wins at i % 4 == c.
        EXPECT_EQ(StoredStatistics(path, "Golf"),
                  (Statistics{kCopies * (kDeals + 1), kCopies * kDeals / 4, 6 * (kDeals + 1), 3}));
    }
}

TEST(FileStoreHeldLock, AtExitTheLastSaveWaitsTwoSecondsAtMostThenGoesWithoutTheLockAndSaysSo) {
    struct Case {
        const char* what;
        // No value means that the holder keeps the lock until the case is over.
        std::optional<milliseconds> letGo;  // after the exit began
    };
    const Case cases[] = {{"a holder that lets go during the wait", milliseconds(300)},
                          {"a holder that never lets go", std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string path = dir / "Corvalen.ini";
        WriteText(path, "[Defaults]\nGame=11\n");
        Child holder = HoldLock(path + ".lock");
        ASSERT_TRUE(holder.Started());
        Copy copy(path);
        const auto started = std::chrono::steady_clock::now();
        ASSERT_TRUE(copy.start.Main());  // the first deal's save waits, the start does not
        copy.Deal(8);
        // The start and the deal leave their saves waiting in memory, so the time stays far below
        // the two seconds allowed at exit.
        EXPECT_LT(std::chrono::steady_clock::now() - started, milliseconds(500));

        std::thread letGo;
        // A thread is needed because ExitProgram keeps this one busy while it waits for the lock.
        if (c.letGo) letGo = std::thread([&] { std::this_thread::sleep_for(*c.letGo); holder.Kill(); });
        const auto begin = std::chrono::steady_clock::now();
        copy.start.ExitProgram();
        const auto waited = std::chrono::steady_clock::now() - begin;
        // Joined before the checks: the thread uses holder and c by reference, and a thread still
        // joinable when it is destroyed would end the whole program.
        if (letGo.joinable()) letGo.join();
        // The same numbers in both cases: with or without the lock, neither deal may be lost at
        // exit.
        EXPECT_EQ(StoredStatistics(path, "Golf"), (Statistics{2, 0, 9, 8}));
        EXPECT_EQ(FileStore(path).Read("Defaults", "Game", ""), "11");
        if (c.letGo) {
            EXPECT_TRUE(copy.reports.empty());
            EXPECT_GE(waited, *c.letGo);
            EXPECT_LT(waited, FileStore::kLastWait);
        } else {
            // Saving without the lock might overwrite another copy's save, so the user is told.
            // The statistics still reach the file.
            EXPECT_EQ(copy.reports, (std::vector<std::string>{"Corvalen: saved the settings to " + path +
                                                              " without a lock: another process held the lock for 2 s"}));
            EXPECT_GE(waited, FileStore::kLastWait);
            // The extra 1.5 s leaves room for a slow machine. The point is that the exit comes to
            // an end at all.
            EXPECT_LT(waited, FileStore::kLastWait + milliseconds(1500));
        }
    }
}

// Two copies started at the same moment on a home with no settings yet.
TEST(FileStoreLocks, TheFirstSavesOfTwoCopiesOnAFreshHomeBothLand) {
    for (int round = 0; round < 5; ++round) {
        TempDir dir;
        // Neither folder on this path exists yet, so both copies may try to make them at the same
        // moment, and one of them will find them already there.
        const std::string path = dir / "config/Corvalen/Corvalen.ini";
        std::vector<pid_t> children;
        for (int c = 0; c < 2; ++c) {
            const pid_t child = ::fork();
            if (child == 0) {
                Copy copy(path);
                // Different games, so a save that replaced the other's file instead of adding to
                // it would leave one of the two sections out.
                copy.Open(c == 0 ? kGolf : kEasyGolf);
                copy.Deal(1);
                copy.store.Flush();  // as at exit
                ::_exit(copy.reports.empty() ? 0 : 1);
            }
            children.push_back(child);
        }
        for (const pid_t child : children) {
            int status = 0;
            ::waitpid(child, &status, 0);
            // A status of 0 means a normal end with code 0, so a crash, a signal or a report from
            // the store fails here.
            EXPECT_EQ(status, 0);
        }
        EXPECT_EQ(StoredStatistics(path, "Golf"), (Statistics{1, 0, 1, 1}));
        EXPECT_EQ(StoredStatistics(path, "Easy Golf"), (Statistics{1, 0, 1, 1}));
    }
}

}  // namespace
}  // namespace corvalen
