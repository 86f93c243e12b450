// Background music in the music helper's own terms: what the synthesis costs,
// what Music On waits for, and the helper's threads and memory.
//   Synthesis   core_pct = CPU time (all threads) per second of 44.1 kHz stereo
//               audio rendered to memory as fast as it goes, as % of one core:
//               the cost of the music itself.
//   Output/N    the music played for 10 s through FluidSynth's ALSA driver on
//               ALSA's null device, which takes samples without waiting (as on
//               a machine without a sound card), the song restarted as the
//               500 ms loop does; N = the most audio synthesized ahead of the
//               clock, in ms (3600000: in effect none, as before pacing).
//               core_pct = CPU time of the process per second of wall time;
//               excess_ms = the most the audio synthesized within the 10 s
//               ran ahead of the time elapsed.
//   StartUp     commands_ms = close + open + play on the command layer (the
//               replies come before the song is loaded); loaded_ms = until the
//               soundfont is loaded on the job thread; sound_at_ms = where the
//               first non-silent sample lies in the audio; driver_ms = the
//               largest audio driver buffer (ALSA's), which holds silence when
//               play comes; start_ms = loaded + sound_at + driver, the worst
//               case heard.
//   OnOff       threads and resident memory (kB) of this process, which plays
//               as the music helper (corvalen-music) does, before Music On,
//               while playing on the null device, and after Music Off, over
//               three rounds; rss_kept_kb = after the last Music Off less before
//               the first Music On. What a helper costs while it lives: the
//               program ends it at Music Off (bench_music_window, music_cpu.sh).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "FluidSequencer.h"
#include "MusicBackend.h"
#include "MusicCommand.h"

namespace {

using corvalen::FluidOptions;
using corvalen::FluidSequencer;
using corvalen::MusicCommands;
using Clock = std::chrono::steady_clock;

const std::string kSong = std::string(CORVALEN_MUSIC_DIR) + "/aftermath.mid";

FluidOptions Memory() {
    FluidOptions o;
    o.renderToMemory = true;
    return o;
}

FluidOptions NullOutput() {
    FluidOptions o;
    o.drivers = {"alsa"};
    o.alsaDevice = "null";
    return o;
}

double ProcessCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

int Threads() {
    int n = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) {
        (void)entry;
        ++n;
    }
    return n;
}

long ResidentKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

// Each iteration renders about a second of the song in driver-sized blocks,
// starting it again from the beginning when it ends, as the loop timer does.
void Synthesis(benchmark::State& state) {
    const FluidOptions options = Memory();
    FluidSequencer seq(options);
    if (!seq.Open(kSong) || !seq.WaitUntilLoaded() || !seq.Play(false)) {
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

void Output(benchmark::State& state) {
    FluidOptions options = NullOutput();
    options.ahead = std::chrono::milliseconds(state.range(0));
    FluidSequencer seq(options);
    if (!seq.Open(kSong) || !seq.WaitUntilLoaded() || !seq.Play(false)) {
        state.SkipWithError("cannot play the song on ALSA's null device (no soundfont?)");
        return;
    }
    double cpu = 0, wall = 0, excess = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const std::int64_t frames0 = seq.SynthesizedFrames();
        const double cpu0 = ProcessCpuSeconds();
        auto loop = t0;
        while (Clock::now() - t0 < std::chrono::seconds(10)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            const auto now = Clock::now();
            const double synthesized = static_cast<double>(seq.SynthesizedFrames() - frames0) / options.sampleRate;
            excess = std::max(excess, synthesized - Seconds(now - t0));
            if (now - loop >= std::chrono::milliseconds(500)) {
                loop = now;
                if (!seq.IsPlaying()) seq.Play(true);
            }
        }
        cpu += ProcessCpuSeconds() - cpu0;
        wall += Seconds(Clock::now() - t0);
    }
    state.counters["core_pct"] = 100.0 * cpu / wall;
    state.counters["excess_ms"] = 1000.0 * excess;
}
BENCHMARK(Output)->Arg(100)->Arg(3600000)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

void StartUp(benchmark::State& state) {
    const FluidOptions options = Memory();
    double commands = 0, loaded = 0, soundAt = 0;
    int runs = 0;
    for (auto _ : state) {
        FluidSequencer* device = nullptr;
        MusicCommands layer([&] {
            auto d = std::make_unique<FluidSequencer>(options);
            device = d.get();
            return d;
        });
        const auto t0 = Clock::now();
        layer.Send("close aftermath");
        const bool opened = layer.Send(corvalen::QuotedOpenCommand(kSong, "aftermath")).ok;
        const bool playing = opened && layer.Send("play aftermath").ok;
        const auto t1 = Clock::now();
        if (!playing || !device->WaitUntilLoaded()) {
            state.SkipWithError("cannot open the song (no soundfont?)");
            return;
        }
        const auto t2 = Clock::now();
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
        commands += 1000.0 * Seconds(t1 - t0);
        loaded += 1000.0 * Seconds(t2 - t0);
        soundAt += 1000.0 * frames / options.sampleRate;
        ++runs;
    }
    const double driver = 1000.0 * options.periodSize * options.periods / options.sampleRate;
    state.counters["commands_ms"] = commands / runs;
    state.counters["loaded_ms"] = loaded / runs;
    state.counters["sound_at_ms"] = soundAt / runs;
    state.counters["driver_ms"] = driver;
    state.counters["start_ms"] = (loaded + soundAt) / runs + driver;
}
BENCHMARK(StartUp)->Unit(benchmark::kMillisecond)->Iterations(20);

void OnOff(benchmark::State& state) {
    corvalen::MusicBackend backend(NullOutput());
    const std::string open = corvalen::QuotedOpenCommand(kSong, "aftermath");
    const int threadsBefore = Threads();
    const long rssBefore = ResidentKb();
    int threadsPlaying = 0, threadsAfter = 0;
    long rssPlaying = 0, rssAfter = 0;
    for (auto _ : state) {
        for (int round = 0; round < 3; ++round) {
            backend.Command("close aftermath");
            backend.Command(open);
            backend.Command("play aftermath");
            backend.Wait();
            if (backend.Command("STATUS aftermath MODE") != "playing") {
                state.SkipWithError("cannot play the song on ALSA's null device (no soundfont?)");
                return;
            }
            std::this_thread::sleep_for(std::chrono::seconds(1));
            threadsPlaying = Threads();
            rssPlaying = ResidentKb();
            backend.Command("stop aftermath");
            backend.Command("close aftermath");
            backend.Wait();
            std::this_thread::sleep_for(std::chrono::milliseconds(100));  // a joined thread's task goes a moment later
            threadsAfter = Threads();
            rssAfter = ResidentKb();
        }
    }
    state.counters["threads_before"] = threadsBefore;
    state.counters["threads_playing"] = threadsPlaying;
    state.counters["threads_after"] = threadsAfter;
    state.counters["rss_before_kb"] = static_cast<double>(rssBefore);
    state.counters["rss_playing_kb"] = static_cast<double>(rssPlaying);
    state.counters["rss_after_kb"] = static_cast<double>(rssAfter);
    state.counters["rss_kept_kb"] = static_cast<double>(rssAfter - rssBefore);
}
BENCHMARK(OnOff)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
