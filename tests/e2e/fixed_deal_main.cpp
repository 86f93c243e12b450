// The program as main.cpp builds it, for tests/e2e/verdict.sh, with two
// additions: its shuffles deal the orders in the file named by its argument
// (one a line, DealtDeck(1..n), the first for the window's first deal), and it
// prints each text the verdict panel shows, "verdict MS TEXT", MS being the
// milliseconds since the program started, with the panel's place in the
// window once it shows, "panel X Y WIDTH HEIGHT", and, given a control's name
// as a second argument, the middle of that control, "control X Y" (for
// bench/verdict_click.py).
#include <QApplication>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "ExtraPanelLabel.h"
#include "FileStore.h"
#include "GameWindow.h"
#include "QtServices.h"
#include "SettingsPath.h"
#include "Start.h"
#include "TableView.h"
#include "support/Harness.h"

int main(int argc, char** argv) {
    using namespace corvalen;
    const auto started = std::chrono::steady_clock::now();
    std::vector<std::vector<int>> orders;
    if (argc > 1) {
        std::ifstream in(argv[1]);
        for (std::string line; std::getline(in, line);) {
            std::istringstream cards(line);
            std::vector<int> order;
            for (int c; cards >> c;) order.push_back(c);
            if (!order.empty()) orders.push_back(order);
        }
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvalen"));
    QApplication::setOrganizationName(QStringLiteral("Corvalen"));
    QApplication::setQuitOnLastWindowClosed(false);

    FileStore store(UserSettingsPath());
    QtServices services(store);
    testing::OrderedRandom random(orders);
    Start start(services, random);
    services.SetStart(&start);
    if (!start.Main()) return 0;
    GameWindow* window = services.CurrentWindow();
    ExtraPanelLabel* panel = window ? window->ExtraPanelOf(ExtraPanel::Verdict) : nullptr;
    if (!panel) return 1;
    const auto print = [started](const QString& text) {
        const auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
        std::printf("verdict %.0f %s\n", ms, text.toUtf8().constData());
        std::fflush(stdout);
    };
    QObject::connect(panel, &ExtraPanelLabel::FullTextChanged, print);
    print(panel->FullText());
    const std::string control = argc > 2 ? argv[2] : "";
    QTimer::singleShot(500, [window, panel, control] {
        const QPoint at = panel->mapTo(window, QPoint(0, 0));
        std::printf("panel %d %d %d %d\n", at.x(), at.y(), panel->width(), panel->height());
        const CardTable& table = window->GetGame()->Table();
        for (int id = 0; id < table.Count(); ++id) {
            if (control.empty() || table[id].name != control) continue;
            const PixelRect r = table[id].Pixels();
            const QPoint middle(r.x + r.width / 2, r.y + r.height / 2 - window->Table()->OriginY());
            const QPoint inWindow = window->Table()->mapTo(window, middle);
            std::printf("control %d %d\n", inWindow.x(), inWindow.y());
            break;
        }
        std::fflush(stdout);
    });
    return app.exec();
}
