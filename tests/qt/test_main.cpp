// Runs the Qt test classes in one process on the offscreen platform.
#include <QApplication>
#include <QTest>

#include "test_frame.h"
#include "test_pictures.h"
#include "test_settings.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvalen"));
    QApplication::setOrganizationName(QStringLiteral("Corvalen"));
    QApplication::setQuitOnLastWindowClosed(false);
    int failed = 0;
    {
        TestSettings t;
        failed += QTest::qExec(&t, argc, argv);
    }
    {
        TestPictures t;
        failed += QTest::qExec(&t, argc, argv);
    }
    {
        TestFrame t;  // last: its exit test ends the application's event loops
        failed += QTest::qExec(&t, argc, argv);
    }
    return failed == 0 ? 0 : 1;
}
