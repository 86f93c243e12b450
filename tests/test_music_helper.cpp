// The music helper (corvalen-music) as the program drives it, through its
// standard input and output: what it reports, and that it ends whenever its
// input does (the pipe closed, or the program killed), so that it never
// outlives the program. Its ALSA default is a file that keeps what would
// have been heard (16-bit stereo).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "MusicCommand.h"
#include "MusicPipe.h"

extern char** environ;

namespace corvalen {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

fs::path g_home;

fs::path Heard() { return g_home / "heard.raw"; }

double PeakHeard() {
    std::ifstream in(Heard(), std::ios::binary);
    const std::vector<char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int peak = 0;
    for (std::size_t i = 0; i + 1 < b.size(); i += 2) {
        const auto sample = static_cast<std::int16_t>(static_cast<std::uint8_t>(b[i]) | (static_cast<std::uint8_t>(b[i + 1]) << 8));
        peak = std::max(peak, std::abs(static_cast<int>(sample)));
    }
    return peak / 32768.0;
}

// Half a second at the default 120 beats a minute: piano C4 and E4 for one beat.
std::string ShortSong(const fs::path& path) {
    const unsigned char bytes[] = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xE0, 'M', 'T', 'r', 'k', 0, 0, 0, 23,
                                   0x00, 0xC0, 0x00, 0x00, 0x90, 60, 100, 0x00, 64, 90, 0x83, 0x60, 0x80, 60, 0, 0x00,
                                   0x80, 64, 0, 0x00, 0xFF, 0x2F, 0x00};
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes), sizeof bytes);
    return path.string();
}

const std::string kSong = std::string(CORVALEN_MUSIC_DIR) + "/aftermath.mid";

// Waits up to 10 s for the process to end; its wait status, or nullopt.
std::optional<int> WaitEnd(pid_t pid) {
    const auto end = Clock::now() + std::chrono::seconds(10);
    do {
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid) return status;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    } while (Clock::now() < end);
    return std::nullopt;
}

bool EndedWell(std::optional<int> status) { return status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0; }

// The helper on two pipes. in: its standard input's write end, out: its
// standard output's read end.
struct Helper {
    pid_t pid = -1;
    int in = -1, out = -1;
    std::string buffered;

    Helper() {
        int toHelper[2], fromHelper[2];
        if (::pipe2(toHelper, O_CLOEXEC) != 0 || ::pipe2(fromHelper, O_CLOEXEC) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, toHelper[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, fromHelper[1], STDOUT_FILENO);
        char* argv[] = {const_cast<char*>(CORVALEN_MUSIC_HELPER), nullptr};
        if (::posix_spawn(&pid, CORVALEN_MUSIC_HELPER, &actions, nullptr, argv, environ) != 0) pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(toHelper[0]);
        ::close(fromHelper[1]);
        in = toHelper[1];
        out = fromHelper[0];
    }
    ~Helper() {
        CloseInput();
        if (out >= 0) ::close(out);
        if (pid > 0 && !WaitEnd(pid)) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    }
    Helper(const Helper&) = delete;
    Helper& operator=(const Helper&) = delete;

    void Send(const std::string& command) {
        const std::string line = EncodeMusicLine(command);
        ASSERT_EQ(::write(in, line.data(), line.size()), static_cast<ssize_t>(line.size()));
    }
    void CloseInput() {
        if (in >= 0) ::close(in);
        in = -1;
    }
    // The next line it writes within 10 s, without its line break; nullopt at
    // the end of its output or past the time.
    std::optional<std::string> NextLine() {
        const auto end = Clock::now() + std::chrono::seconds(10);
        while (buffered.find('\n') == std::string::npos) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
            pollfd p{out, POLLIN, 0};
            if (left <= 0 || ::poll(&p, 1, static_cast<int>(left)) <= 0) return std::nullopt;
            char chunk[256];
            const ssize_t n = ::read(out, chunk, sizeof chunk);
            if (n <= 0) return std::nullopt;
            buffered.append(chunk, static_cast<std::size_t>(n));
        }
        const std::size_t at = buffered.find('\n');
        std::string line = buffered.substr(0, at);
        buffered.erase(0, at + 1);
        return line;
    }
    // Reads reports until one says this; the reports read.
    std::vector<std::string> Until(const std::string& report) {
        std::vector<std::string> seen;
        while (auto line = NextLine()) {
            seen.push_back(*line);
            if (*line == report) break;
        }
        return seen;
    }
};

bool HaveSoundfont() {
    for (const char* dir : {"/usr/share/sounds/sf2", "/usr/share/soundfonts"}) {
        std::error_code ec;
        for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
            if (it->path().extension() == ".sf2") return true;
    }
    return false;
}

TEST(MusicPipe, LinesAndReportsReadBackAsWritten) {
    const std::string commands[] = {"play aftermath", "open \"/a b/x.mid\" type sequencer alias aftermath",
                                    "open \"/x\ny\\\\z\\n\r.mid\" type sequencer alias aftermath", ""};
    for (const std::string& c : commands) {
        const std::string line = EncodeMusicLine(c);
        ASSERT_EQ(line.find('\n'), line.size() - 1) << "one line: " << c;
        EXPECT_EQ(line.find('\r'), std::string::npos) << c;
        EXPECT_EQ(DecodeMusicLine(std::string_view(line).substr(0, line.size() - 1)), c);
    }
    EXPECT_EQ(DecodeMusicLine("a\\"), std::nullopt);
    EXPECT_EQ(DecodeMusicLine("a\\t"), std::nullopt);

    for (const char* reply : {"not ready", "playing", "stopped", ""}) {
        const std::string line = MusicReportLine(12, reply);
        const auto report = ParseMusicReport(std::string_view(line).substr(0, line.size() - 1));
        ASSERT_TRUE(report.has_value()) << line;
        EXPECT_EQ(report->commands, 12);
        EXPECT_EQ(report->reply, reply);
    }
    for (const char* bad : {"", "3", "3 ", "x playing", "-1 playing", "3 paused", "3  playing", "3 playing "})
        EXPECT_FALSE(ParseMusicReport(bad).has_value()) << bad;
}

// After each command, the number of commands run and the mode; between
// commands, the mode when it changes, as when the song ends by itself.
TEST(MusicHelper, ReportsTheModeAfterEachCommandAndWhenTheSongEnds) {
    if (!HaveSoundfont()) GTEST_SKIP() << "no General MIDI soundfont installed";
    const fs::path dir = g_home / "reports";
    fs::create_directories(dir);
    // A path holding a line break and a backslash arrives as one command.
    const std::string song = ShortSong(dir / "two\nlines \\ one song.mid");
    Helper h;
    ASSERT_GT(h.pid, 0);
    h.Send(QuotedOpenCommand(song, "aftermath"));
    EXPECT_EQ(h.NextLine(), "1 not ready");
    h.Send("play aftermath");
    std::vector<std::string> seen = h.Until("2 playing");
    ASSERT_EQ(seen.back(), "2 playing");
    for (const std::string& line : seen) EXPECT_NE(line, "2 stopped") << "stopped before it played";
    const auto playing = Clock::now();
    EXPECT_EQ(h.NextLine(), "2 stopped") << "the end of the song";
    const double seconds = std::chrono::duration<double>(Clock::now() - playing).count();
    EXPECT_GT(seconds, 0.3);
    EXPECT_LT(seconds, 1.0) << "told soon after the song's half second";
    h.Send("PLAY aftermath FROM 0");
    EXPECT_EQ(h.NextLine(), "3 playing");
    h.Send("stop aftermath");
    EXPECT_EQ(h.NextLine(), "4 stopped");
    h.Send("status aftermath mode");
    EXPECT_EQ(h.NextLine(), "5 stopped");
    h.Send("no such command");
    EXPECT_EQ(h.NextLine(), "6 stopped");
    h.Send("close aftermath");
    EXPECT_EQ(h.NextLine(), "7 none");
    EXPECT_EQ(h.NextLine(), std::nullopt) << "nothing after close";
    EXPECT_TRUE(EndedWell(WaitEnd(std::exchange(h.pid, -1))));
    EXPECT_GT(PeakHeard(), 0.01) << "the song was heard";
}

TEST(MusicHelper, ASongThatCannotBeLoadedEndsIt) {
    const fs::path dir = g_home / "bad";
    fs::create_directories(dir);
    std::ofstream(dir / "text.mid") << "MThd? no, just words";
    for (const fs::path& song : {dir / "text.mid", dir / "missing.mid"}) {
        Helper h;
        h.Send(QuotedOpenCommand(song.string(), "aftermath"));
        EXPECT_EQ(h.NextLine(), "1 none") << song;
        EXPECT_EQ(h.NextLine(), std::nullopt) << song;
        EXPECT_TRUE(EndedWell(WaitEnd(std::exchange(h.pid, -1)))) << song;
    }
}

// The helper's input ends when the program closes the pipe, and when the
// program is killed (nothing else holds the pipe's write end): either way the
// helper ends, whether its song plays or still loads.
TEST(MusicHelper, EndsWhenItsInputEnds) {
    if (!HaveSoundfont()) GTEST_SKIP() << "no General MIDI soundfont installed";
    for (const bool playing : {true, false}) {
        Helper h;
        h.Send(QuotedOpenCommand(kSong, "aftermath"));
        h.Send("play aftermath");
        if (playing) {
            ASSERT_EQ(h.Until("2 playing").back(), "2 playing");
        }
        h.CloseInput();
        EXPECT_TRUE(EndedWell(WaitEnd(std::exchange(h.pid, -1)))) << (playing ? "playing" : "loading");
    }

    // A program of its own, killed: this process adopts the orphaned helper
    // (as a subreaper) to see it end.
    ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    for (const bool playing : {true, false}) {
        int report[2];
        ASSERT_EQ(::pipe2(report, O_CLOEXEC), 0);
        const pid_t program = ::fork();
        ASSERT_GE(program, 0);
        if (program == 0) {
            ::close(report[0]);
            auto* h = new Helper;  // left for the kill
            h->Send(QuotedOpenCommand(kSong, "aftermath"));
            h->Send("play aftermath");
            if (playing) h->Until("2 playing");
            const pid_t helper = h->pid;
            if (::write(report[1], &helper, sizeof helper) != sizeof helper) ::_exit(1);
            ::pause();
            ::_exit(0);
        }
        ::close(report[1]);
        pid_t helper = -1;
        ASSERT_EQ(::read(report[0], &helper, sizeof helper), static_cast<ssize_t>(sizeof helper));
        ::close(report[0]);
        ASSERT_GT(helper, 0);
        ASSERT_EQ(::kill(program, SIGKILL), 0);
        ASSERT_EQ(::waitpid(program, nullptr, 0), program);
        EXPECT_TRUE(EndedWell(WaitEnd(helper))) << (playing ? "playing" : "loading");
    }
}

}  // namespace
}  // namespace corvalen

int main(int argc, char** argv) {
    char home[] = "/tmp/corvalen-music-helper-XXXXXX";
    if (!::mkdtemp(home)) return 1;
    corvalen::g_home = home;
    std::ofstream(corvalen::g_home / ".asoundrc")
        << "pcm.!default { type file slave.pcm null file \"" << corvalen::Heard().string() << "\" format raw }\n";
    ::setenv("HOME", home, 1);
    ::setenv("XDG_RUNTIME_DIR", home, 1);
    ::setenv("PULSE_SERVER", "unix:/nonexistent", 1);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    std::error_code ec;
    std::filesystem::remove_all(corvalen::g_home, ec);
    return result;
}
