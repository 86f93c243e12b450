// The program's own start-up, ending as soon as the first table has been
// painted: prints "painted" and quits. Measured by bench/startup.py.
#include <QApplication>
#include <cstdio>

#include "cards/Cards.h"
#include "shell/FileStore.h"
#include "shell/Start.h"
#include "shell/qt/GameWindow.h"
#include "shell/qt/QtServices.h"
#include "shell/qt/SettingsPath.h"
#include "shell/qt/TableView.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvalen"));
    QApplication::setOrganizationName(QStringLiteral("Corvalen"));
    // With this off, closing a window does not end the event loop, so the run lasts until the exit
    // call below.
    QApplication::setQuitOnLastWindowClosed(false);

    corvalen::FileStore store(corvalen::UserSettingsPath());
    corvalen::QtServices services(store);
    // Connected before Main() runs, so that a window shown from inside it is not missed; the
    // table's signal can only be connected once this one hands over the window.
    QObject::connect(&services, &corvalen::QtServices::WindowShown, [](corvalen::GameWindow* window) {
        QObject::connect(window->Table(), &corvalen::TableView::FirstPainted, [] {
            std::fputs("painted\n", stdout);
            // Output to a pipe is buffered, so without the flush the reader would get the word
            // only when the process ends.
            std::fflush(stdout);
            QCoreApplication::exit(0);
        });
    });
    corvalen::ClockRandom random;
    corvalen::Start start(services, random);
    services.SetStart(&start);
    if (!start.Main()) return 1;
    return app.exec();
}
