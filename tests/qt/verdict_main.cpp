// The verdict tests on the offscreen platform: a program of their own, so
// that they also run under ThreadSanitizer (scripts/test.sh).
#include <QApplication>
#include <QTest>

#include "test_verdict.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvalen"));
    QApplication::setOrganizationName(QStringLiteral("Corvalen"));
    QApplication::setQuitOnLastWindowClosed(false);
    TestVerdict t;
    return QTest::qExec(&t, argc, argv) == 0 ? 0 : 1;
}
