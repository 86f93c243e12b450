#include "test_help_window.h"

#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

#include "HelpWindow.h"
#include "QtServices.h"
#include "Services.h"
#include "SettingsStore.h"

using corvalen::HelpWindow;

void TestHelpWindow::opensTopicsAndContents() {
    HelpWindow help(QStringLiteral(CORVALEN_HELP_DIR));
    help.ShowTopic(12);
    QCOMPARE(help.CurrentPage(), QStringLiteral("topic12.html"));
    QVERIFY(help.isVisible());
    QVERIFY(help.Browser()->toPlainText().contains(QStringLiteral("Golf")));
    // A link from the contents page leads to its topic.
    help.ShowContents();
    QCOMPARE(help.CurrentPage(), QStringLiteral("index.html"));
    help.Browser()->setSource(QUrl(QStringLiteral("topic03.html")));
    QCOMPARE(help.CurrentPage(), QStringLiteral("topic03.html"));
    QVERIFY(help.Browser()->toPlainText().contains(QStringLiteral("Black Hole")));
    help.Browser()->backward();
    QCOMPARE(help.CurrentPage(), QStringLiteral("index.html"));
}

void TestHelpWindow::missingPagesShowAnEmptyWindow() {
    QTemporaryDir empty;
    HelpWindow help(empty.path());
    help.ShowTopic(5);
    QVERIFY(help.isVisible());
    QVERIFY(help.Browser()->toPlainText().isEmpty());
    help.ShowTopic(-3);  // no such topic: the contents, which is missing too
    QVERIFY(help.Browser()->toPlainText().isEmpty());
}

void TestHelpWindow::servicesOpenAndQuitHelp() {
    corvalen::MemoryStore store;
    corvalen::QtServices services(store);
    QVERIFY(!services.GetHelpWindow());
    services.Help(corvalen::HelpCommand::Quit, 0);  // before any help: nothing to close
    services.OpenTopic(1);
    HelpWindow* help = services.GetHelpWindow();
    QVERIFY(help && help->isVisible());
    // The program directory of the test binary has no help folder: an empty window.
    services.Help(corvalen::HelpCommand::Contents, 0);
    QVERIFY(help->isVisible());
    services.Help(corvalen::HelpCommand::Quit, 0);
    QVERIFY(!help->isVisible());
}
