#include "test_deal_number.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "Dialogs.h"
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
    const int gen = generation;
    QTimer::singleShot(10, [=] {
        if (gen != generation) return;
        QDialog* dialog = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("frmNumber") && w->isVisible()) dialog = qobject_cast<QDialog*>(w);
        if (!dialog) {
            if (tries > 0) WhenOpen(check, ran, tries - 1);
            return;
        }
        *ran = true;
        check(dialog);
        if (dialog->isVisible()) dialog->reject();
    });
}

template <typename T>
T* Child(QDialog* dialog, const char* name) {
    return dialog->findChild<T*>(QString::fromLatin1(name));
}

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
    h_->start.deal.Score = 5;
    bool ran = false;
    WhenOpen([&](QDialog* d) {
        TypeAndOk(d, typed);
        QVERIFY2(d->isVisible(), "the dialog closed on a refused number");
        QCOMPARE(Child<QLabel>(d, "lblMessage")->text(), message);
        QCOMPARE(Child<QLineEdit>(d, "txtNumber")->selectedText(), typed);  // to type over
        TypeAndOk(d, typed);  // refused again, not dealt on a second try
        QVERIFY(d->isVisible());
    }, &ran);
    h_->start.RunCommand(Command::GameDealNumber);
    QVERIFY(ran);
    QCOMPARE(h_->start.dealNumber, before);
    QCOMPARE(h_->start.deal.Score, std::int16_t{5});  // the deal on the table goes on
    QCOMPARE(h_->start.TotalGames, 0);
}

void TestDealNumber::showsAndCopiesTheNumberAndDealsTheOneTyped() {
    const QString current = QString::number(h_->start.dealNumber);
    h_->start.deal.Score = 7;
    bool ran = false;
    WhenOpen([&](QDialog* d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("Deal Number"));
        QCOMPARE(d->minimumSize(), d->maximumSize());
        auto* shown = Child<QLineEdit>(d, "txtCurrent");
        QVERIFY(shown);
        QCOMPARE(shown->text(), current);
        QVERIFY(shown->isReadOnly());
        QApplication::clipboard()->clear();
        QTest::mouseClick(Child<QPushButton>(d, "cmdCopy"), Qt::LeftButton);
        QCOMPARE(QApplication::clipboard()->text(), current);
        QVERIFY(d->isVisible());  // Copy is not the default button
        TypeAndOk(d, QStringLiteral(" 4294967295 "));
        QVERIFY(!d->isVisible());
    }, &ran);
    h_->start.RunCommand(Command::GameDealNumber);
    QVERIFY(ran);
    QCOMPARE(h_->start.dealNumber, DealNumber{4294967295u});
    const DeckArrays order = h_->game().OrderOfNumber(4294967295u);
    QVERIFY(std::equal(order.ShuffleDeck.begin() + 1, order.ShuffleDeck.begin() + 53, h_->start.ShuffleDeck.begin() + 1));
    // By the deal protocol: the deal before it counted.
    QCOMPARE(h_->start.TotalGames, 1);
    QCOMPARE(h_->start.TotalPoints, 7);
}

void TestDealNumber::cancelDealsNothing() {
    const DealNumber before = h_->start.dealNumber;
    bool ran = false;
    WhenOpen([&](QDialog* d) {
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
    item->trigger();
    QVERIFY(item->isChecked());
    QCOMPARE(f.store.Read("Defaults", "KeepDeal", "?"), std::string("1"));
    QVERIFY(keeper.text);
    // A click on the stock is kept at once.
    f.ClickOn(frmGolf::pDeck);
    std::string fault;
    const std::optional<KeptDeal> kept = ReadKeptDeal(*keeper.text, fault);
    QVERIFY2(kept, fault.c_str());
    QCOMPARE(kept->moves.played, (std::vector<std::vector<Action>>{{ClickOn(frmGolf::pDeck)}}));
    QCOMPARE(kept->number, f.start.dealNumber);
    item->trigger();
    QVERIFY(!item->isChecked());
    QCOMPARE(f.store.Read("Defaults", "KeepDeal", "?"), std::string("0"));
    QVERIFY(!keeper.text);
    f.ClickOn(frmGolf::pDeck);
    QVERIFY(!keeper.text);
}
