// Background music: the synthesis cost of the default song and the time from
// the music-on commands to its first sound.
//   Synthesis  counters: core_pct = CPU time (all threads) per second of
//              44.1 kHz stereo audio, as % of one core.
//   StartUp    counters: commands_ms = close + open + play on the command layer
//              (song and soundfont loaded); sound_at_ms = where the first
//              non-silent sample lies in the audio; driver_ms = the largest
//              audio driver buffer (ALSA's; PulseAudio's is one block), which
//              holds silence when play comes; start_ms = their sum, the worst
//              case heard.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "media/FluidSequencer.h"
#include "shell/MusicCommand.h"

namespace {

using corvalen::FluidOptions;
using corvalen::FluidSequencer;
using corvalen::MusicCommands;

const std::string kSong = std::string(CORVALEN_MUSIC_DIR) + "/aftermath.mid";

FluidOptions Memory() {
    FluidOptions o;
    o.renderToMemory = true;
    return o;
}

double ProcessCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// Each iteration renders about a second of the song in driver-sized blocks,
// starting it again from the beginning when it ends, as the loop timer does.
void Synthesis(benchmark::State& state) {
    const FluidOptions options = Memory();
    FluidSequencer seq(options);
    if (!seq.Open(kSong) || !seq.Play(false)) {
        state.SkipWithError("cannot open the song (no soundfont?)");
        return;
    }
    std::vector<float> block(2 * static_cast<std::size_t>(options.periodSize));
    const int blocks = (static_cast<int>(options.sampleRate) + options.periodSize - 1) / options.periodSize;
    double audio = 0, cpu = 0;
    for (auto _ : state) {
        const double before = ProcessCpuSeconds();
        for (int i = 0; i < blocks; ++i) {
            if (!seq.IsPlaying()) seq.Play(true);
            audio += static_cast<double>(seq.Render(block)) / options.sampleRate;
        }
        cpu += ProcessCpuSeconds() - before;
        benchmark::DoNotOptimize(block.data());
    }
    state.counters["core_pct"] = 100.0 * cpu / audio;
    state.counters["audio_s"] = audio;
}
BENCHMARK(Synthesis)->Unit(benchmark::kMillisecond)->Iterations(120);

void StartUp(benchmark::State& state) {
    const FluidOptions options = Memory();
    double commands = 0, soundAt = 0;
    int runs = 0;
    for (auto _ : state) {
        FluidSequencer* device = nullptr;
        MusicCommands layer([&] {
            auto d = std::make_unique<FluidSequencer>(options);
            device = d.get();
            return d;
        });
        const auto t0 = std::chrono::steady_clock::now();
        layer.Send("close aftermath");
        const bool opened = layer.Send(corvalen::QuotedOpenCommand(kSong, "aftermath")).ok;
        const bool playing = opened && layer.Send("play aftermath").ok;
        const auto t1 = std::chrono::steady_clock::now();
        if (!playing) {
            state.SkipWithError("cannot open the song (no soundfont?)");
            return;
        }
        std::vector<float> block(2 * 64);
        double frames = 0;
        bool heard = false;
        while (!heard && frames < 10 * options.sampleRate) {
            device->Render(block);
            for (std::size_t i = 0; i < block.size() && !heard; ++i) {
                if (std::fabs(block[i]) > 1e-4f) {
                    heard = true;
                    frames += static_cast<double>(i / 2);
                }
            }
            if (!heard) frames += 64;
        }
        commands += std::chrono::duration<double, std::milli>(t1 - t0).count();
        soundAt += 1000.0 * frames / options.sampleRate;
        ++runs;
    }
    const double driver = 1000.0 * options.periodSize * options.periods / options.sampleRate;
    state.counters["commands_ms"] = commands / runs;
    state.counters["sound_at_ms"] = soundAt / runs;
    state.counters["driver_ms"] = driver;
    state.counters["start_ms"] = (commands + soundAt) / runs + driver;
}
BENCHMARK(StartUp)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
