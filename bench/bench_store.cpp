// A deal with the settings file on disk, as the program saves it: the whole
// deal with its repaint in a game window (offscreen; beside the same on a
// store in memory), the deal without a window, and one save of the statistics
// alone; over a file of the usual size (every game's statistics) and over a
// hand-grown one of about a megabyte.
// The files are made in $TMPDIR (else /tmp): run it there on a disk, not tmpfs,
// for the figure a player sees.
#include <benchmark/benchmark.h>

#include "QtTable.h"
#include <stdlib.h>

#include <QApplication>
#include <filesystem>
#include <fstream>
#include <string>

#include "cards/Cards.h"
#include "shell/Catalogue.h"
#include "shell/FileStore.h"
#include "shell/Start.h"
#include "shell/qt/GameWindow.h"
#include "shell/qt/QtServices.h"
#include "shell/qt/TableView.h"
#include "support/Harness.h"

namespace {

using namespace corvalen;

constexpr int kGolf = 11;

// A settings file in a directory of its own, removed afterwards.
struct SettingsFile {
    std::string dir, path;
    explicit SettingsFile(bool large) {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/corvalen-bench-XXXXXX";
        dir = ::mkdtemp(pattern.data());
        path = dir + "/Corvalen.ini";
        std::ofstream out(path, std::ios::binary);
        out << "[Defaults]\nSong=\nDeck=13\nBackColor=8404992\nFade=1\nGame=11\n";
        for (const CatalogueEntry& game : Catalogue())
            out << "\n[" << game.name << "]\nTotal Games=1200\nTotal Wins=40\nTotal Points=36000\nHigh Score=52\n";
        // Notes kept by hand under every game, up to about a megabyte.
        if (large)
            for (int i = 0; i < 20000; ++i) out << "; note " << i << ": a line the player typed in by hand\n";
    }
    ~SettingsFile() { std::filesystem::remove_all(dir); }
};

void Label(benchmark::State& state, const SettingsFile& file) {
    state.SetLabel(std::to_string(std::filesystem::file_size(file.path) / 1024) + " KiB file");
}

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
    const SettingsFile file(state.range(0) != 0);
    FileStore store(file.path);
    QtTableOn t(store, 11);
    DealAndRepaint(state, t);
    Label(state, file);
}
BENCHMARK(DealAndRepaintOnFile)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void DealOnFile(benchmark::State& state) {
    const SettingsFile file(state.range(0) != 0);
    struct Services : testing::RecordingServices {
        SettingsStore* file = nullptr;
        SettingsStore& Store() override { return *file; }
    } services;
    FileStore store(file.path);
    services.file = &store;
    SeededRandom random(17);
    Start start(services, random);
    start.GameIndex = kGolf;
    start.OpenGameWindow();
    for (auto _ : state) {
        start.deal.Score = 7;
        start.RunCommand(Command::GameDeal);
    }
    Label(state, file);
}
BENCHMARK(DealOnFile)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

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
    const SettingsFile file(state.range(0) != 0);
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
BENCHMARK(SaveStatisticsOnFile)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return RunQtBenchmarks(argc, argv); }
