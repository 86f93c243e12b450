/*
 * Checks what surrounds a game in its window: menus, shortcuts, toolbar, panels, the Consolidate
 * button, dialogs, and the ways a window closes. init builds the fixture and keeps pointers into
 * it; Open then writes the wanted game into the store and calls Main, so a test starts a game by
 * the program's own start path. A modal dialog blocks the call that opens it, so the tests queue a
 * timer first, and its callback reads and closes the dialog from inside the dialog's own event
 * loop. Results are checked after the blocking call has returned.
 */
#include "test_frame.h"

#include "QtStartFixture.h"
#include "WindowLookup.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <map>

#include "FileStore.h"
#include "GameWindow.h"
#include "pairs/frmAces.h"
#include "QtServices.h"
#include "sequence/frmGolf.h"
#include "Start.h"
#include "support/Harness.h"
#include "TableView.h"

using namespace corvalen;
namespace games = corvalen::testing::games;

namespace {

// Answers the next modal message box with the given button.
void AnswerNextMessageBox(QMessageBox::StandardButton button, QString* seenText = nullptr,
                          QString* seenTitle = nullptr, int tries = 200) {
    // The function returns before the timer fires, so the lambda copies its arguments. The strings
    // behind seenText and seenTitle must therefore live until the box is answered or the tries run
    // out.
    QTimer::singleShot(10, [=] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            // Each try waits 10 ms, so the default of 200 gives up after about two seconds,
            // without a failure of its own; the caller notices by its strings staying empty.
            if (tries > 0) AnswerNextMessageBox(button, seenText, seenTitle, tries - 1);  // not open yet
            return;
        }
        // The texts are read before the click, because the click closes the box.
        if (seenText) *seenText = box->text();
        if (seenTitle) *seenTitle = box->windowTitle();
        // The box must offer this button: QMessageBox::button returns null for one it does not
        // have.
        box->button(button)->click();
    });
}

}  // namespace

TestFrame::TestFrame() = default;
TestFrame::~TestFrame() = default;

void TestFrame::init() {
    fixture_ = std::make_unique<QtStartFixture>(3);
    // These pointers lead into fixture_, so they are valid only from here until cleanup resets it.
    store_ = &fixture_->store;
    services_ = &fixture_->services;
    start_ = &fixture_->start;
}

void TestFrame::cleanup() {
    fixture_.reset();
    store_ = nullptr;
    services_ = nullptr;
    start_ = nullptr;
}

// The game number must be in the store before Main runs, since it is not passed in any other way.
// The result is null when Main fails, when there is no current window, or when the window is not
// exposed in time, so each caller checks it before use.
GameWindow* TestFrame::Open(int gameIndex) {
    store_->Write("Defaults", "Game", std::to_string(gameIndex));
    if (!start_->Main()) return nullptr;
    GameWindow* w = services_->CurrentWindow();
    // Clicks and measurements need a window that is really on screen, and showing it is
    // asynchronous.
    if (w && !QTest::qWaitForWindowExposed(w)) return nullptr;
    return w;
}

void TestFrame::menusHaveEveryCaptionAndAccessKey() {
    GameWindow* w = Open(games::kGolf);
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral("Corvalen"));
    const QList<QAction*> menus = w->menuBar()->actions();
    QCOMPARE(menus.size(), 4);
    const QStringList titles{"&File", "&Game", "&Options", "&Help"};
    // The lists follow the order of titles and are compared whole, so an item added, moved or
    // reworded fails. The letter after an ampersand is the access key: "E&xit" answers to x.
    const QList<QStringList> items{
        {"&Select Game", "-", "E&xit"},
        {"&Deal", "&Redeal", "Deal &Number...", "&Undo", "Red&o", "&Hint", "-", "&Stats"},
        {"&Background", "&Deck Back", "-", "&Music On/Off", "&Select Music", "-", "Dra&g Cards", "&Animations",
         "&Full Screen", "-", "Show &Whether Winnable", "Deal Winnable Deals &Only", "&Keep Deal on Exit"},
        {"&Contents", "&Game Rules", "-", "&About Corvalen", "About the &Music", "-", "&Tamberlyn on the web"},
    };
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(menus[i]->text(), titles[i]);
        QCOMPARE(Captions(menus[i]->menu()), items[i]);
        // Only these items have shortcut keys.
        const std::map<QString, QString> keys{{"mnuFileExit", "Ctrl+Q"},         {"mnuGameDeal", "F2"},
                                              {"mnuGameRedeal", "Ctrl+R"},        {"mnuGameUndo", "Ctrl+Z"},
                                              {"mnuGameHint", "H"},
                                              {"mnuGameRedo", "Ctrl+Shift+Z"},    {"mnuOptionsFullScreen", "F11"},
                                              {"mnuHelpRules", "F1"}};
        for (QAction* a : menus[i]->menu()->actions()) {
            // Items are looked up by object name, and one missing from the map must have no
            // shortcut at all. A new shortcut therefore fails here until it is added to the map.
            const auto key = keys.find(a->objectName());
            QCOMPARE(a->shortcut(), key == keys.end() ? QKeySequence() : QKeySequence(key->second));
        }
    }
    auto* undo = w->findChild<QAction*>(QStringLiteral("mnuGameUndo"));
    auto* redo = w->findChild<QAction*>(QStringLiteral("mnuGameRedo"));
    QVERIFY(undo && redo);
    QCOMPARE(undo->shortcuts(), QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Z"))});
    // shortcut() in the loop above returns only the first key of an action, so Redo's second key,
    // Ctrl+Y, is checked here. The order matters: Ctrl+Shift+Z has to stay first.
    QCOMPARE(redo->shortcuts(),
             (QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Shift+Z")), QKeySequence(QStringLiteral("Ctrl+Y"))}));
    // No move has been made yet, so there is nothing to take back or play again.
    QVERIFY(!undo->isEnabled() && !redo->isEnabled());
    auto* music = w->findChild<QAction*>(QStringLiteral("mnuOptionsMusic"));
    QVERIFY(music && music->isCheckable());
    QVERIFY(!music->isChecked());
}

void TestFrame::toolbarButtonsKeysTooltipsAndPictures() {
    GameWindow* w = Open(games::kGolf);
    QVERIFY(w);
    QToolBar* bar = w->ToolBar();
    const QList<QAction*> actions = bar->actions();
    QCOMPARE(actions.size(), 5);
    const QStringList keys{"select", "deal", "stats", "music", "help"};
    const QStringList tips{"Select Game", "Deal", "Stats", "Music", "Help"};
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(actions[i]->objectName(), keys[i]);
        QCOMPARE(actions[i]->toolTip(), tips[i]);
        QVERIFY(!actions[i]->icon().isNull());
    }
    QCOMPARE(bar->height(), 28);  // 420 twips
    // The "deal" button deals anew: the first tableau card changes.
    auto& golf = *static_cast<frmGolf*>(start_->CurrentGame());
    // The deck is used from index 1, so the 52 cards are the half-open range from 1 to 53.
    const std::vector<int> before(start_->deal.DealtDeck.begin() + 1, start_->deal.DealtDeck.begin() + 53);
    actions[1]->trigger();
    // The whole order is compared, because one card alone could come up the same again by chance.
    QVERIFY(std::vector<int>(start_->deal.DealtDeck.begin() + 1, start_->deal.DealtDeck.begin() + 53) != before);
    QCOMPARE(golf.Table().GetPicture(golf.P1(0)), iCard(start_->deal.DealtDeck[1]));
    // Read through a second FileStore on the same path, not through store_. Two deals have been
    // made by now, but only one game is counted.
    QCOMPARE(QString::fromStdString(FileStore(store_->Path()).Read("Golf", "Total Games", "")), QStringLiteral("1"));
}

void TestFrame::panelsAfterADeal() {
    GameWindow* w = Open(games::kGolf);
    QVERIFY(w);
    QCOMPARE(w->PanelLabel(1)->text(), QStringLiteral("Golf"));
    QCOMPARE(w->PanelLabel(2)->text(), QStringLiteral("Score:  1"));
    QCOMPARE(w->PanelLabel(3)->text(), QStringLiteral("Cards Left in Deck:  16"));
    auto& golf = *static_cast<frmGolf*>(start_->CurrentGame());
    // One click on the deck takes one card, 16 - 1 = 15, and here also raises the score from 1 to
    // 2.
    golf.Click(golf.pDeck);
    QCOMPARE(w->PanelLabel(2)->text(), QStringLiteral("Score:  2"));
    QCOMPARE(w->PanelLabel(3)->text(), QStringLiteral("Cards Left in Deck:  15"));
    QVERIFY(w->PanelLabel(3)->width() >= 96);
}

void TestFrame::acesSquareAddsConsolidate() {
    GameWindow* w = Open(games::kAcesSquare);
    QVERIFY(w);
    QCOMPARE(w->PanelLabel(3)->text(), QStringLiteral("Cards Left in Deck: 36"));
    QMenu* game = w->menuBar()->actions()[1]->menu();
    QCOMPARE(Captions(game), (QStringList{"&Deal", "&Redeal", "Deal &Number...", "&Undo", "Red&o", "&Hint", "-", "&Stats", "-", "&Consolidate"}));
    auto* item = w->findChild<QAction*>(QStringLiteral("mnuGameGroup"));
    // Right after the deal the command is off, and the menu item and the button below must agree
    // on that.
    QVERIFY(item && !item->isEnabled());
    // Searched by type without a name, so this relies on Consolidate being the first push button
    // found in the window.
    auto* button = w->findChild<QPushButton*>();
    QVERIFY(button);
    QCOMPARE(button->text(), QStringLiteral("Consolidate"));
    QVERIFY(!button->isEnabled());
    // At (1920, 840) twips in the client area, 81 x 25 pixels.
    const QPoint client = button->mapTo(w, QPoint(0, 0)) - QPoint(0, w->menuBar()->height());
    // At 15 twips to the pixel, 1920 / 15 = 128 and 840 / 15 = 56, counted from below the menu
    // bar.
    QCOMPARE(client, QPoint(128, 56));
    QCOMPARE(button->size(), QSize(81, 25));
}

void TestFrame::clickingACardThroughTheWindow() {
    GameWindow* w = Open(games::kAcesSquare);
    QVERIFY(w);
    auto& aces = *static_cast<frmAces*>(start_->CurrentGame());
    // The first card that is no ace, clicked in the middle of its picture.
    int i = 0;
    while (CardRank(aces.S().PositionCard[i]) == 1) ++i;
    const PixelRect r = aces.Table()[aces.P1(i)].Pixels();
    TableView* view = w->Table();
    // Pixels() gives table coordinates, while the view draws the table moved up by OriginY, so
    // that is taken off. With y 60, height 96 and an origin of 28, for instance, the click lands
    // at 60 + 48 - 28 = 80.
    const QPoint at(r.x + r.width / 2, r.y + r.height / 2 - view->OriginY());
    QTest::mouseClick(view, Qt::LeftButton, {}, at);
    // A picked card is drawn with its iGCard picture. The second click on the same card drops the
    // pick, which brings the iCard picture back.
    QCOMPARE(aces.Table().GetPicture(aces.P1(i)), iGCard(aces.S().PositionCard[i]));
    QVERIFY(start_->deal.PickActive);
    QTest::mouseClick(view, Qt::LeftButton, {}, at);
    QCOMPARE(aces.Table().GetPicture(aces.P1(i)), iCard(aces.S().PositionCard[i]));
    // A press on the card released off it is no click.
    QTest::mousePress(view, Qt::LeftButton, {}, at);
    // Only x changes between press and release, to the left edge of the view, so the release falls
    // beside the card and must leave no pick.
    QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(2, at.y()));
    QVERIFY(!start_->deal.PickActive);
}

void TestFrame::dialogItemsOpenAndCloseWithoutHarm() {
    GameWindow* w = Open(games::kGolf);
    QVERIFY(w);
    // Every item that opens a dialog, each closed again by the player.
    for (const char* name : {"mnuFileSelect", "mnuGameStats", "mnuOptionsBack", "mnuOptionsDeck", "mnuOptionsSelect",
                             "mnuHelpAbout", "mnuHelpMusic"}) {
        QAction* a = Item(w, name);
        QVERIFY2(a, name);
        bool closed = false;
        // The timer has to be set before trigger, which returns only when the dialog has closed.
        // By then closed has been set, so it can be checked straight after.
        QTimer::singleShot(100, [&closed] {
            if (QWidget* dialog = QApplication::activeModalWidget()) {
                dialog->close();
                closed = true;
            }
        });
        a->trigger();
        QVERIFY2(closed, name);
    }
    // These two are only required to be present and to return from trigger; no dialog is awaited.
    for (const char* name : {"mnuHelpContents", "mnuHelpRules"}) {
        QAction* a = Item(w, name);
        QVERIFY2(a, name);
        a->trigger();
    }
    // The offscreen platform opens no web page: the address is shown instead,
    // in a box whose text can be selected and copied.
    bool selectable = false;
    QString text;
    QTimer::singleShot(100, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            text = box->text();
            selectable = box->textInteractionFlags().testFlag(Qt::TextSelectableByMouse);
            box->button(QMessageBox::Ok)->click();
        }
    });
    Item(w, "mnuHelpWeb")->trigger();
    // Only the end of the text is fixed, so the wording before the address may change.
    QVERIFY2(text.endsWith(QStringLiteral("https://www.tamberlyn.com/")), qPrintable(text));
    QVERIFY(selectable);
    // After all the dialogs the same window must still be current, with the same game and the
    // music still off.
    QCOMPARE(services_->CurrentWindow(), w);
    QCOMPARE(w->PanelLabel(1)->text(), QStringLiteral("Golf"));
    QVERIFY(!w->findChild<QAction*>(QStringLiteral("mnuOptionsMusic"))->isChecked());
}

void TestFrame::fileExitAsksAndSaves() {
    GameWindow* w = Open(games::kBlackHole);
    QVERIFY(w);
    // Set directly, so that the points saved on exit are a known number.
    start_->deal.Score = 11;
    QString text, title;
    // Queued before the exit command, which waits inside the question until it is answered.
    AnswerNextMessageBox(QMessageBox::Yes, &text, &title);
    w->findChild<QAction*>(QStringLiteral("mnuFileExit"))->trigger();
    QCOMPARE(text, QStringLiteral("Do you want to update your stats for this game?"));
    QCOMPARE(title, QStringLiteral("Corvalen"));
    QVERIFY(start_->Ended());
    QVERIFY(!w->isVisible());
    // Answering Yes must have saved one game and its 11 points. The game number was already
    // written by Open, so its check shows that exit leaves it in place.
    FileStore ini(store_->Path());
    QCOMPARE(QString::fromStdString(ini.Read("Defaults", "Game", "")), QStringLiteral("2"));
    QCOMPARE(QString::fromStdString(ini.Read("Black Hole", "Total Games", "")), QStringLiteral("1"));
    QCOMPARE(QString::fromStdString(ini.Read("Black Hole", "Total Points", "")), QStringLiteral("11"));
}

void TestFrame::closeByTheProgramDoesNotExit() {
    GameWindow* w = Open(games::kGolf);
    QVERIFY(w);
    QString asked;
    // With 20 retries the polling ends after about 21 x 10 = 210 ms, inside the 300 ms wait below,
    // so nothing writes to asked once the test has returned.
    AnswerNextMessageBox(QMessageBox::No, &asked, nullptr, 20);
    w->close();  // not the player's close request
    QTest::qWait(300);
    QVERIFY(!start_->Ended());
    // Still empty means that no question box appeared during the wait.
    QVERIFY(asked.isEmpty());
}

void TestFrame::winDialogLayoutAndCentring() {
    GameWindow* w = Open(games::kBlackHole);
    QVERIFY(w);
    QString title, label1, label2;
    bool bold = false;
    QRect geometry, screen;
    QSize ace, dialogSize;
    // The callback copies everything into locals and checks nothing itself: a failed check inside
    // it would leave only the lambda, before the click on OK, and the dialog would stay open.
    QTimer::singleShot(50, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog) return;
        title = dialog->windowTitle();
        auto* l1 = dialog->findChild<QLabel*>(QStringLiteral("Label1"));
        auto* l2 = dialog->findChild<QLabel*>(QStringLiteral("Label2"));
        if (l1 && l2) {
            label1 = l1->text();
            label2 = l2->text();
            // Despite its name, bold also requires the first label to be centred.
            bold = l1->font().bold() && l2->font().bold() && (l1->alignment() & Qt::AlignHCenter);
        }
        // The size is taken in device-independent pixels, so 53 x 74 holds on a scaled screen too.
        // If the picture is missing, ace keeps its invalid default and the comparison fails.
        if (auto* picture = dialog->findChild<QLabel*>(QStringLiteral("Picture1")))
            ace = picture->pixmap().deviceIndependentSize().toSize();
        // Centring is judged on the outer frame, while the expected 276 x 126 is the size without
        // the frame.
        geometry = dialog->frameGeometry();
        dialogSize = dialog->size();
        screen = dialog->screen()->geometry();
        dialog->findChild<QPushButton*>(QStringLiteral("OKButton"))->click();
    });
    start_->AnnounceWin();  // returns when OK closes the dialog
    QVERIFY(start_->deal.GameWon);
    QCOMPARE(title, QStringLiteral("Black Hole"));
    QCOMPARE(label1, QStringLiteral("Congratulations!"));
    QCOMPARE(label2, QStringLiteral("You have won the game."));
    QVERIFY(bold);
    QCOMPARE(ace, QSize(53, 74));
    QCOMPARE(dialogSize, QSize(276, 126));
    // One pixel of slack, because QRect::center rounds to whole pixels: a width of 276 starting at
    // 0 has its centre at 275 / 2 = 137.
    QVERIFY(qAbs(geometry.center().x() - screen.center().x()) <= 1);
    QVERIFY(qAbs(geometry.center().y() - screen.center().y()) <= 1);
}
