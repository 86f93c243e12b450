// Five Piles and Suits in the window on the offscreen platform: a deal with
// the full repaint of its table, and a stock click (a row dealt over the
// piles) with its repaint.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "pairs/frmFive.h"
#include "QtTable.h"

namespace {

using namespace corvalen;

BENCHMARK(DealAndRepaint)->Arg(9)->Arg(19)->Unit(benchmark::kMicrosecond);

// Every row of a deal in turn; a new deal, untimed, once the stock is empty.
void StockClickAndRepaint(benchmark::State& state) {
    QtTable t(static_cast<int>(state.range(0)));
    Game& game = *t.start.CurrentGame();
    const CardTable& table = game.Table();
    static_assert(frmFive::pDeck == 52);  // the stock of both games
    for (auto _ : state) {
        if (!table.Visible(frmFive::pDeck)) {
            state.PauseTiming();
            t.start.RunCommand(Command::GameDeal);
            QApplication::sendPostedEvents();
            QApplication::processEvents();
            state.ResumeTiming();
        }
        game.Click(frmFive::pDeck);
        QApplication::sendPostedEvents();
        QApplication::processEvents();
    }
    LabelWithGame(state);
}
BENCHMARK(StockClickAndRepaint)->Arg(9)->Arg(19)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return RunQtBenchmarks(argc, argv); }
