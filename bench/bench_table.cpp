// The window's hot paths on the offscreen platform: a deal with the full
// repaint of its table, a click with its repaint, Undo and Redo.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "games/pairs/frmAces.h"
#include "games/sequence/frmGolf.h"
#include "shell/Catalogue.h"
#include "shell/qt/GameWindow.h"
#include "shell/qt/QtServices.h"
#include "shell/qt/TableView.h"
#include "QtTable.h"

namespace {

using namespace corvalen;

void DealAndRepaint(benchmark::State& state) {
    QtTable t(static_cast<int>(state.range(0)));
    TableView* view = t.window->Table();
    for (auto _ : state) {
        t.start.RunCommand(Command::GameDeal);
        view->repaint();
    }
    state.SetLabel(std::string(Catalogue()[static_cast<std::size_t>(state.range(0))].name));
}
// Golf (37 controls), Aces Square, and the largest table, Double Auld Lang Syne (105).
BENCHMARK(DealAndRepaint)->Arg(11)->Arg(0)->Arg(5)->Unit(benchmark::kMicrosecond);

void ClickAndRepaint(benchmark::State& state) {
    QtTable t(0);
    auto& aces = *static_cast<frmAces*>(t.start.CurrentGame());
    int i = 0;
    while (CardRank(aces.S().PositionCard[i]) == 1) ++i;
    const int id = aces.P1(i);
    for (auto _ : state) {
        aces.Click(id);  // picks, then puts back, the same card
        QApplication::sendPostedEvents();
        QApplication::processEvents();
    }
}
BENCHMARK(ClickAndRepaint)->Unit(benchmark::kMicrosecond);

// Golf: a stock turn taken back and played again, each with its repaint.
void UndoRedoAndRepaint(benchmark::State& state) {
    QtTable t(11);
    auto& golf = *static_cast<frmGolf*>(t.start.CurrentGame());
    golf.Click(golf.pDeck);
    for (auto _ : state) {
        t.start.RunCommand(Command::GameUndo);
        QApplication::sendPostedEvents();
        QApplication::processEvents();
        t.start.RunCommand(Command::GameRedo);
        QApplication::sendPostedEvents();
        QApplication::processEvents();
    }
    state.SetLabel("one Undo and one Redo");
}
BENCHMARK(UndoRedoAndRepaint)->Unit(benchmark::kMicrosecond);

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
