/*
 * Plays four card games in their real windows and checks both what the table view paints and the
 * state behind it. Qt Test runs init before a test function or data row and cleanup after it, so a
 * test starts on its own fixture and settings store. Settings go into that store first, then Open
 * lays out a known deal, and only then can ClickAtCentre work, since it asks the fixture for the
 * current window. The drawing tests grab the view and read single pixels, while the undo test
 * compares table snapshots and panel texts.
 */
#include "test_stock_games.h"

#include "QtStartFixture.h"

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QTest>

#include "Contrast.h"
#include "GameWindow.h"
#include "stock/frmDouble.h"
#include "stock/frmQuadrille.h"
#include "stock/frmRobert.h"
#include "stock/frmTreasure.h"
#include "support/Harness.h"
#include "TableView.h"

using namespace corvalen;
using testing::Card;
namespace games = testing::games;

// Defined here because the header only forward-declares QtStartFixture, and unique_ptr needs the
// complete type to destroy it.
TestStockGames::TestStockGames() = default;
TestStockGames::~TestStockGames() = default;

void TestStockGames::init() { fixture_ = std::make_unique<QtStartFixture>(11); }
void TestStockGames::cleanup() { fixture_.reset(); }

// Opens a game's window, with the fade stored first if given, and lays out the
// deal as the program replays one.
GameWindow* TestStockGames::Open(int gameIndex, const std::vector<int>& order, const char* fade) {
    // A null fade writes nothing and leaves the setting as the fixture has it.
    if (fade) fixture_->store.Write("Defaults", "Fade", fade);
    return fixture_->Open(gameIndex, order);
}

// A mouse click at the centre of a control's place, on whatever lies on top there.
void TestStockGames::ClickAtCentre(int control) {
    GameWindow* w = fixture_->services.CurrentWindow();
    // Pixels counts from the table's origin and the mouse event from the view's, so OriginY comes
    // off the height: y 100, height 96 and OriginY 20 give 100 + 48 - 20 = 128.
    const PixelRect r = w->GetGame()->Table()[control].Pixels();
    const QPoint centre(r.x + r.width / 2, r.y + r.height / 2 - w->Table()->OriginY());
    QTest::mouseClick(w->Table(), Qt::LeftButton, {}, centre);
}

void TestStockGames::robertPlaceholderOverTheBackAfterFiftyTurns() {
    GameWindow* w = Open(games::kRobert, testing::ReverseOrder());
    QVERIFY(w);
    const CardTable& t = w->GetGame()->Table();
    for (int k = 0; k < 50; ++k) ClickAtCentre(frmRobert::Deck);
    QCOMPARE(w->PanelLabel(3)->text(), QStringLiteral("Redeals: 01"));
    QCOMPARE(w->PanelLabel(4)->text(), QStringLiteral("Cards Left in Deck:  51"));
    QVERIFY(t.Visible(frmRobert::Deck));  // the back lies under the placeholder
    // Visible cannot tell which of the two is painted on top, so the centre pixel decides: plain
    // grey there means the placeholder covers the back.
    const QImage shown = w->Table()->grab().toImage();
    const PixelRect r = t[frmRobert::Deck].Pixels();
    QCOMPARE(shown.pixelColor(r.x + r.width / 2, r.y + r.height / 2 - w->Table()->OriginY()), QColor(192, 192, 192));
}

void TestStockGames::quadrilleEmptyFoundationIsABareFrame_data() {
    QTest::addColumn<QString>("backColor");
    QTest::addColumn<QString>("fade");
    QTest::newRow("black") << "0" << "0";
    QTest::newRow("white") << "16777215" << "0";
    QTest::newRow("default") << "8404992" << "0";
    QTest::newRow("default with the gradient") << "8404992" << "1";
    QTest::newRow("white with the gradient") << "16777215" << "1";
}

// An empty foundation is a frame alone, and the frame stands out from the
// table under it, light or dark, plain or graded.
void TestStockGames::quadrilleEmptyFoundationIsABareFrame() {
    QFETCH(QString, backColor);
    QFETCH(QString, fade);
    fixture_->store.Write("Defaults", "BackColor", backColor.toStdString());
    // The temporary byte array behind constData lives until the end of this statement, so the
    // pointer holds for the whole call.
    GameWindow* w = Open(games::kQuadrille, testing::ReverseOrder(), fade.toUtf8().constData());
    QVERIFY(w);
    // Proves that the row's fade setting took effect; otherwise a gradient row could pass on a
    // plain table.
    QCOMPARE(w->Table()->HasGradient(), fade == QLatin1String("1"));
    const QImage shown = w->Table()->grab().toImage();
    const int originY = w->Table()->OriginY();
    // Packs red into the low byte: red 0, green 64, blue 128 give 16384 + 8388608 = 8404992.
    const auto bgr = [](QColor c) { return c.red() | c.green() << 8 | c.blue() << 16; };
    for (const int id : {frmQuadrille::ReserveDeck(0), frmQuadrille::ReserveDeck(6), frmQuadrille::QueensDeck}) {
        const PixelRect r = w->GetGame()->Table()[id].Pixels();
        const int top = r.y - originY;
        // Every pixel of the frame against the table just inside it.
        double worst = 21;
        // The corners are left out, because their neighbour along the row belongs to the frame too
        // and would give a ratio of 1. With height 96, y runs from top + 1 to top + 94. Comparing
        // direct neighbours keeps the gradient from distorting the result.
        for (int y = top + 1; y < top + r.height - 1; ++y)
            for (const auto& [edge, inside] : {std::pair{r.x, r.x + 1}, {r.x + r.width - 1, r.x + r.width - 2}})
                worst = std::min(worst, ContrastRatio(bgr(shown.pixelColor(edge, y)), bgr(shown.pixelColor(inside, y))));
        for (int x = r.x + 1; x < r.x + r.width - 1; ++x)
            for (const auto& [edge, inside] : {std::pair{top, top + 1}, {top + r.height - 1, top + r.height - 2}})
                worst = std::min(worst, ContrastRatio(bgr(shown.pixelColor(x, edge)), bgr(shown.pixelColor(x, inside))));
        // The weakest pixel decides, so a frame that fades into the gradient at one end fails even
        // if the rest stands out.
        QVERIFY2(worst >= 3.0, qPrintable(QStringLiteral("%1: contrast %2").arg(QString::fromStdString(
                                                             w->GetGame()->ControlName(id))).arg(worst)));
        // Inside the frame the table shows through: no card drawn.
        const PixelRect left = w->GetGame()->Table()[frmQuadrille::ReserveDeck(0)].Pixels();
        // Taken on the same row as the centre it is compared with, so a gradient that changes with
        // height does not upset the match.
        const QColor outside = shown.pixelColor(left.x - 4, top + r.height / 2);
        QCOMPARE(shown.pixelColor(r.x + r.width / 2, top + r.height / 2), outside);
    }
}

void TestStockGames::undoAndRedoOfAMoveInEachGame() {
    struct Case {
        int game;
        std::vector<int> order;
        int control;  // the move: a click on it
        const char* score;  // panel 2 after it
    };
    // Each deal is arranged so that one click makes a scoring move, and the score text shows that
    // the click was taken.
    const std::vector<Case> cases = {
        {games::kRobert, testing::ReverseOrder(), frmRobert::WasteDeck, "Score:  2"},  // KS onto AC
        {games::kTreasureTrove, testing::OrderWith({{52, Card(7, 0)}, {3, Card(8, 0)}}), frmTreasure::WasteDeck,
         "Score:  2"},
        {games::kQuadrille, testing::CompleteOrder({Card(5, 0)}), frmQuadrille::WasteDeck, "Score:  1"},
        {games::kDoubleOrQuits, testing::OrderWith({{52, Card(1, 0)}, {51, Card(2, 1)}}), frmDouble::ReserveDeck(0),
         "Score:  2"},
    };
    for (const Case& c : cases) {
        // Each game needs its own fixture here, since init runs once for the whole function; the
        // first pass replaces the one from init.
        fixture_ = std::make_unique<QtStartFixture>(11);
        GameWindow* w = Open(c.game, c.order);
        QVERIFY(w);
        const CardTable& t = w->GetGame()->Table();
        QAction* undo = w->findChild<QAction*>(QStringLiteral("mnuGameUndo"));
        QAction* redo = w->findChild<QAction*>(QStringLiteral("mnuGameRedo"));
        QVERIFY(undo && redo && !undo->isEnabled());
        const std::vector<std::string> dealt = testing::Snapshot(t);
        const QString score = w->PanelLabel(2)->text();
        ClickAtCentre(c.control);
        QCOMPARE(w->PanelLabel(2)->text(), QString::fromLatin1(c.score));
        const std::vector<std::string> moved = testing::Snapshot(t);
        // Without this, a click that changed nothing would let the undo check below pass.
        QVERIFY(moved != dealt);
        undo->trigger();
        QCOMPARE(testing::Snapshot(t), dealt);
        QCOMPARE(w->PanelLabel(2)->text(), score);
        QVERIFY(redo->isEnabled());
        // Undo went through the menu action; Redo goes through its shortcut, so both routes are
        // used.
        QTest::keyClick(w, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(testing::Snapshot(t), moved);
        QCOMPARE(w->PanelLabel(2)->text(), QString::fromLatin1(c.score));
    }
}
