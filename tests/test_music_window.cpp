// Music commands through the Qt services while the media library is still
// being opened on its worker: they wait for it and then run in order, the
// status query never answers "stopped" meanwhile, and a Music Off meanwhile
// leaves nothing playing. The binary stands beside the program's media
// library and song; the ALSA default of its home is a file that keeps what
// would have been heard (16-bit stereo).
#include <gtest/gtest.h>

#include <QApplication>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "MusicCommand.h"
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

struct Window {
    MemoryStore store;
    QtServices services{store};
    std::string Open(const std::string& alias) {
        return QuotedOpenCommand(services.ProgramDirectory() + "/Music/aftermath.mid", alias);
    }
    std::string Status(const std::string& alias) { return services.MusicCommand("STATUS " + alias + " MODE"); }
};

TEST(MusicWhileTheLibraryOpens, MusicOnPlaysOnceReadyAndIsNeverReportedStopped) {
    Window w;
    w.services.MusicCommand("close aftermath");
    w.services.MusicCommand(w.Open("aftermath"));
    w.services.MusicCommand("play aftermath");
    std::vector<std::string> replies{w.Status("aftermath")};
    EXPECT_EQ(replies.front(), "not ready");
    EventsUntil([&] {
        replies.push_back(w.Status("aftermath"));
        return replies.back() != "not ready";
    });
    if (replies.back().empty()) GTEST_SKIP() << "the song did not load (no soundfont?)";
    EXPECT_EQ(replies.back(), "playing");
    ASSERT_TRUE(EventsUntil([] { return BytesHeard() >= 4 * 44100 / 2; })) << "half a second heard";
    EXPECT_GT(PeakHeard(), 0.01);

    w.services.MusicCommand("stop aftermath");
    w.services.MusicCommand("close aftermath");
    EXPECT_EQ(w.Status("aftermath"), "");
}

TEST(MusicWhileTheLibraryOpens, MusicOffBeforeItIsOpenLeavesNothingPlaying) {
    Window w;
    for (const char* command : {"close aftermath", "open", "play aftermath", "stop aftermath", "close aftermath"})
        w.services.MusicCommand(command == std::string("open") ? w.Open("aftermath") : command);
    EXPECT_EQ(w.Status("aftermath"), "") << "closed: no mode, as when nothing was opened";

    // A second song, opened after and never played, tells when the library
    // is open and the commands before it have run.
    w.services.MusicCommand(w.Open("probe"));
    EXPECT_EQ(w.Status("probe"), "not ready");
    ASSERT_TRUE(EventsUntil([&] { return w.Status("probe") != "not ready"; }));
    if (w.Status("probe").empty()) GTEST_SKIP() << "the song did not load (no soundfont?)";
    EXPECT_EQ(w.Status("probe"), "stopped");
    EXPECT_EQ(w.Status("aftermath"), "");
    ASSERT_TRUE(EventsUntil([] { return BytesHeard() >= 4 * 44100 / 4; }));
    EXPECT_LT(PeakHeard(), 1e-3) << "only the silence of the song not played";
}

}  // namespace
}  // namespace corvalen

int main(int argc, char** argv) {
    char home[] = "/tmp/corvalen-music-window-XXXXXX";
    if (!::mkdtemp(home)) return 1;
    corvalen::g_home = home;
    std::ofstream(corvalen::g_home / ".asoundrc")
        << "pcm.!default { type file slave.pcm null file \"" << corvalen::Heard().string() << "\" format raw }\n";
    // The home's ALSA setup, and no sound server of the desktop's.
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
