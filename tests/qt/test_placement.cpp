#include "test_placement.h"

#include "QtStartFixture.h"
#include "WindowLookup.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include "CardPictures.h"
#include "GameWindow.h"
#include "TableView.h"
#include "pairs/frmAces.h"
#include "support/Harness.h"

using namespace corvalen;
namespace games = corvalen::testing::games;

namespace {

// Answers the statistics question of Select Game with No when it shows.
void AnswerNo(int tries = 200) {
    QTimer::singleShot(10, [=] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            if (tries > 0) AnswerNo(tries - 1);
            return;
        }
        box->button(QMessageBox::No)->click();
    });
}

QRect Available() { return QGuiApplication::primaryScreen()->availableGeometry(); }

// The window's size for a game's client area, as it first opens.
QSize OwnSize(GameWindow* w) { return w->ClientSize() + QSize(0, w->menuBar()->sizeHint().height()); }

QPoint Centred(const QSize& size) { return Available().center() - QRect(QPoint(), size).center(); }

}  // namespace

TestPlacement::TestPlacement() = default;
TestPlacement::~TestPlacement() = default;

void TestPlacement::init() { fixture_ = std::make_unique<QtStartFixture>(9); }
void TestPlacement::cleanup() { fixture_.reset(); }

void TestPlacement::Switch(int game) {
    fixture_->start.PreviousGameIndex = fixture_->start.GameIndex;
    fixture_->start.GameIndex = static_cast<std::int16_t>(game);
    AnswerNo();
    fixture_->start.SwitchGame();
    QVERIFY(QTest::qWaitForWindowExposed(fixture_->services.CurrentWindow()));
}

// Golf, then the taller Monte Carlo: each at its own size in the centre, and
// nothing stored.
void TestPlacement::ownSizeInTheCentreUntilThePlayerChangesIt() {
    GameWindow* w = fixture_->Open(games::kGolf);
    QVERIFY(w);
    QCOMPARE(w->size(), QSize(759, 523 + w->menuBar()->height()));
    QCOMPARE(w->pos(), Centred(w->size()));
    QCOMPARE(w->Table()->Scale(), 1.0);
    Switch(games::kMonteCarlo);
    w = fixture_->services.CurrentWindow();
    QCOMPARE(w->size(), OwnSize(w));
    QCOMPARE(w->height() - w->menuBar()->height(), 549);  // 8235 twips
    QCOMPARE(w->pos(), Centred(w->size()));
    QCOMPARE(w->Table()->Scale(), 1.0);
    fixture_->start.SavePlacement();
    QCOMPARE(fixture_->store.Read("Defaults", "WindowGeometry", "none"), std::string("none"));
}

// Moved and resized by the player: the next game opens there at that size,
// its table scaled to fit, and the place is saved for the next run.
void TestPlacement::placeChosenIsKeptAcrossSelectGame() {
    GameWindow* w = fixture_->Open(games::kGolf);
    QVERIFY(w);
    w->move(20, 10);
    w->resize(700, 560);
    QTRY_COMPARE(QString::fromStdString(fixture_->store.Read("Defaults", "WindowGeometry", "")),
                 QStringLiteral("20,10,700,560"));
    QCOMPARE(fixture_->store.Read("Defaults", "WindowMaximised", ""), std::string("0"));
    Switch(games::kMonteCarlo);
    w = fixture_->services.CurrentWindow();
    QCOMPARE(w->pos(), QPoint(20, 10));
    QCOMPARE(w->size(), QSize(700, 560));
    // Monte Carlo's 500 table rows in what its height leaves, or 700 across.
    const int rows = w->Table()->height();
    QCOMPARE(w->Table()->Scale(), std::min(700.0 / 759, rows / 500.0));
    // Moved only, a later window keeps its own... size chosen before stays.
    w->move(30, 15);
    QTRY_COMPARE(QString::fromStdString(fixture_->store.Read("Defaults", "WindowGeometry", "")),
                 QStringLiteral("30,15,700,560"));
}

void TestPlacement::storedPlacementOpens_data() {
    QTest::addColumn<QString>("geometry");
    QTest::addColumn<QString>("maximised");
    QTest::addColumn<QRect>("wanted");  // (0, 0, 0, 0): the default, the own size in the centre
    QTest::addColumn<bool>("isMaximised");
    QTest::newRow("place and size") << "40,30,700,500" << "0" << QRect(40, 30, 700, 500) << false;
    QTest::newRow("blanks around numbers") << " 40 , 30 ,700, 500 " << "0" << QRect(40, 30, 700, 500) << false;
    QTest::newRow("place only: own size") << "40,30" << "0" << QRect(40, 30, -1, -1) << false;
    QTest::newRow("maximised") << "40,30,700,500" << "1" << QRect(40, 30, 700, 500) << true;
    QTest::newRow("larger than the screen") << "0,0,5000,4000" << "0" << QRect(0, 0, 5000, 4000) << false;
    QTest::newRow("partly off the screen: pulled in") << "700,300,400,340" << "0" << QRect(700, 300, 400, 340) << false;
    QTest::newRow("off every screen") << "-5000,-5000,700,500" << "0" << QRect() << false;
    QTest::newRow("words") << "forty,thirty" << "yes" << QRect() << false;
    QTest::newRow("three numbers") << "40,30,700" << "0" << QRect() << false;
    QTest::newRow("five numbers") << "40,30,700,500,1" << "0" << QRect() << false;
    QTest::newRow("no size") << "40,30,0,0" << "0" << QRect() << false;
    QTest::newRow("a negative size") << "40,30,-700,500" << "0" << QRect() << false;
    QTest::newRow("beyond reason") << "9999999,30,700,500" << "2" << QRect() << false;
    QTest::newRow("a fraction") << "40.5,30,700,500" << "0" << QRect() << false;
}

// A stored place opens there (the whole frame pulled onto the screen, and no
// larger than it); anything else, or a place on no screen, the default.
void TestPlacement::storedPlacementOpens() {
    QFETCH(QString, geometry);
    QFETCH(QString, maximised);
    QFETCH(QRect, wanted);
    QFETCH(bool, isMaximised);
    fixture_->store.Write("Defaults", "WindowGeometry", geometry.toStdString());
    fixture_->store.Write("Defaults", "WindowMaximised", maximised.toStdString());
    GameWindow* w = fixture_->Open(games::kGolf);
    QVERIFY(w);
    QTRY_COMPARE(w->isMaximized(), isMaximised);
    if (isMaximised) {
        QCOMPARE(w->normalGeometry().size(), wanted.size());
        w->showNormal();
        QTRY_VERIFY(!w->isMaximized());
    }
    const QSize border = w->frameGeometry().size() - w->size();
    if (wanted == QRect()) {
        QCOMPARE(w->size(), OwnSize(w));
        QCOMPARE(w->pos(), Centred(OwnSize(w)));
    } else {
        const QSize size = wanted.width() < 0 ? OwnSize(w) : wanted.size().boundedTo(Available().size() - border);
        QTRY_COMPARE(w->size(), size);
        QVERIFY(Available().contains(w->frameGeometry()));
        // Where it fits, exactly there; else against the screen's edge.
        const QRect asked(wanted.topLeft(), size + border);
        if (Available().contains(asked)) {
            QCOMPARE(w->pos(), wanted.topLeft());
        } else {
            QVERIFY(w->frameGeometry().right() == Available().right() ||
                    w->frameGeometry().bottom() == Available().bottom());
        }
    }
    // Nonsense is not written back until the player moves the window.
    if (wanted == QRect()) {
        fixture_->start.SavePlacement();
        QCOMPARE(QString::fromStdString(fixture_->store.Read("Defaults", "WindowGeometry", "")), geometry);
    }
}

void TestPlacement::maximisedKeptAcrossSelectGame() {
    GameWindow* w = fixture_->Open(games::kGolf);
    QVERIFY(w);
    w->showMaximized();
    QTRY_VERIFY(w->isMaximized());
    QTRY_COMPARE(fixture_->store.Read("Defaults", "WindowMaximised", ""), std::string("1"));
    QVERIFY(w->Table()->Scale() > 1.0);
    Switch(games::kAcesSquare);
    w = fixture_->services.CurrentWindow();
    QTRY_VERIFY(w->isMaximized());
    w->showNormal();
    QTRY_VERIFY(!w->isMaximized());
    QTRY_COMPARE(fixture_->store.Read("Defaults", "WindowMaximised", ""), std::string("0"));
    QCOMPARE(w->size(), OwnSize(w));
}

// F11 fills the screen and kept so across Select Game; Esc drops a pick first,
// then leaves full screen; F11 again comes back too.
void TestPlacement::fullScreenAndEscape() {
    GameWindow* w = fixture_->Open(games::kAcesSquare);
    QVERIFY(w);
    QAction* item = Item(w, "mnuOptionsFullScreen");
    QVERIFY(item && item->isCheckable() && !item->isChecked());
    QCOMPARE(item->shortcut(), QKeySequence(Qt::Key_F11));
    QTest::keyClick(w, Qt::Key_F11);
    QTRY_VERIFY(w->isFullScreen());
    QVERIFY(item->isChecked());
    QTRY_COMPARE(w->Table()->size().width(), QGuiApplication::primaryScreen()->geometry().width());
    Switch(games::kAcesSquare == 0 ? games::kGolf : games::kAcesSquare);
    Switch(games::kAcesSquare);
    w = fixture_->services.CurrentWindow();
    QTRY_VERIFY(w->isFullScreen());
    item = Item(w, "mnuOptionsFullScreen");
    QVERIFY(item->isChecked());
    auto& aces = dynamic_cast<frmAces&>(*w->GetGame());
    int card = 0;
    while (CardRank(aces.S().PositionCard[static_cast<std::size_t>(card)]) == 1) ++card;
    fixture_->ClickOn(aces.P1(card));
    QVERIFY(aces.HasPick());
    QTest::keyClick(w, Qt::Key_Escape);
    QVERIFY(!aces.HasPick());
    QVERIFY(w->isFullScreen());
    QTest::keyClick(w, Qt::Key_Escape);
    QTRY_VERIFY(!w->isFullScreen());
    QVERIFY(!item->isChecked());
    QTest::keyClick(w, Qt::Key_F11);
    QTRY_VERIFY(w->isFullScreen());
    QTest::keyClick(w, Qt::Key_F11);
    QTRY_VERIFY(!w->isFullScreen());
    QCOMPARE(w->size(), OwnSize(w));
    // Full screen is for this run only.
    fixture_->start.SavePlacement();
    QCOMPARE(fixture_->store.Read("Defaults", "WindowGeometry", "none"), std::string("none"));
}

// Full screen left, a maximised window is maximised again, though the window
// manager reported a plain window for a moment on the way in (as some do); and
// the full-screen size is never taken for the player's own.
void TestPlacement::maximisedComesBackFromFullScreen() {
    GameWindow* w = fixture_->Open(games::kGolf);
    QVERIFY(w);
    w->showMaximized();
    QTRY_VERIFY(w->isMaximized());
    QTest::keyClick(w, Qt::Key_F11);
    QTRY_VERIFY(w->isFullScreen());
    w->setWindowState(Qt::WindowNoState);
    w->setWindowState(Qt::WindowFullScreen);
    QTRY_VERIFY(w->isFullScreen());
    QTest::keyClick(w, Qt::Key_F11);
    QTRY_VERIFY(w->isMaximized() && !w->isFullScreen());
    QVERIFY(!Item(w, "mnuOptionsFullScreen")->isChecked());
    QTRY_COMPARE(fixture_->store.Read("Defaults", "WindowMaximised", ""), std::string("1"));
    fixture_->start.SavePlacement();
    QCOMPARE(fixture_->store.Read("Defaults", "WindowGeometry", "none"), std::string());  // not moved
    // A window manager that ends full screen on its own is followed.
    QTest::keyClick(w, Qt::Key_F11);
    QTRY_VERIFY(w->isFullScreen());
    QTest::qWait(500);
    w->setWindowState(Qt::WindowMaximized);
    QTRY_VERIFY(!Item(w, "mnuOptionsFullScreen")->isChecked());
    QVERIFY(!fixture_->start.FullScreen);
}

// The window goes no smaller than the table at half its size; the status
// panels are cut off at the right rather than keeping the window wide.
void TestPlacement::smallestWindowHoldsTheTableAtHalf() {
    for (const int game : {games::kGolf, games::kMonteCarlo, games::kVertical, games::kDoubleOrQuits}) {
        fixture_ = std::make_unique<QtStartFixture>(9);
        GameWindow* w = fixture_->Open(game);
        QVERIFY(w);
        std::vector<int> widths;
        for (int n = 1; n <= w->GetGame()->PanelCount(); ++n) widths.push_back(w->PanelLabel(n)->width());
        w->resize(100, 100);
        QTRY_COMPARE(w->Table()->Scale(), 0.5);
        const QSize table(380, (w->GetGame()->ClientHeight() - 735) / 15 / 2);
        QCOMPARE(w->Table()->width(), table.width());
        QCOMPARE(w->Table()->height(), table.height() + (w->GetGame()->ToolbarDocked() ? 0 : 28));
        QCOMPARE(w->width(), 380);
        // The panels keep their widths, those past the window's edge cut off.
        for (int n = 1; n <= w->GetGame()->PanelCount(); ++n)
            QCOMPARE(w->PanelLabel(n)->width(), widths[static_cast<std::size_t>(n - 1)]);
        if (game == games::kDoubleOrQuits)
            QVERIFY(w->PanelLabel(5)->mapTo(w, QPoint(w->PanelLabel(5)->width(), 0)).x() > w->width());
    }
}

void TestPlacement::tableScalesToTheWindow_data() {
    QTest::addColumn<int>("game");
    QTest::addColumn<QSize>("view");
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("left");  // where the table starts across
    QTest::newRow("Golf, wider") << games::kGolf << QSize(1000, 474) << 1.0 << 120;
    QTest::newRow("Golf, taller") << games::kGolf << QSize(759, 700) << 1.0 << 0;
    QTest::newRow("Golf, both") << games::kGolf << QSize(1500, 711) << 1.5 << (1500 - 1139) / 2;
    QTest::newRow("Aces Square, smaller") << games::kAcesSquare << QSize(600, 300) << 300.0 / 474 << (600 - 480) / 2;
    QTest::newRow("Vertical, larger") << games::kVertical << QSize(1518, 976) << 2.0 << 0;
}

// The scale is the largest at which the table fits between the toolbar and the
// status bar; the table stands in the middle across, at the top; cards are
// drawn anew at that size, crisp; a click on a card at that scale reaches it;
// a game's button and its font grow with the table; Vertical's toolbar keeps
// its size, the table starting below it.
void TestPlacement::tableScalesToTheWindow() {
    QFETCH(int, game);
    QFETCH(QSize, view);
    QFETCH(double, scale);
    QFETCH(int, left);
    GameWindow* w = fixture_->Open(game);
    QVERIFY(w);
    TableView* table = w->Table();
    const QFont buttonFont = w->findChild<QPushButton*>() ? w->findChild<QPushButton*>()->font() : QFont();
    w->resize(w->size() - table->size() + view);
    QTRY_COMPARE(table->size(), view);
    QCOMPARE(table->Scale(), scale);
    const TableTransform& at = table->Transform();
    QCOMPARE(at.left, left);
    const bool docked = w->GetGame()->ToolbarDocked();
    QCOMPARE(at.top, docked ? 0 : 28);
    if (!docked) QCOMPARE(w->ToolBar()->geometry(), QRect(0, 0, 759, 28));
    if (auto* button = w->findChild<QPushButton*>(QStringLiteral("Command1"))) {
        const GameCommand& c = w->GetGame()->GameCommands().front();
        const PixelRect r = at.Rect(c.left, c.top, c.width, c.height);
        QCOMPARE(button->geometry(), QRect(r.x, r.y, r.width, r.height));
        QCOMPARE(button->font().pointSizeF(), buttonFont.pointSizeF() * scale);
    }
    // A card in front, drawn at the new size once the worker has drawn it.
    const CardTable& t = w->GetGame()->Table();
    int front = -1;
    for (const int id : t.ZOrder())
        if (t.Visible(id) && t[id].picture.kind == Picture::Kind::Face) front = id;
    QVERIFY(front >= 0);
    const PixelRect r = t[front].Pixels(at);
    const QImage exact = CardPictures::Render(t[front].picture, 1.0, scale).convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(exact.size(), QSize(r.width, r.height));
    const QRect inside(r.x + 6, r.y + 6, r.width - 12, r.height - 12);
    QTRY_COMPARE(table->grab().toImage().convertToFormat(QImage::Format_ARGB32).copy(inside),
                 exact.copy(inside.translated(-r.x, -r.y)));
    // A real click on it reaches it.
    const Outcome expected = [&] {
        bool changed = false;
        return w->GetGame()->OnCopy(ClickOn(front), changed);
    }();
    const auto before = w->GetGame()->Save();
    fixture_->ClickOn(front, QtStartFixture::Scan::FromCentre);
    QCOMPARE(!w->GetGame()->Save()->Equals(*before), expected != Outcome::None);
}
