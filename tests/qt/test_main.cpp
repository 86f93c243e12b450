// Runs the Qt test classes in one process on the offscreen platform.
#include <QApplication>
#include <QTest>

#include "test_column_games.h"
#include "test_deal_number.h"
#include "test_dialogs.h"
#include "test_drag.h"
#include "test_foundation_games.h"
#include "test_frame.h"
#include "test_grid_games.h"
#include "test_help_window.h"
#include "test_keyboard.h"
#include "test_option_dialogs.h"
#include "test_panels.h"
#include "test_pictures.h"
#include "test_pile_games.h"
#include "test_placement.h"
#include "test_pyramids.h"
#include "test_scale.h"
#include "test_settings.h"
#include "test_sound.h"
#include "test_stock_games.h"
#include "test_undo.h"
#include "test_zoom.h"

namespace {

// Runs one test class on an object of its own, gone before the next one runs;
// the number of its failed cases.
template <class Test>
int Exec(int argc, char** argv) {
    Test t;
    return QTest::qExec(&t, argc, argv);
}

// Runs the test classes one after another, in the order given.
template <class... Tests>
int ExecInOrder(int argc, char** argv) {
    int failed = 0;
    ((failed += Exec<Tests>(argc, argv)), ...);
    return failed;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvalen"));
    QApplication::setOrganizationName(QStringLiteral("Corvalen"));
    QApplication::setQuitOnLastWindowClosed(false);
    const int failed = ExecInOrder<TestSound,  // first: it checks the first contact with the sound system
                                   TestSettings, TestPictures, TestHelpWindow, TestDialogs, TestDealNumber, TestOptionDialogs, TestZoom,
                                   TestUndo, TestPanels, TestColumnGames, TestGridGames, TestPyramids, TestPileGames, TestStockGames,
                                   TestFoundationGames, TestScale, TestDrag, TestPlacement, TestKeyboard,
                                   TestFrame  // last: its exit test ends the application's event loops
                                   >(argc, argv);
    return failed == 0 ? 0 : 1;
}
