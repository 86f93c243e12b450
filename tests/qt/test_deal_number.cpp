/*
 * Tests the Deal Number dialog, the option that keeps a deal, and the panel that shows the deal's
 * number. The dialog tests use the Harness made in init, whose onDialog hook opens the real dialog
 * over gameWindow_; the others open real game windows through a QtStartFixture of their own. The
 * dialog blocks its caller, so a test first arms WhenOpen and then gives the command. The timer
 * fires inside the dialog's event loop, runs the check and closes the dialog, and the ran flag
 * shows afterwards that it was found.
 */
#include "test_deal_number.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QStatusBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "Catalogue.h"
#include "Dialogs.h"
#include "ExtraPanelLabel.h"
#include "KeptDeal.h"
#include "KeptDealFile.h"
#include "QtStartFixture.h"
#include "sequence/frmGolf.h"
#include "support/Harness.h"

using namespace corvalen;
using corvalen::testing::Harness;

namespace {

int generation = 0;  // bumped by every test, so that a wait left over from a failed one stops

// Runs check on the Deal Number dialog once it shows, then rejects it if the
// check left it open, so that a failed check cannot leave exec() waiting.
void WhenOpen(const std::function<void(QDialog*)>& check, bool* ran, int tries = 200) {
    // check and ran refer to locals of the test that armed the wait. Once init has raised
    // generation, a leftover timer sees another value here and stops before it uses them.
    const int gen = generation;
    QTimer::singleShot(10, [=] {
        if (gen != generation) return;
        QDialog* dialog = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("frmNumber") && w->isVisible()) dialog = qobject_cast<QDialog*>(w);
        if (!dialog) {
            // With tries at 200 this makes 201 looks 10 ms apart, giving up after about two
            // seconds with ran still false.
            if (tries > 0) WhenOpen(check, ran, tries - 1);
            return;
        }
        *ran = true;
        // ran is already set, so it tells that the dialog was found, not that the check passed. A
        // failed QVERIFY inside check only returns from check; Qt Test records the failure, and
        // the dialog is still closed below.
        check(dialog);
        if (dialog->isVisible()) dialog->reject();
    });
}

template <typename T>
T* Child(QDialog* dialog, const char* name) {
    return dialog->findChild<T*>(QString::fromLatin1(name));
}

// Clears the box first, so it can be called again while a refused entry is still there. With an
// empty text no key is sent and OK is pressed on an empty box.
void TypeAndOk(QDialog* d, const QString& text) {
    auto* box = Child<QLineEdit>(d, "txtNumber");
    QVERIFY(box);
    box->clear();
    QTest::keyClicks(box, text);
    QTest::mouseClick(Child<QPushButton>(d, "cmdOK"), Qt::LeftButton);
}

}  // namespace

TestDealNumber::TestDealNumber() = default;
TestDealNumber::~TestDealNumber() = default;

void TestDealNumber::init() {
    ++generation;
    h_ = std::make_unique<Harness>();
    gameWindow_ = std::make_unique<QWidget>();
    gameWindow_->setGeometry(120, 90, 700, 480);
    gameWindow_->show();
    QVERIFY(QTest::qWaitForWindowExposed(gameWindow_.get()));
    h_->Open(corvalen::testing::games::kGolf);
    // A Dialog::Number request opens the real dialog and returns when it has closed; other dialogs
    // are ignored here.
    h_->services.onDialog = [this](Dialog d) {
        if (d == Dialog::Number) ShowDealNumberDialog(h_->start, gameWindow_.get());
    };
}

void TestDealNumber::cleanup() {
    gameWindow_.reset();
    h_.reset();
}

void TestDealNumber::refusesWhatIsNoDealNumber_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    const QString range = QStringLiteral(" Deal numbers go from 1 to 4294967295.");
    // 0 and 4294967296 lie just outside the two ends of the range; the second is 2 to the power
    // 32, which would wrap to 0 in 32 bits. A whole number out of range gets "There is no deal",
    // as -12 does, while other text is quoted back as not being a number.
    QTest::newRow("zero") << "0" << "There is no deal 0." + range;
    QTest::newRow("negative") << "-12" << "There is no deal -12." + range;
    QTest::newRow("too large") << "4294967296" << "There is no deal 4294967296." + range;
    QTest::newRow("not numeric") << "deal 7" << "\"deal 7\" is not a deal number." + range;
    QTest::newRow("a fraction") << "3.5" << "\"3.5\" is not a deal number." + range;
    QTest::newRow("nothing") << "" << "Type the number of the deal to play." + range;
}

void TestDealNumber::refusesWhatIsNoDealNumber() {
    QFETCH(QString, typed);
    QFETCH(QString, message);
    const DealNumber before = h_->start.dealNumber;
    // A score set by hand marks the deal on the table, so that a new deal replacing it would be
    // noticed below.
    h_->start.deal.Score = 5;
    bool ran = false;
    WhenOpen([&](QDialog* d) {
        TypeAndOk(d, typed);
        QVERIFY2(d->isVisible(), "the dialog closed on a refused number");
        QCOMPARE(Child<QLabel>(d, "lblMessage")->text(), message);
        // For the empty row nothing is selected, and the empty string still matches.
        QCOMPARE(Child<QLineEdit>(d, "txtNumber")->selectedText(), typed);  // to type over
        TypeAndOk(d, typed);  // refused again, not dealt on a second try
        QVERIFY(d->isVisible());
    }, &ran);
    // A refused number leaves the dialog open, so it is the reject() in WhenOpen that lets this
    // call return.
    h_->start.RunCommand(Command::GameDealNumber);
    QVERIFY(ran);
    QCOMPARE(h_->start.dealNumber, before);
    QCOMPARE(h_->start.deal.Score, std::int16_t{5});  // the deal on the table goes on
    QCOMPARE(h_->start.TotalGames, 0);
}

void TestDealNumber::showsAndCopiesTheNumberAndDealsTheOneTyped() {
    const QString current = QString::number(h_->start.dealNumber);
    // These 7 points belong to the deal about to be left, and must turn up in TotalPoints once the
    // new one is dealt.
    h_->start.deal.Score = 7;
    bool ran = false;
    WhenOpen([&](QDialog* d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("Deal Number"));
        // Equal minimum and maximum sizes mean that the dialog cannot be resized.
        QCOMPARE(d->minimumSize(), d->maximumSize());
        auto* shown = Child<QLineEdit>(d, "txtCurrent");
        QVERIFY(shown);
        QCOMPARE(shown->text(), current);
        QVERIFY(shown->isReadOnly());
        // Emptied first, so that a number left from an earlier copy cannot pass for this one.
        QApplication::clipboard()->clear();
        QTest::mouseClick(Child<QPushButton>(d, "cmdCopy"), Qt::LeftButton);
        QCOMPARE(QApplication::clipboard()->text(), current);
        QVERIFY(d->isVisible());  // Copy is not the default button
        // The largest number allowed, typed with a space on each side, must be accepted.
        TypeAndOk(d, QStringLiteral(" 4294967295 "));
        QVERIFY(!d->isVisible());
    }, &ran);
    h_->start.RunCommand(Command::GameDealNumber);
    QVERIFY(ran);
    QCOMPARE(h_->start.dealNumber, DealNumber{4294967295u});
    const DeckArrays order = h_->game().OrderOfNumber(4294967295u);
    // The cards stand at indexes 1 to 52 and element 0 is not used, so the range runs from begin +
    // 1 up to, but not including, begin + 53.
    QVERIFY(std::equal(order.ShuffleDeck.begin() + 1, order.ShuffleDeck.begin() + 53, h_->start.ShuffleDeck.begin() + 1));
    // By the deal protocol: the deal before it counted.
    QCOMPARE(h_->start.TotalGames, 1);
    QCOMPARE(h_->start.TotalPoints, 7);
}

void TestDealNumber::cancelDealsNothing() {
    const DealNumber before = h_->start.dealNumber;
    bool ran = false;
    WhenOpen([&](QDialog* d) {
        // A valid number is typed first, so that the unchanged deal is due to Cancel and not to an
        // empty box.
        QTest::keyClicks(Child<QLineEdit>(d, "txtNumber"), QStringLiteral("1234"));
        QTest::mouseClick(Child<QPushButton>(d, "cmdCancel"), Qt::LeftButton);
    }, &ran);
    h_->start.RunCommand(Command::GameDealNumber);
    QVERIFY(ran);
    QCOMPARE(h_->start.dealNumber, before);
    QCOMPARE(h_->start.TotalGames, 0);
}

void TestDealNumber::keepDealOnExitIsACheckMarkThatKeepsAtOnce() {
    MemoryKeeper keeper;  // outlives the program
    QtStartFixture f(5);
    f.services.SetKeeper(&keeper);
    GameWindow* w = f.Open(corvalen::testing::games::kGolf);
    QVERIFY(w);
    auto* item = w->findChild<QAction*>(QStringLiteral("mnuOptionsKeep"));
    QVERIFY(item);
    QVERIFY(item->isCheckable());
    QVERIFY(!item->isChecked());
    QVERIFY(!keeper.text);
    // trigger() toggles a checkable action as a click in the menu does, so the same call turns the
    // option on here and off further down.
    item->trigger();
    QVERIFY(item->isChecked());
    QCOMPARE(f.store.Read("Defaults", "KeepDeal", "?"), std::string("1"));
    QVERIFY(keeper.text);
    // A click on the stock is kept at once.
    f.ClickOn(frmGolf::pDeck);
    std::string fault;
    const std::optional<KeptDeal> kept = ReadKeptDeal(*keeper.text, fault);
    QVERIFY2(kept, fault.c_str());
    // played is a list of moves, each a list of actions: one click on the stock makes one move
    // with one action. The ClickOn here builds the expected Action, while f.ClickOn sends the
    // mouse click.
    QCOMPARE(kept->moves.played, (std::vector<std::vector<Action>>{{ClickOn(frmGolf::pDeck)}}));
    QCOMPARE(kept->number, f.start.dealNumber);
    item->trigger();
    QVERIFY(!item->isChecked());
    QCOMPARE(f.store.Read("Defaults", "KeepDeal", "?"), std::string("0"));
    QVERIFY(!keeper.text);
    // With the option off, another move must not bring the kept text back.
    f.ClickOn(frmGolf::pDeck);
    QVERIFY(!keeper.text);
}

void TestDealNumber::dealPanelShowsTheNumberLeftOfTheVerdictPanel() {
    // In every window: whole, after the game's own panels and before the
    // verdict panel, the window as wide as without it.
    for (int game = 0; game < static_cast<int>(Catalogue().size()); ++game) {
        // Passed as the message of the checks below, so that a failure tells which game's window
        // it was.
        const char* name = Catalogue()[static_cast<std::size_t>(game)].name.data();
        QtStartFixture f(9);
        GameWindow* w = f.Open(game);
        QVERIFY2(w, name);
        // Delivers the waiting layout requests now, so that the positions read below are settled.
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        ExtraPanelLabel* deal = w->ExtraPanelOf(ExtraPanel::Deal);
        ExtraPanelLabel* verdict = w->ExtraPanelOf(ExtraPanel::Verdict);
        QVERIFY2(deal && verdict, name);
        QCOMPARE(deal->objectName(), QStringLiteral("DealPanel"));
        QCOMPARE(deal->FullText(), QStringLiteral("Deal %1").arg(f.start.dealNumber));
        QVERIFY2(deal->isVisible(), name);
        // PanelLabel counts from 1, so PanelCount() gives the last of the game's own panels.
        QVERIFY2(deal->geometry().left() > w->PanelLabel(w->GetGame()->PanelCount())->geometry().right(), name);
        QVERIFY2(deal->geometry().right() < verdict->geometry().left(), name);
        f.start.Advice().Stop();  // no answer comes over the texts below
        // The verdict's text shows whole; the widest number takes what it
        // leaves, whole where the window has room for both.
        const int width = w->width();
        // Where the game's own panels stand before the texts change; each text tried below must
        // leave them there.
        const QList<QRect> panels = [&] {
            QList<QRect> r;
            for (int n = 1; n <= w->GetGame()->PanelCount(); ++n) r << w->PanelLabel(n)->geometry();
            return r;
        }();
        deal->SetFullText(QStringLiteral("Deal 4294967295"));
        for (const char* said : {"Cannot be won", "Looking for a winnable deal\u2026", "Can be won"}) {
            const QString text = QString::fromUtf8(said);
            verdict->SetFullText(text);
            for (int pass = 0; pass < 3; ++pass) {  // the panels share the width once the layout is done
                QApplication::processEvents();
                QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            }
            // The two panels share this width. If they have 300 pixels and the texts need 120 and
            // 150, both is true and both must show whole; with 200 pixels both is false.
            const int room = deal->width() + verdict->width();
            const bool both = room >= deal->WidthFor(deal->FullText()) + verdict->WidthFor(text);
            // text() is what the panel shows and FullText() is the whole string. The verdict comes
            // first: it may be shortened only when it already has all the room, leaving the deal
            // panel no width.
            QVERIFY2(verdict->text() == text || verdict->width() == room, name);
            QVERIFY2(!both || deal->text() == deal->FullText(), name);
            QCOMPARE(w->width(), width);
            for (int n = 1; n <= w->GetGame()->PanelCount(); ++n) QCOMPARE(w->PanelLabel(n)->geometry(), panels[n - 1]);
            // This verdict must show whole in each game's window, even where the deal number has
            // to give way.
            if (std::string_view(said) == "Cannot be won") {
                QVERIFY2(verdict->text() == text, name);
                // The common window shows both whole.
                if (game == corvalen::testing::games::kGolf) QVERIFY(both);
            }
        }
        // With Show Whether Winnable off the number has the width to itself.
        w->findChild<QAction*>(QStringLiteral("mnuOptionsShowWinnable"))->trigger();
        for (int pass = 0; pass < 3; ++pass) {
            QApplication::processEvents();
            QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        }
        QVERIFY2(!verdict->isVisible(), name);
        QVERIFY2(deal->text() == deal->FullText(), name);
        QCOMPARE(w->width(), width);
    }
}

void TestDealNumber::dealPanelFollowsEveryDeal() {
    QtStartFixture f(5);
    GameWindow* w = f.Open(corvalen::testing::games::kGolf);
    QVERIFY(w);
    ExtraPanelLabel* panel = w->ExtraPanelOf(ExtraPanel::Deal);
    QVERIFY(panel);
    // Reads the full text, so these comparisons do not depend on how much of it fits the panel.
    const auto shown = [&] { return panel->FullText(); };
    const QString first = shown();
    w->findChild<QAction*>(QStringLiteral("mnuGameDeal"))->trigger();
    QCOMPARE(shown(), QStringLiteral("Deal %1").arg(f.start.dealNumber));
    // The fixture's seed is fixed, so this does not hang on chance from one run to the next.
    QVERIFY(shown() != first);
    const QString second = shown();
    w->findChild<QAction*>(QStringLiteral("mnuGameRedeal"))->trigger();
    QCOMPARE(shown(), second);  // the same deal again
    // Game > Deal Number..., after Redeal, in the window's own menu.
    const QList<QAction*> items = w->menuBar()->actions()[1]->menu()->actions();
    // Guards the index below; items[2] is the third entry of the menu bar's second menu.
    QVERIFY(items.size() > 2);
    QCOMPARE(items[2]->objectName(), QStringLiteral("mnuGameNumber"));
    bool ran = false;
    WhenOpen([&](QDialog* d) {
        QCOMPARE(Child<QLineEdit>(d, "txtCurrent")->text(), QString::number(f.start.dealNumber));
        TypeAndOk(d, QStringLiteral("1234567"));
    }, &ran);
    // Here the dialog is opened by the window's own menu item and the real services, not by the
    // hook set in init.
    items[2]->trigger();
    QVERIFY(ran);
    QCOMPARE(shown(), QStringLiteral("Deal 1234567"));
    // The panel also shows this seven-digit number whole, not just holds it.
    QCOMPARE(panel->text(), shown());
}
