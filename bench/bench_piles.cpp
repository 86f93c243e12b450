// Five Piles and Suits in the window on the offscreen platform: a deal with
// the full repaint of its table, and a stock click (a row dealt over the
// piles) with its repaint.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "QtTable.h"
#include "games/pairs/frmFive.h"
#include "shell/Catalogue.h"

namespace {

using namespace corvalen;

void Label(benchmark::State& state) {
    state.SetLabel(std::string(Catalogue()[static_cast<std::size_t>(state.range(0))].name));
}

void DealAndRepaint(benchmark::State& state) {
    QtTable t(static_cast<int>(state.range(0)));
    TableView* view = t.window->Table();
    for (auto _ : state) {
        t.start.RunCommand(Command::GameDeal);
        view->repaint();
    }
    Label(state);
}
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
    Label(state);
}
BENCHMARK(StockClickAndRepaint)->Arg(9)->Arg(19)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
