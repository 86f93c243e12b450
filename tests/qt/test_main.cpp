// Runs the Qt test classes in one process on the offscreen platform.
#include <QApplication>
#include <QTest>

#include "test_column_games.h"
#include "test_dialogs.h"
#include "test_foundation_games.h"
#include "test_frame.h"
#include "test_grid_games.h"
#include "test_help_window.h"
#include "test_option_dialogs.h"
#include "test_pictures.h"
#include "test_pyramids.h"
#include "test_pile_games.h"
#include "test_settings.h"
#include "test_sound.h"
#include "test_stock_games.h"
#include "test_undo.h"
#include "test_zoom.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvalen"));
    QApplication::setOrganizationName(QStringLiteral("Corvalen"));
    QApplication::setQuitOnLastWindowClosed(false);
    int failed = 0;
    {
        TestSound t;  // first: it checks the first contact with the sound system
        failed += QTest::qExec(&t, argc, argv);
    }
    {
        TestSettings t;
        failed += QTest::qExec(&t, argc, argv);
    }
    {
        TestPictures t;
        failed += QTest::qExec(&t, argc, argv);
    }
    {
        TestHelpWindow t;
        failed += QTest::qExec(&t, argc, argv);
    }
    {
        TestDialogs t;
        failed += QTest::qExec(&t, argc, argv);
    }
    {
        TestOptionDialogs t;
        failed += QTest::qExec(&t, argc, argv);
    }
    {
        TestZoom t;
        failed += QTest::qExec(&t, argc, argv);
    }
    {
        TestUndo t;
        failed += QTest::qExec(&t, argc, argv);
    }
    { TestColumnGames t; failed += QTest::qExec(&t, argc, argv); }
    { TestGridGames t; failed += QTest::qExec(&t, argc, argv); }
    { TestPyramids t; failed += QTest::qExec(&t, argc, argv); }
    {
        TestPileGames t;
        failed += QTest::qExec(&t, argc, argv);
    }
    {
        TestStockGames t;
        failed += QTest::qExec(&t, argc, argv);
    }
    {
        TestFoundationGames t;
        failed += QTest::qExec(&t, argc, argv);
    }
    {
        TestFrame t;  // last: its exit test ends the application's event loops
        failed += QTest::qExec(&t, argc, argv);
    }
    return failed == 0 ? 0 : 1;
}
