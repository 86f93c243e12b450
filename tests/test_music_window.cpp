// Music commands through the Qt services, played by the music helper process
// that stands beside this binary (with the program's song): commands sent
// while the helper starts run in order, the status query never answers
// "stopped" meanwhile, Music Off ends the helper (the process is gone, and
// this process keeps no thread for it), and a helper that does not end is
// killed. The ALSA default of the home is a file that keeps what would have
// been heard (16-bit stereo).
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "MusicCommand.h"
#include "MusicProcess.h"
#include "QtServices.h"
#include "SettingsStore.h"

namespace corvalen {
namespace {

namespace fs = std::filesystem;

fs::path g_home;

fs::path Heard() { return g_home / "heard.raw"; }

// Runs the GUI thread's events until ready() holds, at most 10 s.
bool EventsUntil(const std::function<bool()>& ready) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!ready()) {
        if (std::chrono::steady_clock::now() > end) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// The loudest sample heard so far, as a fraction of full scale; -1 when
// nothing was ever sent to the output.
double PeakHeard() {
    std::ifstream in(Heard(), std::ios::binary);
    if (!in) return -1;
    const std::vector<char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int peak = 0;
    for (std::size_t i = 0; i + 1 < b.size(); i += 2) {
        const auto sample = static_cast<std::int16_t>(static_cast<std::uint8_t>(b[i]) | (static_cast<std::uint8_t>(b[i + 1]) << 8));
        peak = std::max(peak, std::abs(static_cast<int>(sample)));
    }
    return peak / 32768.0;
}

std::uintmax_t BytesHeard() {
    std::error_code ec;
    const auto size = fs::file_size(Heard(), ec);
    return ec ? 0 : size;
}

// The processes whose parent is this one, zombies included (a helper that
// ended but was never reaped is still there).
std::vector<pid_t> Children() {
    std::vector<pid_t> children;
    for (const auto& entry : fs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        if (!std::getline(stat, line)) continue;
        // pid (comm) state ppid ...: comm may hold blanks, so read after its ')'.
        std::istringstream rest(line.substr(line.rfind(')') + 1));
        char state = 0;
        pid_t parent = 0;
        if (rest >> state >> parent && parent == ::getpid()) children.push_back(std::stoi(name));
    }
    return children;
}

int Threads() {
    return static_cast<int>(std::distance(fs::directory_iterator("/proc/self/task"), fs::directory_iterator()));
}

// Music commands by a player's steps ("open": the program's song under "aftermath").
struct Player {
    std::function<std::string(const std::string&)> command;
    std::string Open(const std::string& alias) {
        return QuotedOpenCommand(QCoreApplication::applicationDirPath().toStdString() + "/Music/aftermath.mid", alias);
    }
    std::string Status(const std::string& alias) { return command("STATUS " + alias + " MODE"); }
    void Send(const std::vector<std::string>& commands) {
        for (const std::string& c : commands) command(c == "open" ? Open("aftermath") : c);
    }
    // Status queries with the events running until the reply is no longer
    // "not ready"; every reply given.
    std::vector<std::string> StatusUntilLoaded(const std::string& alias) {
        std::vector<std::string> replies{Status(alias)};
        EventsUntil([&] {
            replies.push_back(Status(alias));
            return replies.back() != "not ready";
        });
        return replies;
    }
};

// The program's services, which find the helper beside the program.
struct Window : Player {
    MemoryStore store;
    QtServices services{store};
    Window() { command = [this](const std::string& c) { return services.MusicCommand(c); }; }
};

// What is sent at once, before the helper has even started, as Music On, the
// loop and Music Off send it.
TEST(MusicHelperFromTheWindow, CommandsWhileItStartsRunInOrderAndAreNeverAnsweredStopped) {
    struct Case {
        const char* what;
        std::vector<std::string> commands;
        const char* onceLoaded;  // the status query's reply
        bool sounds;
    };
    const Case cases[] = {
        {"Music On", {"close aftermath", "open", "play aftermath"}, "playing", true},
        {"play then stop", {"open", "play aftermath", "stop aftermath"}, "stopped", false},
        {"play, stop, play from 0", {"open", "play aftermath", "stop aftermath", "PLAY aftermath FROM 0"}, "playing", true},
    };
    for (const Case& c : cases) {
        fs::remove(Heard());
        Window w;
        w.Send(c.commands);
        const std::vector<std::string> replies = w.StatusUntilLoaded("aftermath");
        EXPECT_EQ(replies.front(), "not ready") << c.what;
        if (replies.back().empty()) GTEST_SKIP() << "the song did not load (no soundfont?)";
        EXPECT_EQ(std::count(replies.begin(), replies.end(), "stopped"), replies.back() == "stopped" ? 1 : 0)
            << c.what << ": \"stopped\" before the song was loaded";
        EXPECT_EQ(replies.back(), c.onceLoaded) << c.what;
        ASSERT_TRUE(EventsUntil([] { return BytesHeard() >= 4 * 44100 / 2; })) << c.what << ": half a second heard";
        if (c.sounds)
            EXPECT_GT(PeakHeard(), 0.01) << c.what;
        else
            EXPECT_LT(PeakHeard(), 1e-3) << c.what << ": only the silence of a song not played";
        w.Send({"stop aftermath", "close aftermath"});
        EXPECT_EQ(w.Status("aftermath"), "") << c.what;
        ASSERT_TRUE(EventsUntil([] { return Children().empty(); })) << c.what;
    }
}

TEST(MusicHelperFromTheWindow, MusicOffBeforeItHasStartedPlaysNothing) {
    Window w;
    w.Send({"close aftermath", "open", "play aftermath", "stop aftermath", "close aftermath"});
    EXPECT_EQ(w.Status("aftermath"), "") << "closed: no mode, as when nothing was opened";
    // A second song, opened after and never played, tells when the audio
    // output has run a while.
    w.services.MusicCommand(w.Open("probe"));
    const std::vector<std::string> replies = w.StatusUntilLoaded("probe");
    if (replies.back().empty()) GTEST_SKIP() << "the song did not load (no soundfont?)";
    EXPECT_EQ(replies.back(), "stopped");
    EXPECT_EQ(w.Status("aftermath"), "");
    ASSERT_TRUE(EventsUntil([] { return BytesHeard() >= 4 * 44100 / 4; }));
    EXPECT_LT(PeakHeard(), 1e-3) << "only the silence of the song not played";
    EXPECT_EQ(Children().size(), 1u) << "the helper of the song closed has gone";
}

// Music Off, twice, as the player turns it off and on: the helper and all
// its threads and memory go with it, without the GUI thread waiting.
// (The music layer alone: the services' card pictures have threads of their own.)
TEST(MusicHelperFromTheWindow, MusicOffEndsTheHelperProcess) {
    MusicProcess music(QCoreApplication::applicationDirPath() + QStringLiteral("/corvalen-music"), {});
    Player w{[&music](const std::string& c) { return music.Command(c); }};
    const int threadsBefore = Threads();
    ASSERT_TRUE(Children().empty());
    std::vector<pid_t> helpers;
    for (int round = 1; round <= 2; ++round) {
        w.Send({"close aftermath", "open", "play aftermath"});
        if (w.StatusUntilLoaded("aftermath").back().empty()) GTEST_SKIP() << "the song did not load (no soundfont?)";
        EXPECT_EQ(w.Status("aftermath"), "playing");
        const std::vector<pid_t> playing = Children();
        ASSERT_EQ(playing.size(), 1u) << "one helper plays, round " << round;
        helpers.push_back(playing.front());

        w.Send({"stop aftermath", "close aftermath"});
        EXPECT_EQ(w.Status("aftermath"), "");
        EXPECT_TRUE(EventsUntil([] { return Children().empty(); })) << "round " << round;
        EXPECT_FALSE(fs::exists("/proc/" + std::to_string(playing.front()))) << "ended and reaped, round " << round;
        EXPECT_TRUE(EventsUntil([&] { return Threads() == threadsBefore; }))
            << Threads() << " threads after Music Off, " << threadsBefore << " before, round " << round;
    }
    EXPECT_NE(helpers[0], helpers[1]) << "each Music On starts a helper of its own";
}

// Select Music while the music plays: Music Off then On with the new song.
// The new helper plays, and the old one has gone before it started.
TEST(MusicHelperFromTheWindow, ANewSongWhilePlayingReplacesTheHelper) {
    Window w;
    w.Send({"close aftermath", "open", "play aftermath"});
    if (w.StatusUntilLoaded("aftermath").back().empty()) GTEST_SKIP() << "the song did not load (no soundfont?)";
    const std::vector<pid_t> first = Children();
    ASSERT_EQ(first.size(), 1u);

    w.Send({"stop aftermath", "close aftermath", "close aftermath", "open", "play aftermath"});
    std::vector<std::string> replies;
    std::size_t most = 0;
    EventsUntil([&] {
        most = std::max(most, Children().size());
        replies.push_back(w.Status("aftermath"));
        return replies.back() != "not ready";
    });
    EXPECT_EQ(replies.front(), "not ready");
    EXPECT_EQ(replies.back(), "playing");
    EXPECT_EQ(std::count(replies.begin(), replies.end(), "stopped"), 0);
    EXPECT_EQ(most, 1u) << "the new helper starts once the old one has gone";
    const std::vector<pid_t> second = Children();
    ASSERT_EQ(second.size(), 1u);
    EXPECT_NE(second.front(), first.front());
}

// A helper that cannot end (here: stopped by a signal) is killed about a
// second after Music Off; the command itself does not wait for it.
TEST(MusicHelperFromTheWindow, AHelperThatStaysAfterCloseIsKilled) {
    Window w;
    w.Send({"close aftermath", "open", "play aftermath"});
    if (w.StatusUntilLoaded("aftermath").back().empty()) GTEST_SKIP() << "the song did not load (no soundfont?)";
    const std::vector<pid_t> helpers = Children();
    ASSERT_EQ(helpers.size(), 1u);
    ASSERT_EQ(::kill(helpers.front(), SIGSTOP), 0);
    w.Send({"stop aftermath", "close aftermath"});
    EXPECT_EQ(Children(), helpers) << "Music Off returned before the helper went";
    EXPECT_TRUE(EventsUntil([] { return Children().empty(); })) << "killed";
}

// Without its helper the music stays silent, and the status query, after
// answering "not ready" at once, has no reply, as for a song that cannot be
// loaded; the loop then never restarts it.
TEST(MusicHelperFromTheWindow, AMissingHelperGivesNoMode) {
    MusicProcess music(QString::fromStdString((g_home / "no-such-helper").string()), {});
    const std::string open = Player{}.Open("aftermath");
    EXPECT_EQ(music.Command(open), "");
    EXPECT_EQ(music.Command("play aftermath"), "");
    EXPECT_EQ(music.Command("STATUS aftermath MODE"), "not ready");
    EXPECT_TRUE(EventsUntil([&] { return music.Command("STATUS aftermath MODE").empty(); }));
    EXPECT_EQ(music.Command("PLAY aftermath FROM 0"), "");
    EXPECT_EQ(music.Command("STATUS aftermath MODE"), "");
    EXPECT_TRUE(Children().empty());
    EXPECT_EQ(music.Command("close aftermath"), "");
    EXPECT_EQ(music.Command(open), "") << "opens again after close";
    EXPECT_EQ(music.Command("STATUS aftermath MODE"), "not ready");
}

// A stand-in helper whose reports are written ahead: one from before it had
// read the play sent (as when the song's load ends just as play is sent),
// then one that follows the last command. It keeps its arguments.
TEST(MusicHelperFromTheWindow, AModeReportedBeforeTheLastCommandIsNotTaken) {
    const fs::path script = g_home / "stand-in helper";
    const fs::path arguments = g_home / "arguments";
    const fs::path answered = g_home / "answered";
    std::ofstream(script) << "#!/bin/sh\n"
                          << "printf '%s\\n' \"$@\" > '" << arguments.string() << "'\n"
                          << "read line; echo '1 stopped'\n"
                          << "read line; echo '1 stopped'; touch '" << answered.string() << "'\n"
                          << "read line; echo '3 stopped'\n"
                          << "exec cat > /dev/null\n";
    fs::permissions(script, fs::perms::owner_all);
    MusicProcess music(QString::fromStdString(script.string()), [] { return std::string("/my fonts/a b.sf2"); });
    music.Command(QuotedOpenCommand("/any/song.mid", "aftermath"));
    ASSERT_TRUE(EventsUntil([&] { return music.Command("STATUS aftermath MODE") == "stopped"; }));
    music.Command("play aftermath");
    EXPECT_EQ(music.Command("STATUS aftermath MODE"), "playing");
    ASSERT_TRUE(EventsUntil([&] { return fs::exists(answered); }));
    for (int i = 0; i < 20; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(music.Command("STATUS aftermath MODE"), "playing")
        << "a stopped song that was then played: \"stopped\" would have the loop start it over";
    music.Command("PLAY aftermath FROM 0");
    EXPECT_TRUE(EventsUntil([&] { return music.Command("STATUS aftermath MODE") == "stopped"; }))
        << "the report after the last command is taken";
    std::ifstream in(arguments);
    const std::string given((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(given, "--soundfont\n/my fonts/a b.sf2\n");
}

}  // namespace
}  // namespace corvalen

int main(int argc, char** argv) {
    char home[] = "/tmp/corvalen-music-window-XXXXXX";
    if (!::mkdtemp(home)) return 1;
    corvalen::g_home = home;
    std::ofstream(corvalen::g_home / ".asoundrc")
        << "pcm.!default { type file slave.pcm null file \"" << corvalen::Heard().string() << "\" format raw }\n";
    // The home's ALSA setup, and no sound server of the desktop's; the helper
    // started has the same.
    ::setenv("HOME", home, 1);
    ::setenv("XDG_RUNTIME_DIR", home, 1);
    ::setenv("PULSE_SERVER", "unix:/nonexistent", 1);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    std::error_code ec;
    std::filesystem::remove_all(corvalen::g_home, ec);
    return result;
}
