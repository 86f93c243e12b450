// Corvalen: a collection of patience games.
#include <QApplication>
#include <QIcon>
#include <cstdio>
#include <cstdlib>

#include "cards/Cards.h"
#include "shell/Start.h"
#include "shell/qt/QtServices.h"
#include "shell/qt/QtSettingsStore.h"

namespace {

// Without a display Qt aborts with a long plugin message; say it plainly instead.
bool HasDisplay() {
#if defined(Q_OS_LINUX) || defined(Q_OS_FREEBSD)
    const auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v != nullptr && *v != '\0';
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("QT_QPA_PLATFORM");
#else
    return true;
#endif
}

// The launcher entry's icon, built in so the build tree shows it too.
QIcon ProgramIcon() {
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/%1x%1/apps/" CORVALEN_APP_ID ".png").arg(size), QSize(size, size));
    return icon;
}

}  // namespace

int main(int argc, char** argv) {
    if (!HasDisplay()) {
        std::fputs("corvalen: no graphical desktop to open the window on (DISPLAY is not set)\n", stderr);
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvalen"));
    QApplication::setOrganizationName(QStringLiteral("Corvalen"));
    QApplication::setQuitOnLastWindowClosed(false);  // only ExitProgram ends the program
    QGuiApplication::setDesktopFileName(QStringLiteral(CORVALEN_APP_ID));  // links the window to its entry
    QApplication::setWindowIcon(ProgramIcon());

    corvalen::QtSettingsStore store;
    corvalen::QtServices services(store);
    corvalen::ClockRandom random;
    corvalen::Start start(services, random);
    services.SetStart(&start);
    if (!start.Main()) return 0;
    return app.exec();
}
