// The table on the real X window (run under an X server, Xvfb at 3840 x 2160
// for the large cases): every time below includes the X server's part, up to
// the request after the frame has been answered. A deal from the toolbar as a
// player gives it, with its repaint, on a settings file as the program keeps
// it; the same area repainted by a bare Qt window as the yardstick; a click
// with its repaint; a full repaint of the maximised window with the gradient;
// a resize step (new layout and repaint, the pictures of each size drawn).
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <unistd.h>

#include <QApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <filesystem>
#include <string>

#include "Cards.h"
#include "FileStore.h"
#include "GameWindow.h"
#include "QtServices.h"
#include "QtTable.h"
#include "Start.h"
#include "StoreRetry.h"
#include "TableView.h"
#include "pairs/frmAces.h"

// Xlib's, declared here: its header's macros clash with Qt's.
extern "C" int XSync(Display* display, int discard);

namespace {

using namespace corvalen;

// Waits until the X server has done everything asked of it so far.
void ServerSync() {
    if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) XSync(x11->display(), 0);
}

// Posted paints done, then the server's part.
void Settle() {
    QApplication::sendPostedEvents();
    QApplication::processEvents();
    ServerSync();
}

// A settings file in a folder of its own, removed afterwards.
struct SettingsDir {
    std::string dir;
    SettingsDir() {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/corvalen-bench-XXXXXX";
        dir = ::mkdtemp(pattern.data());
    }
    ~SettingsDir() { std::filesystem::remove_all(dir); }
};

// The settings file kept as the program keeps it: saves made from the event
// loop, a moment after the frame that shows what was saved.
struct LaterStore : SettingsDir {
    FileStore store{dir + "/Corvalen.ini"};
    QObject retries;  // its timers go with it
    LaterStore() {
        RetryFromEventLoop(store, retries);
        store.SetSaveLater(true);
    }
};
struct FileTable : LaterStore {
    QtTableOn t;
    explicit FileTable(int game) : t(store, game) { Settle(); }
};

QToolButton* DealButton(GameWindow& w) {
    QToolBar* bar = w.ToolBar();
    for (QAction* a : bar->actions())
        if (a->objectName() == QLatin1String("deal")) return qobject_cast<QToolButton*>(bar->widgetForAction(a));
    return nullptr;
}

// Game > Deal from the toolbar button, pressed and released by the mouse.
void ToolbarDeal(benchmark::State& state) {
    FileTable f(static_cast<int>(state.range(0)));
    QToolButton* deal = DealButton(*f.t.window);
    if (!deal) state.SkipWithError("no deal button");
    for (auto _ : state) {
        QTest::mouseClick(deal, Qt::LeftButton);
        Settle();
        // Each deal's save made before the next deal, outside the time: the
        // player sees the frame first, the file is written a moment later.
        state.PauseTiming();
        f.store.Retry();
        state.ResumeTiming();
    }
    LabelWithGame(state);
}
BENCHMARK(ToolbarDeal)->Arg(12)->Arg(5)->Arg(11)->Unit(benchmark::kMicrosecond);

// The yardstick: a bare Qt window of the same size repainting its whole table area.
class Plain final : public QWidget {
public:
    Plain() { setAttribute(Qt::WA_OpaquePaintEvent); }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(0, 64, 128)); }
};

void BareRepaint(benchmark::State& state) {
    Plain w;
    w.resize(759, 474);
    w.show();
    if (!QTest::qWaitForWindowExposed(&w)) state.SkipWithError("no window");
    Settle();
    for (auto _ : state) {
        w.repaint();
        ServerSync();
    }
}
BENCHMARK(BareRepaint)->Unit(benchmark::kMicrosecond);

// Aces Square: a card picked and put back by the mouse, with its repaint.
void ClickAndRepaint(benchmark::State& state) {
    FileTable f(0);
    auto& aces = *static_cast<frmAces*>(f.t.start.CurrentGame());
    int i = 0;
    while (CardRank(aces.S().PositionCard[i]) == 1) ++i;
    const PixelRect r = aces.Table()[aces.P1(i)].Pixels();
    const QPoint at(r.x + r.width / 2, r.y + r.height / 2 - f.t.View().OriginY());
    for (auto _ : state) {
        QTest::mouseClick(&f.t.View(), Qt::LeftButton, {}, at);
        Settle();
    }
}
BENCHMARK(ClickAndRepaint)->Unit(benchmark::kMicrosecond);

// The whole window over the whole screen (as maximised; Xvfb has no window
// manager to maximise it), its table repainted with the gradient on.
void MaximisedRepaint(benchmark::State& state) {
    FileTable f(static_cast<int>(state.range(0)));
    f.t.window->setGeometry(f.t.window->screen()->availableGeometry());
    QTest::qWait(300);
    Settle();
    TableView& view = f.t.View();
    for (auto _ : state) {
        view.repaint();
        ServerSync();
    }
    state.SetLabel(std::string(Catalogue()[static_cast<std::size_t>(state.range(0))].name) + ", " +
                   std::to_string(f.t.window->width()) + "x" + std::to_string(f.t.window->height()) + " window");
}
BENCHMARK(MaximisedRepaint)->Arg(12)->Arg(5)->Unit(benchmark::kMillisecond);

// Steps of a resize by the player: the window a few pixels larger or smaller
// each time, through sizes whose pictures were drawn on the first pass.
void ResizeStep(benchmark::State& state) {
    FileTable f(static_cast<int>(state.range(0)));
    GameWindow& w = *f.t.window;
    constexpr int kSteps = 16;
    const QSize from(1200, 800);
    int step = 0;
    const auto next = [&] {
        const int k = step++ % (2 * kSteps);
        const int d = 12 * (k < kSteps ? k : 2 * kSteps - k);
        w.resize(from + QSize(d, d * 2 / 3));
        w.Table()->repaint();
        Settle();
    };
    for (int k = 0; k < 2 * kSteps; ++k) next();
    QTest::qWait(500);  // pictures drawn off the GUI thread are in
    for (int k = 0; k < 2 * kSteps; ++k) next();
    for (auto _ : state) next();
    state.SetLabel(std::string(Catalogue()[static_cast<std::size_t>(state.range(0))].name) + ", about 1200x800");
}
BENCHMARK(ResizeStep)->Arg(12)->Arg(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fputs("bench_scale: needs an X server (DISPLAY)\n", stderr);
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    return RunQtBenchmarks(argc, argv);
}
