// Music On and Off from a game window (offscreen), as the player's click runs
// them, with the program's own media library and song; the music plays on
// ALSA's null device (the benchmark gives itself a home whose .asoundrc makes
// it the default).
//   first_on_ms      Music On while the media library is not yet loaded: how
//                    long the command holds the GUI thread
//   first_playing_ms from that Music On until the status query says "playing"
//                    (library, soundfont and audio driver loaded off the GUI thread)
//   first_gui_gap_ms the longest the GUI thread's events waited meanwhile (a
//                    timer of 1 ms, which also asks for the status)
//   on_ms, off_ms, gui_gap_ms  the longest Music On, Music Off and wait of
//                    the events of ten more rounds
//   playing_ms       their mean time until "playing"
#include "QtTable.h"

#include <stdlib.h>

#include <QAction>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using corvalen::Command;

struct Round {
    double onMs = 0, playingMs = 0, guiGapMs = 0, offMs = 0;
};

// One Music On, waiting (with the events running) until it plays, then Music Off.
Round OnAndOff(QtTable& t, QAction& music) {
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

    clock.restart();
    music.trigger();
    r.offMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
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
    for (auto _ : state) {
        first = OnAndOff(t, *music);
        for (int i = 0; i < kRounds; ++i) {
            const Round r = OnAndOff(t, *music);
            worst.onMs = std::max(worst.onMs, r.onMs);
            worst.offMs = std::max(worst.offMs, r.offMs);
            worst.guiGapMs = std::max(worst.guiGapMs, r.guiGapMs);
            playing += r.playingMs / kRounds;
        }
    }
    if (first.playingMs >= 10000) state.SkipWithError("the music never played (no soundfont?)");
    state.counters["first_on_ms"] = first.onMs;
    state.counters["first_playing_ms"] = first.playingMs;
    state.counters["first_gui_gap_ms"] = first.guiGapMs;
    state.counters["on_ms"] = worst.onMs;
    state.counters["off_ms"] = worst.offMs;
    state.counters["gui_gap_ms"] = worst.guiGapMs;
    state.counters["playing_ms"] = playing;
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
