// Shuffle, deal and a random play-out of every built game, in deals per second.
#include <benchmark/benchmark.h>

#include <random>

#include "Catalogue.h"
#include "foundation/frmAuld2.h"
#include "foundation/frmTwenty.h"
#include "pairs/frmAces.h"
#include "sequence/frmBlack.h"
#include "sequence/frmGolf.h"
#include "support/Harness.h"

namespace {

using corvalen::testing::Harness;

// The game is opened once, outside the timing, and each iteration deals on it again. The generator
// is seeded once too, so later deals get different clicks, yet a run of as many iterations draws
// the same numbers.
void PlayOut(benchmark::State& state) {
    const int index = static_cast<int>(state.range(0));
    Harness h;
    h.services.answers.clear();
    corvalen::Game& game = h.Open(index);
    std::mt19937 rng(7);
    std::int64_t deals = 0;
    for (auto _ : state) {
        h.start.RunCommand(corvalen::Command::GameDeal);
        const corvalen::CardTable& table = game.Table();
        // Random clicks on visible controls until a bounded number have been made.
        for (int step = 0; step < 400; ++step) {
            const int id = static_cast<int>(rng() % static_cast<unsigned>(table.Count()));
            // A hidden control still uses up its step, so a deal gets at most 400 clicks.
            if (!table.Visible(id)) continue;
            game.Click(id);
            // The game's own commands run at steps 49, 99 and so on to 399, at most eight times a
            // deal; a hidden pick at such a step skips them.
            for (const auto& command : game.GameCommands())
                if (step % 50 == 49) game.RunGameCommand(command.id);
        }
        ++deals;
    }
    state.counters["deals/s"] = benchmark::Counter(static_cast<double>(deals), benchmark::Counter::kIsRate);
    state.SetLabel(std::string(corvalen::Catalogue()[static_cast<std::size_t>(index)].name));
}

// A whole deal copied, as Undo, Redo and the search copy it.
template <typename G>
void CopyDeal(benchmark::State& state) {
    Harness h;
    G& game = h.Open<G>(static_cast<int>(state.range(0)));
    typename G::Snap from{h.start.deal, game.S()};
    typename G::Snap to{};
    for (auto _ : state) {
        // Without these two calls the compiler could drop the copy, as nothing reads it.
        benchmark::DoNotOptimize(to = from);
        benchmark::ClobberMemory();
    }
    state.SetLabel(std::to_string(sizeof from) + " bytes");
}
// The argument is the catalogue index opened as the class beside it, so the two must change
// together.
BENCHMARK(CopyDeal<corvalen::frmGolf>)->Arg(11);
BENCHMARK(CopyDeal<corvalen::frmBlack>)->Arg(2);
BENCHMARK(CopyDeal<corvalen::frmAces>)->Arg(0);
BENCHMARK(CopyDeal<corvalen::frmAuld2>)->Arg(5);
BENCHMARK(CopyDeal<corvalen::frmTwenty>)->Arg(23);

void RegisterAll() {
    for (std::size_t i = 0; i < corvalen::Catalogue().size(); ++i)
        benchmark::RegisterBenchmark("PlayOut", PlayOut)->Arg(static_cast<int>(i));
}

}  // namespace

int main(int argc, char** argv) {
    // Must come before the run, which covers only benchmarks already registered.
    RegisterAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
