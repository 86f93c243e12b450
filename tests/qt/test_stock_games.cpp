/*
 * Plays four stock games in their real window, clicking at the centre of a control and judging the
 * outcome by panel texts, table snapshots or pixels of the grabbed table. Two tests look at what
 * is painted, where a control's state alone would not tell; the last takes one move in each game
 * back and forth. Open must come before ClickAtCentre, which works on the current window.
 */
#include "test_stock_games.h"

#include "QtStartFixture.h"

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QTest>

#include "games/stock/frmDouble.h"
#include "games/stock/frmQuadrille.h"
#include "games/stock/frmRobert.h"
#include "games/stock/frmTreasure.h"
#include "shell/qt/GameWindow.h"
#include "shell/qt/TableView.h"
#include "support/Harness.h"

using namespace corvalen;
using testing::Card;
namespace games = testing::games;

// Kept out of the header because deleting the fixture needs its complete type.
TestStockGames::TestStockGames() = default;
TestStockGames::~TestStockGames() = default;

void TestStockGames::init() { fixture_ = std::make_unique<QtStartFixture>(11); }
void TestStockGames::cleanup() { fixture_.reset(); }

// Opens a game's window, with the fade stored first if given, and lays out the
// deal as the program replays one.
GameWindow* TestStockGames::Open(int gameIndex, const std::vector<int>& order, const char* fade) {
    // A null fade leaves the stored setting alone.
    if (fade) fixture_->store.Write("Defaults", "Fade", fade);
    return fixture_->Open(gameIndex, order);
}

// A mouse click at the centre of a control's place, on whatever lies on top there.
void TestStockGames::ClickAtCentre(int control) {
    GameWindow* w = fixture_->services.CurrentWindow();
    const PixelRect r = w->GetGame()->Table()[control].Pixels();
    // Pixels() gives the place in table coordinates; taking off OriginY turns it into a point on
    // the widget.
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
    const QImage shown = w->Table()->grab().toImage();
    const PixelRect r = t[frmRobert::Deck].Pixels();
    // Visible is true for the back even while it is covered, so only the painted colour can show
    // that the placeholder lies on top.
    QCOMPARE(shown.pixelColor(r.x + r.width / 2, r.y + r.height / 2 - w->Table()->OriginY()), QColor(192, 192, 192));
}

void TestStockGames::quadrilleEmptyFoundationIsABareFrame() {
    GameWindow* w = Open(games::kQuadrille, testing::ReverseOrder(), "0");
    QVERIFY(w);
    // The inner samples are compared with one flat colour, which a gradient would spoil.
    QVERIFY(!w->Table()->HasGradient());
    const std::int32_t bgr = fixture_->start.BackColor;
    // BackColor holds red in the lowest byte, then green, then blue: 0x008000 gives red 0, green
    // 128, blue 0.
    const QColor background(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
    const QImage shown = w->Table()->grab().toImage();
    const int originY = w->Table()->OriginY();
    for (const int id : {frmQuadrille::ReserveDeck(0), frmQuadrille::ReserveDeck(6), frmQuadrille::QueensDeck}) {
        const PixelRect r = w->GetGame()->Table()[id].Pixels();
        const int top = r.y - originY;
        QCOMPARE(shown.pixelColor(r.x, top + r.height / 2), QColor(Qt::black));
        // The rectangle's last column is x + width - 1, and its last row follows the same rule.
        QCOMPARE(shown.pixelColor(r.x + r.width - 1, top + r.height / 2), QColor(Qt::black));
        QCOMPARE(shown.pixelColor(r.x + r.width / 2, top), QColor(Qt::black));
        QCOMPARE(shown.pixelColor(r.x + r.width / 2, top + r.height - 1), QColor(Qt::black));
        // Inside the frame the table shows through: no card drawn.
        for (const auto& [dx, dy] : {std::pair{2, 2}, {r.width / 2, r.height / 2}, {r.width - 3, r.height - 3}})
            QCOMPARE(shown.pixelColor(r.x + dx, top + dy), background);
    }
}

void TestStockGames::undoAndRedoOfAMoveInEachGame() {
    struct Case {
        int game;
        std::vector<int> order;
        int control;  // the move: a click on it
        const char* score;  // panel 2 after it
    };
    const std::vector<Case> cases = {
        {games::kRobert, testing::ReverseOrder(), frmRobert::WasteDeck, "Score:  2"},  // KS onto AC
        {games::kTreasureTrove, testing::OrderWith({{52, Card(7, 0)}, {3, Card(8, 0)}}), frmTreasure::WasteDeck,
         "Score:  2"},
        {games::kQuadrille, testing::CompleteOrder({Card(5, 0)}), frmQuadrille::WasteDeck, "Score:  1"},
        {games::kDoubleOrQuits, testing::OrderWith({{52, Card(1, 0)}, {51, Card(2, 1)}}), frmDouble::ReserveDeck(0),
         "Score:  2"},
    };
    for (const Case& c : cases) {
        // Replaces the fixture that init made, so each game starts without the moves and undo
        // history of the one before.
        fixture_ = std::make_unique<QtStartFixture>(11);
        GameWindow* w = Open(c.game, c.order);
        QVERIFY(w);
        const CardTable& t = w->GetGame()->Table();
        QAction* undo = w->findChild<QAction*>(QStringLiteral("mnuGameUndo"));
        QAction* redo = w->findChild<QAction*>(QStringLiteral("mnuGameRedo"));
        // Undo is still disabled here because the deal itself is no step, so the single undo below
        // must lead exactly back to it.
        QVERIFY(undo && redo && !undo->isEnabled());
        const std::vector<std::string> dealt = testing::Snapshot(t);
        // The starting text is read from the panel rather than listed in each case, and undo must
        // bring it back.
        const QString score = w->PanelLabel(2)->text();
        ClickAtCentre(c.control);
        QCOMPARE(w->PanelLabel(2)->text(), QString::fromLatin1(c.score));
        const std::vector<std::string> moved = testing::Snapshot(t);
        // Guards against a click that moved nothing, after which the snapshot comparisons could
        // pass without testing a move.
        QVERIFY(moved != dealt);
        undo->trigger();
        QCOMPARE(testing::Snapshot(t), dealt);
        QCOMPARE(w->PanelLabel(2)->text(), score);
        QVERIFY(redo->isEnabled());
        // Redo goes through the keyboard shortcut while undo used the menu action, so both routes
        // are exercised.
        QTest::keyClick(w, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(testing::Snapshot(t), moved);
        QCOMPARE(w->PanelLabel(2)->text(), QString::fromLatin1(c.score));
    }
}
