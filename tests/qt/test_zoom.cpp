#include "test_zoom.h"

#include "QtStartFixture.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QImage>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPixmap>
#include <QPushButton>
#include <QRegion>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <vector>

#include "Explode.h"
#include "FadeForm.h"
#include "FileStore.h"
#include "GameWindow.h"
#include "QtServices.h"
#include "sequence/frmBlack.h"
#include "sequence/frmGolf.h"
#include "Start.h"
#include "TableView.h"
#include "WinDialog.h"
#include "ZoomEffect.h"

using namespace corvalen;

namespace {

QRgb FromBgr(std::int32_t c) { return qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// A column of the view at row v with no card and no child widget over it.
int FreeColumn(GameWindow* w, int v) {
    TableView* view = w->Table();
    for (int x = view->width() - 1; x >= 0; --x)
        if (w->GetGame()->Table().HitTest(x, v + view->OriginY()) < 0 && !view->childAt(x, v)) return x;
    return -1;
}

// The view's background at rows v (of the view), as shown.
std::vector<QRgb> Background(GameWindow* w, const std::vector<int>& rows) {
    const QImage image = w->Table()->grab().toImage();
    std::vector<QRgb> out;
    for (const int v : rows) {
        const int x = FreeColumn(w, v);
        out.push_back(x < 0 ? 0xFF000000u : image.pixel(x, v) & 0xFFFFFFu);  // no free column: never a colour
    }
    return out;
}

// What the gradient puts at view rows v: the gradient spans the client area
// below the menu bar, and the view starts OriginY() rows down it.
std::vector<QRgb> Expected(GameWindow* w, std::int32_t color, const std::vector<int>& rows) {
    const int clientHeight = w->height() - w->menuBar()->height();
    const std::vector<std::int32_t> gradient = GradientColors(color, 0, static_cast<float>(clientHeight));
    std::vector<QRgb> out;
    for (const int v : rows)
        out.push_back(FromBgr(gradient.at(static_cast<std::size_t>(v + w->Table()->OriginY()))) & 0xFFFFFFu);
    return out;
}

std::vector<int> SampleRows(GameWindow* w) {
    const int h = w->Table()->height();
    return {0, 1, 2, h / 3, h / 2, h - 2, h - 1};
}

// Records the regions the watched widget paints.
class PaintRecorder final : public QObject {
public:
    QRegion painted;
    int paints = 0;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint) {
            painted += static_cast<QPaintEvent*>(e)->region();
            ++paints;
        }
        return QObject::eventFilter(o, e);
    }
};

QWidget* ZoomWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("frmExplode")) return w;
    return nullptr;
}

}  // namespace

TestZoom::TestZoom() = default;
TestZoom::~TestZoom() = default;

void TestZoom::init() {
    fixture_ = std::make_unique<QtStartFixture>(5);
    store_ = &fixture_->store;
    services_ = &fixture_->services;
    start_ = &fixture_->start;
}

void TestZoom::cleanup() {
    fixture_.reset();
    store_ = nullptr;
    services_ = nullptr;
    start_ = nullptr;
}

GameWindow* TestZoom::Open(int gameIndex, const char* backColor, const char* fade) {
    store_->Write("Defaults", "Game", std::to_string(gameIndex));
    if (backColor) store_->Write("Defaults", "BackColor", backColor);
    if (fade) store_->Write("Defaults", "Fade", fade);
    if (!start_->Main()) return nullptr;
    GameWindow* w = services_->CurrentWindow();
    if (w && !QTest::qWaitForWindowExposed(w)) return nullptr;
    return w;
}

void TestZoom::gradientRowsUnderToolbarAndStatusBar() {
    GameWindow* w = Open(11);  // the default colour, gradient on
    QVERIFY(w);
    TableView* view = w->Table();
    QVERIFY(view->HasGradient());
    QCOMPARE(view->OriginY(), 28);
    QCOMPARE(w->height() - w->menuBar()->height(), 523);  // 7845 twips
    // The view's top row is the gradient's row 28, just under the toolbar;
    // its bottom row lies 21 status-bar rows above the gradient's black end.
    const int last = view->height() - 1;
    QCOMPARE(last + 28, 523 - 21 - 1);
    const std::vector<QRgb> shown = Background(w, {0, last});
    QCOMPARE(shown[0], qRgb(0x00, 0x3D, 0x79) & 0xFFFFFFu);
    QCOMPARE(shown[1], qRgb(0x00, 0x03, 0x05) & 0xFFFFFFu);  // row 501 of 523
    QCOMPARE(Background(w, SampleRows(w)), Expected(w, start_->BackColor, SampleRows(w)));
}

void TestZoom::gradientRefitsAfterResize() {
    GameWindow* w = Open(11, "255");  // pure red
    QVERIFY(w);
    const std::vector<QRgb> before = Background(w, SampleRows(w));
    const int height = w->Table()->height();
    for (const QSize size : {QSize(w->width() + 150, w->height() + 240), QSize(w->width() - 200, w->height() - 200)}) {
        w->resize(size);
        QTRY_COMPARE(w->size(), size);
        QVERIFY(w->Table()->height() != height);
        QCOMPARE(Background(w, SampleRows(w)), Expected(w, 255, SampleRows(w)));
        // Fitted anew: the same view rows show other shades.
        QVERIFY(Background(w, SampleRows(w)) != before);
    }
}

void TestZoom::plainColourWithFadeOffAndBackgroundCommand() {
    GameWindow* w = Open(11, "3368601", "0");  // 0x336699: red 0x99, green 0x66, blue 0x33
    QVERIFY(w);
    TableView* view = w->Table();
    QVERIFY(!view->HasGradient());
    const std::vector<QRgb> plain(SampleRows(w).size(), qRgb(0x99, 0x66, 0x33) & 0xFFFFFFu);
    QCOMPARE(Background(w, SampleRows(w)), plain);
    w->resize(w->width(), w->height() + 100);  // a resize keeps the plain colour
    QTRY_VERIFY(w->Table()->height() > 0 && w->height() - w->menuBar()->height() == 623);
    QCOMPARE(Background(w, SampleRows(w)).back(), plain.back());

    // The Background command sets the window's colour after its dialog.
    start_->FadeBackground = 1;
    start_->BackColor = 0x0000C0;
    start_->CurrentGame()->SetWindowBackColor(start_->BackColor);
    QVERIFY(view->HasGradient());
    QCOMPARE(Background(w, SampleRows(w)), Expected(w, 0x0000C0, SampleRows(w)));

    start_->FadeBackground = 0;
    start_->CurrentGame()->SetWindowBackColor(start_->BackColor);
    QVERIFY(!view->HasGradient());
    QCOMPARE(Background(w, SampleRows(w)), std::vector<QRgb>(SampleRows(w).size(), qRgb(0xC0, 0, 0) & 0xFFFFFFu));
}

void TestZoom::cardChangeRepaintsOnlyTheCard() {
    GameWindow* w = Open(11);
    QVERIFY(w);
    TableView* view = w->Table();
    PaintRecorder recorder;
    view->installEventFilter(&recorder);
    QTest::qWait(50);
    recorder.painted = QRegion();
    recorder.paints = 0;

    auto& golf = *static_cast<frmGolf*>(start_->CurrentGame());
    const int id = golf.P1(3);
    const Picture other = golf.Table().GetPicture(id) == iCard(1) ? iCard(2) : iCard(1);
    golf.Table().SetPicture(id, other);
    QTRY_VERIFY(recorder.paints > 0);
    QTest::qWait(50);
    const PixelRect card = golf.Table()[id].Pixels();
    QCOMPARE(recorder.painted, QRegion(card.x, card.y - view->OriginY(), card.width, card.height));
    view->removeEventFilter(&recorder);
}

void TestZoom::zoomFramesGrowToCoverTheRectangle() {
    const QRect target(100, 80, 276, 126);
    const ZoomRect r{100, 80, 376, 206};
    ZoomEffect zoom(target);
    QVERIFY(zoom.windowFlags() & Qt::FramelessWindowHint);
    bool timerFired = false;
    QTimer::singleShot(1, [&] { timerFired = true; });  // a timer (0 would post a call)
    std::vector<int> steps;
    bool sameGeometry = true, maskIsTheRectangle = true, timerWaited = true;
    zoom.Play(2000, [&] {
        steps.push_back(zoom.Step());
        sameGeometry = sameGeometry && zoom.geometry() == target;
        const ZoomRect e = ZoomRectangle(r, zoom.Step(), 2000);
        const QRect expected(e.left, e.top, e.right - e.left, e.bottom - e.top);
        maskIsTheRectangle = maskIsTheRectangle && zoom.Shown() == expected &&
                             (expected.isEmpty() || zoom.mask() == QRegion(expected.translated(-target.topLeft())));
        timerWaited = timerWaited && !timerFired;
    });
    QVERIFY(sameGeometry);
    QVERIFY(maskIsTheRectangle);
    QVERIFY(timerWaited);  // nothing else runs while the rectangles are drawn
    // A few frames, each showing a larger rectangle, the last covering all.
    QVERIFY(steps.size() >= 2);
    QVERIFY(steps.size() <= static_cast<std::size_t>(ZoomEffect::kDurationMs / ZoomEffect::kFrameMs + 2));
    for (std::size_t i = 1; i < steps.size(); ++i) QVERIFY(steps[i] > steps[i - 1]);
    QCOMPARE(steps.back(), 2000);
    QVERIFY(zoom.isVisible());
    QCOMPARE(zoom.Shown(), target);

    const QImage picture = zoom.grab().toImage();
    // A one-pixel black outline around white.
    for (const QPoint p : {QPoint(0, 0), QPoint(275, 0), QPoint(0, 125), QPoint(275, 125), QPoint(138, 0)})
        QCOMPARE(picture.pixel(p) & 0xFFFFFFu, 0u);
    for (const QPoint p : {QPoint(1, 1), QPoint(274, 124), QPoint(138, 63)})
        QCOMPARE(picture.pixel(p) & 0xFFFFFFu, 0xFFFFFFu);
    QTRY_VERIFY(timerFired);
}

void TestZoom::zoomWindowGoesAwayWhenTheNextWindowPaints() {
    const QRect target(200, 150, 276, 126);
    {
        QDialog next;
        next.setGeometry(target);
        auto* zoom = new ZoomEffect(target);
        zoom->setAttribute(Qt::WA_DeleteOnClose);
        zoom->Play(2000);
        zoom->CloseWhenPainted(next, 60000);  // only the paint can close it in time
        QTest::qWait(100);
        QCOMPARE(ZoomWindow(), zoom);  // the last picture waits for the next window
        QVERIFY(zoom->isVisible());
        QCOMPARE(zoom->geometry(), target);
        next.show();
        QTRY_VERIFY(!ZoomWindow());
    }
    {
        QDialog never;  // not shown: the picture still goes after a short while
        ZoomRectangles(never, target, 2000);
        QVERIFY(ZoomWindow());
        QTRY_VERIFY_WITH_TIMEOUT(!ZoomWindow(), 2000);
    }
}

namespace {

// Notes the order in which the zoom window and the win dialog show, and the
// zoom window's place.
class ShowRecorder final : public QObject {
public:
    QStringList order;
    QRect zoom;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show && o->isWidgetType()) {
            auto* w = static_cast<QWidget*>(o);
            if (w->objectName() == QLatin1String("frmExplode") || w->objectName() == QLatin1String("frmWin"))
                order << w->objectName();
            if (w->objectName() == QLatin1String("frmExplode")) zoom = w->geometry();
        }
        return QObject::eventFilter(o, e);
    }
};

// Closes the win dialog once it is open, noting where it stands.
void CloseWinDialogWhenOpen(QRect* place, int tries = 200) {
    QTimer::singleShot(10, [=] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog || dialog->objectName() != QLatin1String("frmWin")) {
            if (tries > 0) CloseWinDialogWhenOpen(place, tries - 1);
            return;
        }
        *place = dialog->frameGeometry();
        dialog->close();
    });
}

}  // namespace

void TestZoom::winDialogOpensOverTheZoom() {
    GameWindow* w = Open(2);
    QVERIFY(w);
    ShowRecorder recorder;
    qApp->installEventFilter(&recorder);
    QRect dialog;
    CloseWinDialogWhenOpen(&dialog);
    start_->AnnounceWin();  // returns when the dialog closes
    qApp->removeEventFilter(&recorder);
    QVERIFY(!dialog.isEmpty());
    QCOMPARE(recorder.order, (QStringList{"frmExplode", "frmWin"}));
    QCOMPARE(recorder.zoom, dialog);  // the zoom played where the dialog stood
    QCOMPARE(dialog.center(), w->screen()->geometry().center());
    QTRY_VERIFY(!ZoomWindow());
}

namespace {

// What reaches the win dialog's OK button while it opens.
enum class Stray { Click, Return, Space, Escape };

void Send(Stray stray, QPushButton* ok) {
    switch (stray) {
        case Stray::Click:
            QTest::mouseClick(ok, Qt::LeftButton);
            break;
        case Stray::Return:
            QTest::keyClick(ok, Qt::Key_Return);
            break;
        case Stray::Space:
            QTest::keyClick(ok, Qt::Key_Space);
            break;
        case Stray::Escape:
            QTest::keyClick(ok, Qt::Key_Escape);
            break;
    }
}

// Watches for win dialogs: counts those shown, and when one has painted for
// the first time sends the stray input to its OK button at once.
class StraySender final : public QObject {
public:
    explicit StraySender(Stray s) : stray(s) {}
    Stray stray;
    int shown = 0;
    qint64 strayAfterPaintMs = -1;
    QPointer<QWidget> dialog;
    QElapsedTimer sincePaint;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (!o->isWidgetType() || o->objectName() != QLatin1String("frmWin")) return QObject::eventFilter(o, e);
        if (e->type() == QEvent::Show) {
            ++shown;
            dialog = static_cast<QWidget*>(o);
        } else if (e->type() == QEvent::Paint && strayAfterPaintMs < 0 && !sincePaint.isValid()) {
            sincePaint.start();
            // Once the paint is done: the player's eye has had no time yet.
            QTimer::singleShot(0, this, [this] {
                if (!dialog) return;
                strayAfterPaintMs = sincePaint.elapsed();
                Send(stray, dialog->findChild<QPushButton*>(QStringLiteral("OKButton")));
            });
        }
        return QObject::eventFilter(o, e);
    }
};

}  // namespace

void TestZoom::strayInputAsTheWinDialogOpensLeavesItOpen_data() {
    QTest::addColumn<int>("stray");
    QTest::newRow("click") << static_cast<int>(Stray::Click);
    QTest::newRow("Return") << static_cast<int>(Stray::Return);
    QTest::newRow("Space") << static_cast<int>(Stray::Space);
    QTest::newRow("Escape") << static_cast<int>(Stray::Escape);
}

// A click aimed at the table, or a key, that lands on the win dialog as it
// appears must not close it before the player has seen it; OK closes it once
// it has been up a moment. The dialog shows once and the win is counted.
void TestZoom::strayInputAsTheWinDialogOpensLeavesItOpen() {
    QFETCH(int, stray);
    // The hole starts with the ace of clubs; the n-th card played, the n + 2nd
    // card of the pack, is the top card of fan n mod 17 at that moment.
    std::vector<int> order(52);
    std::vector<int> plays;
    order[51] = 1;
    for (int n = 0; n < 51; ++n) {
        const int k = 3 * (n % 17) + 2 - n / 17;
        order[static_cast<std::size_t>(k)] = n + 2;
        plays.push_back(k);
    }
    GameWindow* w = fixture_->Open(2, order);
    QVERIFY(w);
    auto& black = dynamic_cast<frmBlack&>(*w->GetGame());
    for (std::size_t n = 0; n + 1 < plays.size(); ++n) fixture_->ClickOn(black.P1(plays[n]));
    QCOMPARE(start_->deal.Score, std::int16_t(51));

    StraySender sender(static_cast<Stray>(stray));
    qApp->installEventFilter(&sender);
    QObject scope;  // ends the timers below with the test
    bool openAfterStray = false, okClicked = false;
    // Well after the stray input, as a player who has read it: OK.
    std::function<void()> closeLater = [&] {
        if (!sender.dialog || sender.strayAfterPaintMs < 0) {
            QTimer::singleShot(10, &scope, closeLater);
            return;
        }
        QTimer::singleShot(WinDialog::kSettleMs + 100, &scope, [&] {
            if (!sender.dialog) return;
            openAfterStray = sender.dialog->isVisible();
            okClicked = true;
            QTest::mouseClick(sender.dialog->findChild<QPushButton*>(QStringLiteral("OKButton")), Qt::LeftButton);
        });
    };
    QTimer::singleShot(10, &scope, closeLater);
    bool stuck = false;  // OK did not close it: closed here so that the test ends
    QTimer::singleShot(5000, &scope, [&] {
        if (!sender.dialog || !sender.dialog->isVisible()) return;
        stuck = true;
        sender.dialog->close();
    });
    fixture_->ClickOn(black.P1(plays.back()));  // the 52nd card: returns when the dialog closes
    qApp->removeEventFilter(&sender);

    QVERIFY(sender.strayAfterPaintMs >= 0);
    QVERIFY2(sender.strayAfterPaintMs < WinDialog::kSettleMs, "the stray input came too late to test anything");
    QVERIFY(openAfterStray);
    QVERIFY(okClicked && !stuck);  // the late OK closed it
    QCOMPARE(sender.shown, 1);
    QVERIFY(start_->deal.GameWon);
    const std::int32_t wins = start_->TotalWins;
    start_->RunCommand(Command::GameDeal);
    QCOMPARE(start_->TotalWins, wins + 1);
}
