// A deal with the settings file on disk, as the program saves it: the whole
// deal with its repaint in a game window (offscreen; beside the same on a
// store in memory), the deal without a window, the same when another copy
// saved in between (the file is read again), one save of the statistics
// alone, and the start (the first reads); over a file of the usual size
// (every game's statistics), over a hand-grown one of about a megabyte, and
// over hand-made ones of 16 MB: empty lines, key lines, headings.
// PeakMemory runs a fresh process of this program for each file and gives the
// growth of its peak resident memory over a start and three deals, in bytes
// and as a multiple of the file's size.
// The files are made in $TMPDIR (else /tmp): run it there on a disk, not tmpfs,
// for the figure a player sees.
#include <benchmark/benchmark.h>

#include "QtTable.h"
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "Cards.h"
#include "Catalogue.h"
#include "FileStore.h"
#include "GameWindow.h"
#include "QtServices.h"
#include "Start.h"
#include "support/Harness.h"
#include "TableView.h"

namespace {

using namespace corvalen;

constexpr int kGolf = 11;

enum Grown : int {
    kUsual,      // every game's statistics
    kMegabyte,   // and 20,000 comment lines
    kEmpty16,    // and 16 MB of empty lines
    kKeys16,     // and 16 MB of key lines of 45 bytes in a section of their own
    kHeadings16  // and 16 MB of headings of 4 bytes ("[s]")
};
constexpr std::size_t k16MB = std::size_t{16} << 20;

const char* Name(int grown) {
    static const char* const names[] = {"usual", "1 MB of comments", "16 MB of empty lines", "16 MB of key lines",
                                        "16 MB of headings"};
    return names[grown];
}

// A settings file in a directory of its own, removed afterwards.
struct SettingsFile {
    std::string dir, path;
    explicit SettingsFile(int grown) {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/corvalen-bench-XXXXXX";
        dir = ::mkdtemp(pattern.data());
        path = dir + "/Corvalen.ini";
        std::ofstream out(path, std::ios::binary);
        out << "[Defaults]\nSong=\nDeck=13\nBackColor=8404992\nFade=1\nGame=11\n";
        for (const CatalogueEntry& game : Catalogue())
            out << "\n[" << game.name << "]\nTotal Games=1200\nTotal Wins=40\nTotal Points=36000\nHigh Score=52\n";
        std::string grownPart;
        switch (grown) {
            case kMegabyte:
                for (int i = 0; i < 20000; ++i) out << "; note " << i << ": a line the player typed in by hand\n";
                break;
            case kEmpty16:
                grownPart.assign(k16MB, '\n');
                break;
            case kKeys16:
                grownPart = "\n[Notes]\n";
                for (int i = 0; grownPart.size() < k16MB; ++i) {
                    char line[64];
                    std::snprintf(line, sizeof line, "Note %07d=a line the player typed in by hand\n", i);
                    grownPart += line;
                }
                break;
            case kHeadings16:
                for (std::size_t i = 0; i < k16MB / 4; ++i) grownPart += "[s]\n";
                break;
        }
        out << grownPart;
    }
    ~SettingsFile() { std::filesystem::remove_all(dir); }
};

void Label(benchmark::State& state, const SettingsFile& file) {
    state.SetLabel(std::string(Name(static_cast<int>(state.range(0)))) + ", " +
                   std::to_string(std::filesystem::file_size(file.path) / 1024) + " KiB file");
}

// One copy of the program without a window on a settings file.
struct Copy {
    struct Services : testing::RecordingServices {
        SettingsStore* file = nullptr;
        SettingsStore& Store() override { return *file; }
    } services;
    FileStore store;
    SeededRandom random{17};
    Start start{services, random};
    explicit Copy(const std::string& path) : store(path) {
        services.file = &store;
        start.GameIndex = kGolf;
        start.OpenGameWindow();
    }
    void Deal() {
        start.deal.Score = 7;
        start.RunCommand(Command::GameDeal);
    }
};

// A deal with its full repaint, over and over.
void DealAndRepaint(benchmark::State& state, QtTableOn& t) {
    TableView* view = &t.View();
    for (auto _ : state) {
        t.start.deal.Score = 7;
        t.start.RunCommand(Command::GameDeal);
        view->repaint();
    }
}

// The same deal in a window on a store in memory, for comparison.
void DealAndRepaintInMemory(benchmark::State& state) {
    QtTable t(11);
    DealAndRepaint(state, t);
}
BENCHMARK(DealAndRepaintInMemory)->Unit(benchmark::kMicrosecond);

void DealAndRepaintOnFile(benchmark::State& state) {
    const SettingsFile file(static_cast<int>(state.range(0)));
    FileStore store(file.path);
    QtTableOn t(store, 11);
    DealAndRepaint(state, t);
    Label(state, file);
}
BENCHMARK(DealAndRepaintOnFile)->Arg(kUsual)->Arg(kMegabyte)->Arg(kEmpty16)->Unit(benchmark::kMicrosecond);

void DealOnFile(benchmark::State& state) {
    const SettingsFile file(static_cast<int>(state.range(0)));
    Copy copy(file.path);
    for (auto _ : state) copy.Deal();
    Label(state, file);
}
BENCHMARK(DealOnFile)
    ->Arg(kUsual)
    ->Arg(kMegabyte)
    ->Arg(kEmpty16)
    ->Arg(kKeys16)
    ->Arg(kHeadings16)
    ->Unit(benchmark::kMicrosecond);

// Another copy saved a deal of its own since: the file is read again.
void DealOnFileChangedByAnother(benchmark::State& state) {
    const SettingsFile file(static_cast<int>(state.range(0)));
    Copy copy(file.path), other(file.path);
    for (auto _ : state) {
        state.PauseTiming();
        other.Deal();
        state.ResumeTiming();
        copy.Deal();
    }
    Label(state, file);
}
BENCHMARK(DealOnFileChangedByAnother)
    ->Arg(kUsual)
    ->Arg(kEmpty16)
    ->Arg(kKeys16)
    ->Arg(kHeadings16)
    ->Unit(benchmark::kMicrosecond);

void DealInMemory(benchmark::State& state) {
    testing::Harness h;
    h.Open(kGolf);
    for (auto _ : state) {
        h.start.deal.Score = 7;
        h.start.RunCommand(Command::GameDeal);
    }
}
BENCHMARK(DealInMemory)->Unit(benchmark::kMicrosecond);

void SaveStatisticsOnFile(benchmark::State& state) {
    const SettingsFile file(static_cast<int>(state.range(0)));
    FileStore store(file.path);
    std::int32_t games = 0;
    for (auto _ : state) {
        ++games;
        store.Save("Golf", {{"Total Games", NumberText(games)},
                            {"Total Wins", "40"},
                            {"Total Points", NumberText(7 * games)},
                            {"High Score", "52"}});
    }
    Label(state, file);
}
BENCHMARK(SaveStatisticsOnFile)->Arg(kUsual)->Arg(kMegabyte)->Arg(kEmpty16)->Unit(benchmark::kMicrosecond);

// The start's reads and the first window's deal, as the program starts.
void StartOnFile(benchmark::State& state) {
    const SettingsFile file(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Copy copy(file.path);
        benchmark::DoNotOptimize(copy.store.Read("Defaults", "Song", ""));
    }
    Label(state, file);
}
BENCHMARK(StartOnFile)->Arg(kUsual)->Arg(kEmpty16)->Arg(kKeys16)->Arg(kHeadings16)->Unit(benchmark::kMillisecond);

// --- Peak memory, in a process of its own ------------------------------------

long StatusKiB(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(field, 0) == 0) return std::strtol(line.c_str() + std::strlen(field), nullptr, 10);
    return -1;
}

// In the fresh process: the growth of the peak resident memory over a start
// and three deals on the file, in bytes, on standard output.
int MeasurePeak(const std::string& path) {
    const long before = StatusKiB("VmRSS:");
    {
        Copy copy(path);
        for (int i = 0; i < 3; ++i) copy.Deal();
    }
    std::printf("%ld\n", (StatusKiB("VmHWM:") - before) * 1024);
    return 0;
}

std::string gSelf;

void PeakMemory(benchmark::State& state) {
    const SettingsFile file(static_cast<int>(state.range(0)));
    long long growth = -1;
    for (auto _ : state) {
        const std::string command = "'" + gSelf + "' --peak-memory '" + file.path + "'";
        const std::unique_ptr<FILE, int (*)(FILE*)> out(::popen(command.c_str(), "r"), ::pclose);
        if (!out || std::fscanf(out.get(), "%lld", &growth) != 1) state.SkipWithError("the measuring process failed");
    }
    const auto size = static_cast<double>(std::filesystem::file_size(file.path));
    state.counters["peak_growth_MB"] = static_cast<double>(growth) / (1 << 20);
    state.counters["times_file_size"] = static_cast<double>(growth) / size;
    Label(state, file);
}
BENCHMARK(PeakMemory)
    ->Arg(kEmpty16)
    ->Arg(kKeys16)
    ->Arg(kHeadings16)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--peak-memory") == 0) return MeasurePeak(argv[2]);
    gSelf = std::filesystem::canonical("/proc/self/exe").string();
    return RunQtBenchmarks(argc, argv);
}
