// The gradient background on a 1920 x 1080 window (offscreen): a full repaint
// after the gradient is rebuilt, a repaint after a resize, and a card change,
// which must repaint the card alone. Also the zoom effect's length.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPaintEvent>
#include <QRegion>

#include "FadeForm.h"
#include "GameWindow.h"
#include "QtServices.h"
#include "QtTable.h"
#include "sequence/frmGolf.h"
#include "TableView.h"
#include "ZoomEffect.h"

namespace {

using namespace corvalen;

// Golf with the gradient on, its window 1920 x 1080.
struct Table : QtTable {
    Table() : QtTable(11) {
        window->resize(1920, 1080);
        QApplication::processEvents();
    }
};

// The regions a widget paints.
class PaintRecorder final : public QObject {
public:
    QRegion painted;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(e)->region();
        return QObject::eventFilter(o, e);
    }
};

void GradientRows(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(GradientColors(8404992, 0, 1080));
}
BENCHMARK(GradientRows)->Unit(benchmark::kMicrosecond);

// A new table colour: the rows are rebuilt and the whole table repainted.
void FullGradientRepaint(benchmark::State& state) {
    Table t;
    TableView& view = t.View();
    if (view.width() != 1920 || !view.HasGradient()) state.SkipWithError("no 1920-wide gradient");
    int n = 0;
    for (auto _ : state) {
        t.start.BackColor = (++n & 1) ? 8404992 : 8404993;
        t.start.CurrentGame()->SetWindowBackColor(t.start.BackColor);
        view.repaint();
    }
    state.SetLabel(std::to_string(view.width()) + "x" + std::to_string(view.height()) + " table view");
}
BENCHMARK(FullGradientRepaint)->Unit(benchmark::kMicrosecond);

// A one-pixel change of the window's height: layout, new rows, full repaint.
void ResizeRepaint(benchmark::State& state) {
    Table t;
    int n = 0;
    for (auto _ : state) {
        t.window->resize(1920, (++n & 1) ? 1079 : 1080);
        QApplication::processEvents();
        t.View().repaint();
    }
}
BENCHMARK(ResizeRepaint)->Unit(benchmark::kMicrosecond);

// A card's picture changes: only the card's rectangle is repainted.
void CardOnlyRepaint(benchmark::State& state) {
    Table t;
    auto& golf = *static_cast<frmGolf*>(t.start.CurrentGame());
    const int id = golf.P1(3);
    const PixelRect r = golf.Table()[id].Pixels();
    const QRegion card(r.x, r.y - t.View().OriginY(), r.width, r.height);
    PaintRecorder recorder;
    t.View().installEventFilter(&recorder);
    int n = 0;
    for (auto _ : state) {
        golf.Table().SetPicture(id, (++n & 1) ? iCard(1) : iCard(2));
        QApplication::sendPostedEvents();
        QApplication::processEvents();
    }
    t.View().removeEventFilter(&recorder);
    if (recorder.painted != card) state.SkipWithError("a card change repainted more than the card");
}
BENCHMARK(CardOnlyRepaint)->Unit(benchmark::kMicrosecond);

// The whole zoom effect before the win dialog, 2000 steps.
void ZoomEffectLength(benchmark::State& state) {
    for (auto _ : state) {
        ZoomEffect zoom(QRect(822, 477, 276, 126));
        zoom.Play(2000);
        zoom.close();
    }
}
BENCHMARK(ZoomEffectLength)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return RunQtBenchmarks(argc, argv); }
