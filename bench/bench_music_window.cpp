// Music On and Off from a game window (offscreen), as the player's click runs
// them, with the program's own music helper and song; the music plays on
// ALSA's null device (the benchmark gives itself a home whose .asoundrc makes
// it the default).
//   first_on_ms      the first Music On: how long the command holds the GUI
//                    thread (it starts the helper process)
//   first_playing_ms from that Music On until the status query says "playing"
//                    (the helper started, the soundfont and the audio driver
//                    loaded, all off the GUI thread)
//   first_gui_gap_ms the longest the GUI thread's events waited meanwhile (a
//                    timer of 1 ms, which also asks for the status)
//   on_ms, off_ms, gui_gap_ms  the longest Music On, Music Off and wait of
//                    the events of ten more rounds
//   playing_ms       their mean time until "playing"
//   gone_ms          the longest time from Music Off until the helper had
//                    ended and was reaped
//   threads_*, rss_*_kb  this process's threads and resident memory before the
//                    first Music On, while the last round played, and after
//                    the last Music Off; rss_kept_kb = after less before
#include "QtTable.h"

#include <stdlib.h>
#include <unistd.h>

#include <QAction>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <iterator>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using corvalen::Command;

struct Round {
    double onMs = 0, playingMs = 0, guiGapMs = 0, offMs = 0, goneMs = 0;
};

// Child processes of this one, zombies included.
int Children() {
    int n = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        if (!std::getline(stat, line) || line.rfind(')') == std::string::npos) continue;
        std::istringstream rest(line.substr(line.rfind(')') + 1));
        char state = 0;
        long parent = 0;
        if (rest >> state >> parent && parent == ::getpid()) ++n;
    }
    return n;
}

int Threads() {
    return static_cast<int>(std::distance(std::filesystem::directory_iterator("/proc/self/task"),
                                          std::filesystem::directory_iterator()));
}

long ResidentKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

struct Footprint {
    int threads = 0;
    long rssKb = 0;
};
Footprint Now() { return {Threads(), ResidentKb()}; }

// Runs the events until done() holds, at most 10 s.
void EventsUntil(const std::function<bool()>& done) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        QThread::usleep(200);
    }
}

// One Music On, waiting (with the events running) until it plays, then Music
// Off, waiting until the helper has gone; playing: the footprint meanwhile.
Round OnAndOff(QtTable& t, QAction& music, Footprint* playing = nullptr) {
    Round r;
    QElapsedTimer clock;
    clock.start();
    music.trigger();
    r.onMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;

    QEventLoop loop;
    qint64 lastTick = clock.nsecsElapsed();
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(1);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        r.guiGapMs = std::max(r.guiGapMs, static_cast<double>(now - lastTick) / 1e6);
        lastTick = now;
        if (t.services.MusicCommand("STATUS aftermath MODE") == "playing" || clock.elapsed() > 10000) loop.quit();
    });
    tick.start();
    loop.exec();
    r.playingMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    if (playing) *playing = Now();

    clock.restart();
    music.trigger();
    r.offMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    EventsUntil([] { return Children() == 0; });
    r.goneMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    return r;
}

void MusicOnInAWindow(benchmark::State& state) {
    QtTable t(11);
    QAction* music = t.window->findChild<QAction*>(QStringLiteral("mnuOptionsMusic"));
    if (!music) {
        state.SkipWithError("no Music On/Off item");
        return;
    }
    Round first, worst;
    double playing = 0;
    constexpr int kRounds = 10;
    const Footprint before = Now();
    Footprint during, after;
    for (auto _ : state) {
        first = OnAndOff(t, *music);
        for (int i = 0; i < kRounds; ++i) {
            const Round r = OnAndOff(t, *music, &during);
            worst.onMs = std::max(worst.onMs, r.onMs);
            worst.offMs = std::max(worst.offMs, r.offMs);
            worst.guiGapMs = std::max(worst.guiGapMs, r.guiGapMs);
            worst.goneMs = std::max({worst.goneMs, first.goneMs, r.goneMs});
            playing += r.playingMs / kRounds;
        }
        // A thread joined goes from the task list a moment later.
        EventsUntil([&] { return Threads() <= before.threads; });
        after = Now();
    }
    if (first.playingMs >= 10000) state.SkipWithError("the music never played (no soundfont?)");
    state.counters["first_on_ms"] = first.onMs;
    state.counters["first_playing_ms"] = first.playingMs;
    state.counters["first_gui_gap_ms"] = first.guiGapMs;
    state.counters["on_ms"] = worst.onMs;
    state.counters["off_ms"] = worst.offMs;
    state.counters["gui_gap_ms"] = worst.guiGapMs;
    state.counters["playing_ms"] = playing;
    state.counters["gone_ms"] = worst.goneMs;
    state.counters["threads_before"] = before.threads;
    state.counters["threads_playing"] = during.threads;
    state.counters["threads_after"] = after.threads;
    state.counters["rss_before_kb"] = static_cast<double>(before.rssKb);
    state.counters["rss_playing_kb"] = static_cast<double>(during.rssKb);
    state.counters["rss_after_kb"] = static_cast<double>(after.rssKb);
    state.counters["rss_kept_kb"] = static_cast<double>(after.rssKb - before.rssKb);
}
BENCHMARK(MusicOnInAWindow)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    char home[] = "/tmp/corvalen-bench-music-XXXXXX";
    if (!::mkdtemp(home)) return 1;
    std::ofstream(std::string(home) + "/.asoundrc") << "pcm.!default { type null }\n";
    ::setenv("HOME", home, 1);
    const int result = RunQtBenchmarks(argc, argv);
    std::filesystem::remove_all(home);
    return result;
}
