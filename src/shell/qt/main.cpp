// Corvalen: a collection of patience games.
#include <QApplication>

#include "cards/Cards.h"
#include "shell/FileStore.h"
#include "shell/Start.h"
#include "shell/qt/QtServices.h"
#include "shell/qt/SettingsPath.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvalen"));
    QApplication::setOrganizationName(QStringLiteral("Corvalen"));
    QApplication::setQuitOnLastWindowClosed(false);  // only ExitProgram ends the program

    corvalen::FileStore store(corvalen::UserSettingsPath());
    corvalen::QtServices services(store);
    corvalen::ClockRandom random;
    corvalen::Start start(services, random);
    services.SetStart(&start);
    if (!start.Main()) return 0;
    return app.exec();
}
