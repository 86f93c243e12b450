// The window's hot paths on the offscreen platform: a deal with the full
// repaint of its table, a click with its repaint, Undo and Redo.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "GameWindow.h"
#include "pairs/frmAces.h"
#include "pairs/frmMonte.h"
#include "pairs/frmVertical.h"
#include "QtServices.h"
#include "QtTable.h"
#include "sequence/frmGolf.h"
#include "TableView.h"

namespace {

using namespace corvalen;

// Golf, Aces Square, and of the other families the table with the most controls
// (Double Auld Lang Syne has 105).
BENCHMARK(DealAndRepaint)->Arg(11)->Arg(0)->Arg(24)->Arg(12)->Arg(22)->Arg(21)->Arg(5)->Unit(benchmark::kMicrosecond);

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

// Vertical: a pair of playable cards removed, the cards under them shown
// again, and the pair taken back, each with its repaint.
void PairRemovedAndRepaint(benchmark::State& state) {
    QtTable t(24);
    auto& vertical = *static_cast<frmVertical*>(t.start.CurrentGame());
    ActionList playable;
    std::pair<int, int> pair{-1, -1};
    while (pair.first < 0) {
        t.start.RunCommand(Command::GameDeal);
        vertical.LegalActions(playable);
        for (int a = 0; a < playable.Size() && pair.first < 0; ++a)
            for (int b = a + 1; b < playable.Size(); ++b)
                if (vertical.S().PositionRank[playable[a].target] == vertical.S().PositionRank[playable[b].target]) {
                    pair = {playable[a].target, playable[b].target};
                    break;
                }
    }
    for (auto _ : state) {
        vertical.Click(pair.first);
        vertical.Click(pair.second);
        QApplication::sendPostedEvents();
        QApplication::processEvents();
        t.start.RunCommand(Command::GameUndo);
        QApplication::sendPostedEvents();
        QApplication::processEvents();
    }
    state.SetLabel("two clicks and one Undo");
}
BENCHMARK(PairRemovedAndRepaint)->Unit(benchmark::kMicrosecond);
// Monte Carlo: Consolidate after a pair at the top, every card after it
// moving up and two stock cards dealt, with the repaint (and the restore of
// the position before it).
void ConsolidateAndRepaint(benchmark::State& state) {
    QtTable t(12);
    Game& monte = *t.start.CurrentGame();
    ActionList legal;
    for (int tries = 0; tries < 1000; ++tries) {  // a deal with a pair to take
        t.start.RunCommand(Command::GameDeal);
        monte.Perform(ClickOn(frmMonte::P1(0)));
        monte.LegalActions(legal);
        if (legal.Size() > 1) break;
    }
    for (const Action a : legal)
        if (a.kind == Action::Kind::Click && a.target != frmMonte::P1(0)) {
            monte.Perform(a);
            break;
        }
    const auto gaps = monte.Save();
    TableView* view = t.window->Table();
    for (auto _ : state) {
        monte.Restore(*gaps);
        monte.RunGameCommand(frmMonte::kConsolidate);
        view->repaint();  // as a deal is timed
    }
    state.SetLabel("Monte Carlo");
}
BENCHMARK(ConsolidateAndRepaint)->Unit(benchmark::kMicrosecond);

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

int main(int argc, char** argv) { return RunQtBenchmarks(argc, argv); }
