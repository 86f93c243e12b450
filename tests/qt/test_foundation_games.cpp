/*
 * Plays foundation card games through a real window and compares what the menus, panel labels and
 * table show with exact expected values. init builds a new fixture and cleanup destroys it, and Qt
 * Test runs the pair around each test function and each data row, so no game state passes from one
 * to the next. Each test opens its game with a fixed card order, which is why scores and deck
 * counts can be written as plain numbers. Tables are compared as whole snapshots, so a card
 * wrongly placed fails even where the labels agree.
 */
#include "test_foundation_games.h"

#include "QtStartFixture.h"
#include "WindowLookup.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include "foundation/frmAuld.h"
#include "foundation/frmAuld2.h"
#include "foundation/frmCarpet.h"
#include "foundation/frmTwenty.h"
#include "GameWindow.h"
#include "support/FoundationDeals.h"
#include "support/Harness.h"
#include "TableView.h"

using namespace corvalen;
namespace games = testing::games;

TestFoundationGames::TestFoundationGames() = default;
TestFoundationGames::~TestFoundationGames() = default;

void TestFoundationGames::init() { fixture_ = std::make_unique<QtStartFixture>(7); }
void TestFoundationGames::cleanup() { fixture_.reset(); }

void TestFoundationGames::carpetAddsAutoPlay() {
    GameWindow* w = fixture_->Open(games::kCarpet, testing::ReverseOrder());
    QVERIFY(w);
    QMenu* game = w->menuBar()->actions()[1]->menu();
    QCOMPARE(Captions(game), (QStringList{"&Deal", "&Redeal", "Deal &Number...", "&Undo", "Red&o", "&Hint", "-", "&Stats", "-", "&Auto Play"}));
    QAction* item = Item(w, "mnuGameAuto");
    QVERIFY(item && item->isEnabled());
    auto* button = w->findChild<QPushButton*>(QStringLiteral("Command1"));
    QVERIFY(button);
    QCOMPARE(button->text(), QStringLiteral("Auto Play"));
    QVERIFY(button->isEnabled());
    // At (240, 4080) twips in the client area, 1095 x 375.
    const QPoint client = button->mapTo(w, QPoint(0, 0)) - QPoint(0, w->menuBar()->height());
    // At 15 twips to the pixel, 240 / 15 = 16 and 4080 / 15 = 272, and the size is 1095 / 15 = 73
    // by 375 / 15 = 25. mapTo counts from the top of the window, so the menu bar's height is taken
    // off first.
    QCOMPARE(client, QPoint(16, 272));
    QCOMPARE(button->size(), QSize(73, 25));

    QCOMPARE(w->PanelLabel(2)->text(), QStringLiteral("Score:  4"));
    item->trigger();
    // One point for each of the twenty carpet cards: 4 + 20 = 24.
    QCOMPARE(w->PanelLabel(2)->text(), QStringLiteral("Score:  24"));
    QCOMPARE(w->PanelLabel(3)->text(), QStringLiteral("Cards Left in Deck:  27"));
    // Nothing left to move: still enabled, and a click changes nothing.
    QVERIFY(item->isEnabled() && button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(w->PanelLabel(2)->text(), QStringLiteral("Score:  24"));
    // Auto Play is one move: Undo puts all twenty back.
    Item(w, "mnuGameUndo")->trigger();
    QCOMPARE(w->PanelLabel(2)->text(), QStringLiteral("Score:  4"));
    // Casting to a reference throws if the window holds another game, so no null check is needed.
    const auto& carpet = dynamic_cast<const frmCarpet&>(*w->GetGame());
    for (int k = 0; k < 20; ++k) QVERIFY(carpet.Table().Visible(carpet.P1(k)));
}

void TestFoundationGames::twentyOnePanelHasOneBlank() {
    GameWindow* w = fixture_->Open(games::kTwentyOne, testing::Ascending(104));
    QVERIFY(w);
    // Label texts are compared to the character: the deck count here has one blank after the
    // colon, while the score keeps two.
    QCOMPARE(w->PanelLabel(1)->text(), QStringLiteral("Twenty One"));
    QCOMPARE(w->PanelLabel(2)->text(), QStringLiteral("Score:  8"));
    QCOMPARE(w->PanelLabel(3)->text(), QStringLiteral("Cards Left in Deck: 75"));
}

void TestFoundationGames::undoAndRedoOneMove_data() {
    // control is the table id to click, and panel is the number of the label the move must change,
    // from before to after.
    QTest::addColumn<int>("game");
    QTest::addColumn<int>("control");
    QTest::addColumn<int>("panel");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    // On the ascending order (Carpet: the reverse one) the card clicked is a two of clubs.
    QTest::newRow("Auld Lang Syne, a card up") << games::kAuldLangSyne << frmAuld::P1(0) << 2 << "Score:  4"
                                               << "Score:  5";
    // Watches the deck count instead of the score: the click deals eight cards, 96 - 8 = 88.
    QTest::newRow("Double Auld Lang Syne, a row dealt")
        << games::kDoubleAuldLangSyne << frmAuld2::pDeck << 3 << "Cards Left in Deck:  96"
        << "Cards Left in Deck:  88";
    QTest::newRow("Carpet, a carpet card up") << games::kCarpet << frmCarpet::P1(0) << 2 << "Score:  4"
                                              << "Score:  5";
    QTest::newRow("Twenty One, a pile's card up") << games::kTwentyOne << frmTwenty::ImgLayout(0) << 2 << "Score:  8"
                                                  << "Score:  9";
}

void TestFoundationGames::undoAndRedoOneMove() {
    QFETCH(int, game);
    QFETCH(int, control);
    QFETCH(int, panel);
    QFETCH(QString, before);
    QFETCH(QString, after);
    // The order must be as long as the deck the game plays with: 52 cards for Auld Lang Syne, 104
    // for the two-deck games.
    const std::vector<int> order = game == games::kCarpet         ? testing::ReverseOrder()
                                   : game == games::kAuldLangSyne ? testing::Ascending(52)
                                                                  : testing::Ascending(104);
    GameWindow* w = fixture_->Open(game, order);
    QVERIFY(w);
    QAction* undo = Item(w, "mnuGameUndo");
    QAction* redo = Item(w, "mnuGameRedo");
    QVERIFY(undo && redo && !undo->isEnabled() && !redo->isEnabled());
    const std::vector<std::string> dealt = testing::SeenOf(w->GetGame()->Table());
    QCOMPARE(w->PanelLabel(panel)->text(), before);

    fixture_->ClickOn(control);
    QCOMPARE(w->PanelLabel(panel)->text(), after);
    const std::vector<std::string> moved = testing::SeenOf(w->GetGame()->Table());
    // Without this check a click that moved no card could still pass the table comparisons after
    // Undo and Redo.
    QVERIFY(moved != dealt);
    QVERIFY(undo->isEnabled());

    // Undo goes through its key and Redo below through its menu item, so both routes to a command
    // are used.
    QTest::keyClick(w, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(w->PanelLabel(panel)->text(), before);
    QVERIFY(testing::SeenOf(w->GetGame()->Table()) == dealt);
    // The single move is taken back, so there is nothing more to undo and exactly one move to
    // redo.
    QVERIFY(!undo->isEnabled() && redo->isEnabled());

    redo->trigger();
    QCOMPARE(w->PanelLabel(panel)->text(), after);
    QVERIFY(testing::SeenOf(w->GetGame()->Table()) == moved);
    QVERIFY(undo->isEnabled() && !redo->isEnabled());
}
