#include "test_column_games.h"

#include "QtStartFixture.h"

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>

#include "Catalogue.h"
#include "GameWindow.h"
#include "support/ColumnDeals.h"
#include "TableView.h"

using namespace corvalen;
using testing::Card;
namespace games = testing::games;

TestColumnGames::TestColumnGames() = default;
TestColumnGames::~TestColumnGames() = default;

void TestColumnGames::init() { fixture_ = std::make_unique<QtStartFixture>(11); }
void TestColumnGames::cleanup() { fixture_.reset(); }

void TestColumnGames::verticalToolbarLiesOverTheTableAndKeepsItsWidth() {
    GameWindow* w = fixture_->Open(games::kVertical);
    QVERIFY(w);
    QToolBar* bar = w->ToolBar();
    TableView* view = w->Table();
    // At the client area's top-left, over the table, which starts right under the menu bar.
    QCOMPARE(bar->parentWidget(), static_cast<QWidget*>(view));
    QCOMPARE(view->OriginY(), 0);
    QCOMPARE(view->mapTo(w, QPoint(0, 0)), QPoint(0, w->menuBar()->height()));
    QCOMPARE(bar->geometry(), QRect(0, 0, 759, 28));
    QCOMPARE(bar->actions().size(), 5);

    // P1(35), the foot of column 0, at (1552, 2400) twips of the client area,
    // where a docked window would show it too.
    const int p35 = 35;
    const PixelRect r = w->GetGame()->Table()[p35].Pixels();
    QCOMPARE((QRect(r.x, r.y, r.width, r.height)), QRect(103, 160, 72, 100));
    QCOMPARE(view->mapTo(w, QPoint(103, 160)), QPoint(103, w->menuBar()->height() + 160));

    for (const int width : {1000, 600, 900}) {
        w->resize(width, w->height());
        QTRY_COMPARE(view->width(), width);  // the table follows the window, the toolbar does not
        QCOMPARE(bar->geometry(), QRect(0, 0, 759, 28));
        QCOMPARE(view->mapTo(w, QPoint(0, 0)), QPoint(0, w->menuBar()->height()));
    }
    // The toolbar paints its own background; the table shows to its right.
    const QImage shot = w->grab().toImage();
    const int y = w->menuBar()->height() + 25;  // below the buttons
    QCOMPARE(shot.pixelColor(755, y), shot.pixelColor(5, y));
    QVERIFY(shot.pixelColor(765, y) != shot.pixelColor(5, y));
    // Wider, the table keeps its size (the height is the same) and stands in
    // the middle; a real click there picks it.
    QCOMPARE(view->Scale(), 1.0);
    const int left = (900 - 759) / 2;
    QCOMPARE(w->GetGame()->Table()[p35].Pixels(view->Transform()), (PixelRect{103 + left, 160, 72, 100}));
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(103 + left + 36, 160 + 50));
    QVERIFY(fixture_->start.deal.PickActive);
    QCOMPARE(fixture_->start.deal.PickIndex, std::int16_t(35));
    QCOMPARE(w->GetGame()->Table().GetPicture(p35).kind, Picture::Kind::GreyFace);
}

void TestColumnGames::undoAndRedoOfAPair_data() {
    QTest::addColumn<int>("game");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::addColumn<int>("firstCard");
    QTest::addColumn<int>("secondCard");
    QTest::newRow("Fourteen Out") << games::kFourteenOut << 19 << 51 << Card(5, 0) << Card(9, 2);
    QTest::newRow("Doublets") << games::kDoublets << 7 << 51 << Card(12, 1) << Card(12, 3);
    QTest::newRow("Nestor") << games::kNestor << 43 << 49 << Card(3, 0) << Card(3, 2);
    QTest::newRow("Vertical") << games::kVertical << 37 << 44 << Card(10, 1) << Card(10, 2);
}

// A pair clicked through the window, taken back by the menu, played again by the keys.
void TestColumnGames::undoAndRedoOfAPair() {
    QFETCH(int, game);
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(int, firstCard);
    QFETCH(int, secondCard);
    GameWindow* w = fixture_->Open(game, testing::PlacesWith({{first, firstCard}, {second, secondCard}}));
    QVERIFY(w);
    const Game& g = *w->GetGame();
    QAction* undo = w->findChild<QAction*>(QStringLiteral("mnuGameUndo"));
    QAction* redo = w->findChild<QAction*>(QStringLiteral("mnuGameRedo"));
    QVERIFY(undo && redo && !undo->isEnabled());

    fixture_->ClickOn(first);
    QVERIFY(undo->isEnabled());  // the pick alone
    fixture_->ClickOn(second);
    QVERIFY(!g.Table().Visible(first) && !g.Table().Visible(second));
    QCOMPARE(w->PanelLabel(2)->text(), QStringLiteral("Score:  2"));
    fixture_->ClickOn(first - (game == games::kNestor ? 8 : game == games::kVertical ? 7 : 1));  // now free: picked
    QVERIFY(fixture_->start.deal.PickActive);

    undo->trigger();  // drops the pick
    QVERIFY(!fixture_->start.deal.PickActive);
    QCOMPARE(w->PanelLabel(2)->text(), QStringLiteral("Score:  2"));
    undo->trigger();  // takes the pair back, to before its first click
    QVERIFY(g.Table().Visible(first) && g.Table().Visible(second));
    QCOMPARE(g.Table().GetPicture(first), iCard(firstCard));
    QCOMPARE(g.Table().GetPicture(second), iCard(secondCard));
    QCOMPARE(w->PanelLabel(2)->text(), QStringLiteral("Score:  0"));
    QVERIFY(!fixture_->start.deal.PickActive);
    QVERIFY(!undo->isEnabled() && redo->isEnabled());

    QTest::keyClick(w, Qt::Key_Y, Qt::ControlModifier);
    QVERIFY(!g.Table().Visible(first) && !g.Table().Visible(second));
    QCOMPARE(w->PanelLabel(2)->text(), QStringLiteral("Score:  2"));
    QVERIFY(undo->isEnabled() && !redo->isEnabled());
}
