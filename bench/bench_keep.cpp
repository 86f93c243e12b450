// What keeping the deal costs a move on the GUI thread: Undo and Redo with Options > Keep Deal on Exit off and on (the kept text made and handed
// to the file's own thread), on a long deal of two packs and on Golf; and,
// apart, the file's thread writing the text (lock, new file, rename).
// The file is made in $TMPDIR (else /tmp): run it there on a disk, not tmpfs,
// for the figure a player sees.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "Catalogue.h"
#include "KeptDealFile.h"
#include "Start.h"
#include "support/Harness.h"

namespace {

using namespace corvalen;

struct Folder {
    std::string path;
    Folder() {
        const char* tmp = std::getenv("TMPDIR");
        std::string name = std::string(tmp && *tmp ? tmp : "/tmp") + "/corvalen-bench-keep-XXXXXX";
        path = ::mkdtemp(name.data());
    }
    ~Folder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

struct Services final : testing::RecordingServices {
    KeptDealFile* file = nullptr;
    DealKeeper* Keeper() override { return file; }
};

// A deal with up to `moves` moves played.
struct Table {
    Folder folder;
    KeptDealFile file{folder.path + "/KeptDeal.txt", folder.path + "/Corvalen.ini", [](const std::string&) {}};
    Services services;
    testing::NumberList numbers{{777}};
    Start start{services, numbers};

    Table(int game, bool keep, int moves) {
        services.file = &file;
        services.store.Write("Defaults", "Game", std::to_string(game));
        services.store.Write("Defaults", "KeepDeal", keep ? "1" : "0");
        start.Main();
        Game& g = *start.CurrentGame();
        std::mt19937 rng(3);
        for (int k = 0; k < moves && !start.deal.GameWon; ++k) {
            ActionList legal;
            g.LegalActions(legal);
            if (legal.Empty()) break;
            // A move, not a pick: the history grows by one.
            for (int tries = 0; tries < legal.Size(); ++tries) {
                const Action a = legal[static_cast<int>(rng() % static_cast<unsigned>(legal.Size()))];
                bool changed = false;
                if (g.OnCopy(a, changed) == Outcome::Move) {
                    g.Perform(a);
                    break;
                }
            }
        }
    }
};

// Per iteration: Undo and Redo of the last move, two changes of the position,
// each kept when the option is on.
void UndoAndRedo(benchmark::State& state) {
    const int game = static_cast<int>(state.range(0));
    Table t(game, state.range(1) != 0, static_cast<int>(state.range(2)));
    Game& g = *t.start.CurrentGame();
    PlayedMoves history;
    g.History(history);
    if (history.played.empty()) state.SkipWithError("no move played");
    for (auto _ : state) {
        g.Undo();
        g.Redo();
    }
    t.file.Flush();
    state.SetLabel(std::string(kCatalogueNames[static_cast<std::size_t>(game)]) + ", " +
                   std::to_string(history.played.size()) + " moves played, keep " + (state.range(1) ? "on" : "off"));
}

// The file's thread: one text written and renamed under the lock, waited for.
void WriteTheFile(benchmark::State& state) {
    Folder folder;
    KeptDealFile file(folder.path + "/KeptDeal.txt", folder.path + "/Corvalen.ini", [](const std::string&) {});
    const std::string text(static_cast<std::size_t>(state.range(0)), 'x');
    int k = 0;
    for (auto _ : state) {
        file.Write(text + std::to_string(k++));
        file.Flush();
    }
}

}  // namespace

BENCHMARK(UndoAndRedo)
    ->Args({5, 0, 60})   // Double Auld Lang Syne, two packs
    ->Args({5, 1, 60})
    ->Args({11, 0, 25})  // Golf
    ->Args({11, 1, 25})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(WriteTheFile)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond)->UseRealTime();

BENCHMARK_MAIN();
