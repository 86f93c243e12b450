// Corvalen: a collection of patience games.
#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <cstdio>
#include <cstdlib>

#include "Cards.h"
#include "FileStore.h"
#include "QtServices.h"
#include "SettingsPath.h"
#include "Start.h"
#include "StoreRetry.h"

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

// The launcher entry's icon at window sizes, built in as raw RGBA pixels by
// tools/make_icons (PNG files would load Qt's image plugins at start-up).
QIcon ProgramIcon() {
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64}) {
        QFile file(QStringLiteral(":/icons/window/icon-%1.rgba").arg(size));
        if (!file.open(QIODevice::ReadOnly)) continue;
        const QByteArray pixels = file.readAll();
        if (pixels.size() != size * size * 4) continue;
        const QImage image(reinterpret_cast<const uchar*>(pixels.constData()), size, size, size * 4,
                           QImage::Format_RGBA8888);
        icon.addPixmap(QPixmap::fromImage(image.copy()));
    }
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

    corvalen::FileStore store(corvalen::UserSettingsPath());
    corvalen::RetryFromEventLoop(store, app);
    store.SetSaveLater(true);  // a deal shows before its statistics are written
    corvalen::QtServices services(store);
    corvalen::ClockRandom random;
    corvalen::Start start(services, random);
    services.SetStart(&start);
    if (!start.Main()) return 0;
    return app.exec();
}
