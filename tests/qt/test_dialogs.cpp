/*
 * Drives the statistics dialog and the game-choice dialog as a user would and checks what they
 * show, where things stand and what they write back to Start. Both Show calls block until their
 * dialog closes, so a test sets the Start fields first, queues its check with WhenOpen, then calls
 * the dialog; the check runs inside the dialog's event loop and must end with the dialog closed.
 * After the call returns, the test confirms through its ran flag that the check took place and
 * compares the Start fields. Widgets are looked up by object name, so renaming one in the dialogs
 * breaks these tests.
 */
#include "test_dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <vector>

#include "Dialogs.h"
#include "support/Harness.h"

using namespace corvalen;
using corvalen::testing::Harness;

namespace {

// Also the list row of the game, since the tests compare GameIndex with row numbers directly.
constexpr int kGolf = corvalen::testing::games::kGolf;

// Stands in for the help window: it keeps the requested topics in order, so a test can tell both
// which were asked for and how many.
struct RecordingHelp final : HelpOpener {
    std::vector<int> topics;
    void OpenTopic(int topic) override { topics.push_back(topic); }
};

// Bumped by every test, so that a wait left over from a failed test stops.
int generation = 0;

// Runs check on the named dialog once it is shown, then rejects the dialog if
// the check left it open, so that a failed check cannot leave exec() waiting.
void WhenOpen(const QString& name, const std::function<void(QDialog*)>& check, bool* ran, int tries = 200) {
    // The value at the time of asking is captured; init raises the global one, and a poll from an
    // earlier test then sees the mismatch and returns before touching check or ran, which refer to
    // locals of a function that has ended.
    const int gen = generation;
    // Capturing by value copies name and check into the timer, since the references passed in may
    // be gone when it fires. Only ran stays a pointer, to a flag in the waiting test.
    QTimer::singleShot(10, [=] {
        if (gen != generation) return;
        QDialog* dialog = nullptr;
        // Hidden windows don't count, so a dialog built but not yet shown keeps the poll going. A
        // visible widget of that name that is no QDialog leaves the pointer null and is treated
        // the same way.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == name && w->isVisible()) dialog = qobject_cast<QDialog*>(w);
        if (!dialog) {
            // Asks again 10 ms later: with 200 tries the wait gives up after about two seconds,
            // leaving ran false for the test to report.
            if (tries > 0) WhenOpen(name, check, ran, tries - 1);
            return;
        }
        *ran = true;
        // A failed QVERIFY or QCOMPARE in here returns from the check alone, not from the test
        // function. As ran is already set, it means that the dialog opened, not that the check
        // passed.
        check(dialog);
        if (dialog->isVisible()) dialog->reject();
    });
}

// Gives null both when no child has the name and when the child is of another type, so callers
// test the result before using it.
template <typename T>
T* Child(QDialog* dialog, const char* name) {
    return dialog->findChild<T*>(QString::fromLatin1(name));
}

// Sends a real press and release to the button's middle. If the button is absent, the failure is
// recorded under its name, but only Click returns: the caller carries on with its next line.
void Click(QDialog* dialog, const char* button) {
    auto* b = Child<QPushButton>(dialog, button);
    QVERIFY2(b, button);
    QTest::mouseClick(b, Qt::LeftButton);
}

// The texts come in box order: games, wins, high score, average. An absent box still takes its
// place in the list, so the comparison shows which one it was.
QStringList BoxTexts(QDialog* dialog) {
    QStringList out;
    for (const char* name : {"Text1", "Text2", "Text3", "Text4"}) {
        auto* box = Child<QLineEdit>(dialog, name);
        out << (box ? box->text() : QStringLiteral("(missing)"));
    }
    return out;
}

// The dialog's outer frame stands centred on the game window's.
bool CentredOn(const QWidget* dialog, const QWidget* window) {
    const QPoint d = dialog->frameGeometry().center(), w = window->frameGeometry().center();
    // One pixel of slack, because center() rounds down to whole pixels: a width of 700 starting at
    // x = 120 has its middle at 469.5 and yields 469.
    return std::abs(d.x() - w.x()) <= 1 && std::abs(d.y() - w.y()) <= 1;
}

// The point is in the viewport's coordinates, so clicks go to list->viewport(), not to the list
// itself.
QPoint RowCentre(QListWidget* list, int row) {
    // Scrolling comes first: visualItemRect depends on the scroll position, and a row near the
    // end, such as 24, could otherwise lie outside the viewport.
    list->scrollToItem(list->item(row));
    return list->visualItemRect(list->item(row)).center();
}

}  // namespace

// Constructor and destructor are defined here, where Harness.h is included, because deleting
// through a unique_ptr needs the complete type.
TestDialogs::TestDialogs() = default;
TestDialogs::~TestDialogs() = default;

void TestDialogs::init() {
    // Raised before anything else, so that no old poll can act on the new test's dialogs.
    ++generation;
    h_ = std::make_unique<Harness>();
    gameWindow_ = std::make_unique<QWidget>();
    gameWindow_->setGeometry(120, 90, 700, 480);
    gameWindow_->show();
    // The centring checks read the window's frame geometry, so the window has to be on screen
    // before a dialog opens over it.
    QVERIFY(QTest::qWaitForWindowExposed(gameWindow_.get()));
}

// Qt Test calls this after a failed test too, so the next one starts from a new window and new
// Start values. The order is the reverse of init's.
void TestDialogs::cleanup() {
    gameWindow_.reset();
    h_.reset();
}

// --- Stats -------------------------------------------------------------------

void TestDialogs::statsShowsTheStatisticsUnderTheirLabels() {
    Start& s = h_->start;
    s.TotalGames = 12;
    s.TotalWins = 5;
    s.TotalPoints = 47;  // 3.9 a game
    s.HighScore = -4;
    bool ran = false;
    WhenOpen(QStringLiteral("frmStats"), [&](QDialog* d) {
        QCOMPARE(QApplication::activeModalWidget(), d);
        QCOMPARE(d->windowTitle(), QStringLiteral("Stats"));
        QCOMPARE(d->size(), QSize(283, 183));
        // Equal limits mean the user cannot resize the dialog.
        QCOMPARE(d->minimumSize(), d->maximumSize());
        QVERIFY(CentredOn(d, gameWindow_.get()));
        // A number that isn't negative has a space where the minus would stand, hence " 12" but
        // "-4". The average drops its fraction: 47 / 12 = 3.9 shows as 3.
        QCOMPARE(BoxTexts(d), (QStringList{" 12", " 5", "-4", " 3"}));
        const QStringList captions{"  Total Games:   ", "  Total Wins:   ", "  High Score:   ", "  Average Score:   "};
        for (int row = 0; row < 4; ++row) {
            // The temporary string lives until the end of the statement, long enough for Child to
            // copy the name.
            auto* label = Child<QLabel>(d, qPrintable(QStringLiteral("Label%1").arg(row + 1)));
            auto* box = Child<QLineEdit>(d, qPrintable(QStringLiteral("Text%1").arg(row + 1)));
            QVERIFY(label && box);
            QCOMPARE(label->text(), captions[row]);
            QVERIFY(label->frameShape() != QFrame::NoFrame);
            QVERIFY(label->alignment() & Qt::AlignRight);
            QVERIFY(box->isReadOnly());
            // Twips 2160, top 120 + 480 a row, 1695 x 375; the label ends left of its box.
            QCOMPARE(box->geometry(), QRect(144, 8 + 32 * row, 113, 25));
            QCOMPARE(label->geometry().top(), box->geometry().top());
            QVERIFY(label->geometry().right() < box->geometry().left());
            QVERIFY(label->geometry().left() >= 0);
            // Measured with the label's own font, so a wider platform font that would cut off a
            // caption fails here.
            QVERIFY(label->fontMetrics().horizontalAdvance(label->text()) <= label->contentsRect().width());
            QCOMPARE(label->geometry().left(), Child<QLabel>(d, "Label1")->geometry().left());  // one column
        }
        const QList<std::pair<const char*, QString>> buttons{
            {"CmdOK", "OK"}, {"CmdZero", "Zero Stats"}, {"CmdCancel", "Cancel"}};
        // Steps of 80 pixels with buttons 73 wide leave 7 between neighbours.
        const int lefts[] = {24, 104, 184};
        for (int i = 0; i < 3; ++i) {
            auto* b = Child<QPushButton>(d, buttons[i].first);
            QVERIFY(b);
            QCOMPARE(b->text(), buttons[i].second);
            QCOMPARE(b->geometry(), QRect(lefts[i], 144, 73, 25));
        }
        Click(d, "CmdOK");
        QVERIFY(!d->isVisible());
    }, &ran);
    ShowStatsDialog(s, gameWindow_.get());
    QVERIFY(ran);
    // OK without Zero Stats writes back what was shown, the points included.
    QCOMPARE(s.TotalGames, 12);
    QCOMPARE(s.TotalWins, 5);
    // The average shown would give back only 3 * 12 = 36, so 47 proves that the total wasn't
    // rebuilt from the boxes.
    QCOMPARE(s.TotalPoints, 47);
    // The cast gives both sides of QCOMPARE the same type.
    QCOMPARE(s.HighScore, std::int16_t(-4));
}

void TestDialogs::statsZeroThenCancelOrCloseChangesNothing_data() {
    QTest::addColumn<bool>("closeBox");
    QTest::newRow("Cancel") << false;
    QTest::newRow("close box") << true;
}

// Zero Stats changes only the boxes; the fields in Start wait for OK, so either way of leaving
// without it must keep all four values.
void TestDialogs::statsZeroThenCancelOrCloseChangesNothing() {
    QFETCH(bool, closeBox);
    Start& s = h_->start;
    s.TotalGames = 9;
    s.TotalWins = 4;
    s.TotalPoints = 150;
    s.HighScore = 40;
    bool ran = false;
    WhenOpen(QStringLiteral("frmStats"), [&](QDialog* d) {
        // 150 / 9 = 16.7, shown as 16.
        QCOMPARE(BoxTexts(d), (QStringList{" 9", " 4", " 40", " 16"}));
        Click(d, "CmdZero");
        QVERIFY(d->isVisible());
        QCOMPARE(BoxTexts(d), (QStringList{" 0", " 0", " 0", " 0"}));
        QCOMPARE(s.TotalGames, 9);  // not yet
        if (closeBox)
            d->close();
        else
            Click(d, "CmdCancel");
        QVERIFY(!d->isVisible());
    }, &ran);
    ShowStatsDialog(s, gameWindow_.get());
    QVERIFY(ran);
    QCOMPARE(s.TotalGames, 9);
    QCOMPARE(s.TotalWins, 4);
    QCOMPARE(s.TotalPoints, 150);
    QCOMPARE(s.HighScore, std::int16_t(40));
}

void TestDialogs::statsZeroThenOkZeroesTheStatistics() {
    Start& s = h_->start;
    s.TotalGames = 9;
    s.TotalWins = 4;
    s.TotalPoints = 150;
    s.HighScore = 40;
    // Taken before the dialog opens, to show afterwards that OK added nothing to the store.
    const std::size_t storeSize = h_->services.store.Size();
    bool ran = false;
    WhenOpen(QStringLiteral("frmStats"), [&](QDialog* d) {
        Click(d, "CmdZero");
        Click(d, "CmdOK");
        QVERIFY(!d->isVisible());
    }, &ran);
    ShowStatsDialog(s, gameWindow_.get());
    QVERIFY(ran);
    QCOMPARE(s.TotalGames, 0);
    QCOMPARE(s.TotalWins, 0);
    QCOMPARE(s.TotalPoints, 0);
    QCOMPARE(s.HighScore, std::int16_t(0));
    QCOMPARE(h_->services.store.Size(), storeSize);  // the next deal saves them
}

// --- Select Game -----------------------------------------------------------

void TestDialogs::selectOpensOnTheCurrentGame() {
    Start& s = h_->start;
    s.GameIndex = kGolf;
    s.SelectionMade = true;  // left over from an earlier choice
    RecordingHelp help;
    bool ran = false;
    WhenOpen(QStringLiteral("frmSelect"), [&](QDialog* d) {
        QCOMPARE(QApplication::activeModalWidget(), d);
        QCOMPARE(d->windowModality(), Qt::WindowModal);  // a help window stays usable
        QCOMPARE(d->windowTitle(), QStringLiteral("Select Game"));
        QCOMPARE(d->size(), QSize(364, 213));
        QCOMPARE(d->minimumSize(), d->maximumSize());
        QVERIFY(CentredOn(d, gameWindow_.get()));
        // Checked before any click: opening the dialog must itself clear the old flag, or Cancel
        // would look like a choice.
        QVERIFY(!s.SelectionMade);
        auto* list = Child<QListWidget>(d, "List1");
        QVERIFY(list);
        // Twips 360, 240, 2295 x 2595, widened if a name would not fit, short of the buttons.
        QCOMPARE(list->geometry().topLeft(), QPoint(24, 16));
        QCOMPARE(list->height(), 173);
        QVERIFY(list->width() >= 153);
        // 256 is the left edge of the button column below.
        QVERIFY(list->geometry().right() < 256);
        QCOMPARE(list->count(), static_cast<int>(Start::GameCount));
        for (int i = 0; i < Start::GameCount; ++i)
            QCOMPARE(list->item(i)->text(), QString::fromStdString(s.GameNames[i]));
        QCOMPARE(list->item(5)->text(), QStringLiteral("Double Auld Lang Syne"));  // catalogue order
        QVERIFY(list->fontMetrics().horizontalAdvance(list->item(5)->text()) < list->viewport()->width());
        QCOMPARE(list->item(6)->text(), QStringLiteral("Double or Quits"));
        QCOMPARE(list->selectedItems().size(), 1);
        QCOMPARE(list->selectedItems().front()->text(), QStringLiteral("Golf"));
        QVERIFY(list->viewport()->rect().intersects(list->visualItemRect(list->item(kGolf))));  // in view
        const QList<std::tuple<const char*, QString, QRect>> buttons{
            {"OKButton", "OK", {256, 16, 81, 25}},
            {"CancelButton", "Cancel", {256, 48, 81, 25}},
            {"Command1", "Rules", {256, 160, 81, 25}}};
        for (const auto& [name, caption, place] : buttons) {
            auto* b = Child<QPushButton>(d, name);
            QVERIFY2(b, name);
            QCOMPARE(b->text(), caption);
            QCOMPARE(b->geometry(), place);
        }
        Click(d, "CancelButton");
    }, &ran);
    ShowSelectGameDialog(s, help, gameWindow_.get());
    QVERIFY(ran);
    QVERIFY(!s.SelectionMade);
}

void TestDialogs::selectOkOnTheCurrentGameKeepsIt() {
    Start& s = h_->start;
    s.GameIndex = kGolf;
    // Differs from Golf's index, so the comparison at the end can only hold if OK wrote the field.
    s.PreviousGameIndex = 3;
    RecordingHelp help;
    bool ran = false;
    WhenOpen(QStringLiteral("frmSelect"), [&](QDialog* d) { Click(d, "OKButton"); }, &ran);
    ShowSelectGameDialog(s, help, gameWindow_.get());
    QVERIFY(ran);
    QVERIFY(s.SelectionMade);
    QCOMPARE(s.GameIndex, std::int16_t(kGolf));
    QCOMPARE(s.PreviousGameIndex, std::int16_t(kGolf));  // so the switch does nothing
}

// The rows include both ends of the list, 0 and 24, and none is Golf, so a choice always changes
// GameIndex.
void TestDialogs::selectChoosesAnotherGame_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("doubleClick");
    QTest::newRow("Black Hole by OK") << 2 << false;
    QTest::newRow("Vertical by OK") << 24 << false;
    QTest::newRow("Aces Square by double-click") << 0 << true;
    QTest::newRow("Treasure Trove by double-click") << 21 << true;
}

void TestDialogs::selectChoosesAnotherGame() {
    QFETCH(int, row);
    QFETCH(bool, doubleClick);
    Start& s = h_->start;
    s.GameIndex = kGolf;
    s.PreviousGameIndex = 3;
    RecordingHelp help;
    bool ran = false;
    WhenOpen(QStringLiteral("frmSelect"), [&](QDialog* d) {
        auto* list = Child<QListWidget>(d, "List1");
        QVERIFY(list);
        // Worked out once for both branches; it also scrolls the row into view, which either kind
        // of click depends on.
        const QPoint at = RowCentre(list, row);
        if (doubleClick) {
            // Through the window, as the platform delivers it: press, release, press + double-click.
            QTest::mouseDClick(d->windowHandle(), Qt::LeftButton, {}, list->viewport()->mapTo(d, at));
        } else {
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
            QVERIFY(d->isVisible());  // a single click only highlights
            QCOMPARE(s.GameIndex, std::int16_t(kGolf));
            Click(d, "OKButton");
        }
        QVERIFY(!d->isVisible());
    }, &ran);
    ShowSelectGameDialog(s, help, gameWindow_.get());
    QVERIFY(ran);
    QVERIFY(s.SelectionMade);
    // The row number is stored as the game's index unchanged, which relies on the list keeping
    // catalogue order.
    QCOMPARE(s.GameIndex, std::int16_t(row));
    QCOMPARE(s.PreviousGameIndex, std::int16_t(kGolf));
    QVERIFY(help.topics.empty());
}

void TestDialogs::selectCancelOrCloseKeepsTheGame_data() {
    QTest::addColumn<bool>("closeBox");
    QTest::newRow("Cancel") << false;
    QTest::newRow("close box") << true;
}

void TestDialogs::selectCancelOrCloseKeepsTheGame() {
    QFETCH(bool, closeBox);
    Start& s = h_->start;
    s.GameIndex = kGolf;
    // Neither Golf's index nor the clicked row, so any write to the field on the way out would
    // show.
    s.PreviousGameIndex = 7;
    RecordingHelp help;
    bool ran = false;
    WhenOpen(QStringLiteral("frmSelect"), [&](QDialog* d) {
        auto* list = Child<QListWidget>(d, "List1");
        QVERIFY(list);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, RowCentre(list, 4));
        // Proves the click moved the highlight; otherwise the unchanged index afterwards would say
        // nothing.
        QCOMPARE(list->selectedItems().front()->text(), QStringLiteral("Carpet"));
        if (closeBox)
            d->close();
        else
            Click(d, "CancelButton");
        QVERIFY(!d->isVisible());
    }, &ran);
    ShowSelectGameDialog(s, help, gameWindow_.get());
    QVERIFY(ran);
    QVERIFY(!s.SelectionMade);
    QCOMPARE(s.GameIndex, std::int16_t(kGolf));
    QCOMPARE(s.PreviousGameIndex, std::int16_t(7));
}

void TestDialogs::selectRulesOpensTheHighlightedTopic() {
    Start& s = h_->start;
    s.GameIndex = kGolf;
    RecordingHelp help;
    bool ran = false;
    WhenOpen(QStringLiteral("frmSelect"), [&](QDialog* d) {
        auto* list = Child<QListWidget>(d, "List1");
        QVERIFY(list);
        Click(d, "Command1");
        // Topics count from one, so each is the list row plus one: 11 gives 12, and below, 2 gives
        // 3 and 24 gives 25.
        QCOMPARE(help.topics, std::vector<int>{12});  // Golf, index 11
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, RowCentre(list, 2));
        Click(d, "Command1");
        QCOMPARE(help.topics, (std::vector<int>{12, 3}));  // Black Hole, not the game on the table
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, RowCentre(list, 24));
        Click(d, "Command1");
        QCOMPARE(help.topics, (std::vector<int>{12, 3, 25}));
        QVERIFY(d->isVisible());  // Rules leaves the dialog open
        QVERIFY(!s.SelectionMade);
        QCOMPARE(s.GameIndex, std::int16_t(kGolf));
        Click(d, "CancelButton");
    }, &ran);
    ShowSelectGameDialog(s, help, gameWindow_.get());
    QVERIFY(ran);
    // Still three: Cancel opens no topic of its own.
    QCOMPARE(help.topics.size(), std::size_t(3));
}

// 25 is the first index past the list, whose last row is 24; -1 lies just before it and 99 far
// beyond.
void TestDialogs::selectWithAnIndexThatNamesNoGame_data() {
    QTest::addColumn<int>("index");
    QTest::newRow("99") << 99;
    QTest::newRow("25") << 25;
    QTest::newRow("-1") << -1;
}

void TestDialogs::selectWithAnIndexThatNamesNoGame() {
    QFETCH(int, index);
    Start& s = h_->start;
    s.GameIndex = static_cast<std::int16_t>(index);
    RecordingHelp help;
    bool ran = false;
    // Nothing is highlighted: Rules and OK have nothing to act on.
    WhenOpen(QStringLiteral("frmSelect"), [&](QDialog* d) {
        auto* list = Child<QListWidget>(d, "List1");
        QVERIFY(list);
        QCOMPARE(list->count(), 25);
        QVERIFY(list->selectedItems().isEmpty());
        Click(d, "Command1");
        QVERIFY(help.topics.empty());
        // With no row highlighted OK still closes the dialog, but leaves the flag and the index as
        // they were.
        Click(d, "OKButton");
        QVERIFY(!d->isVisible());
    }, &ran);
    ShowSelectGameDialog(s, help, gameWindow_.get());
    QVERIFY(ran);
    QVERIFY(!s.SelectionMade);
    QCOMPARE(s.GameIndex, std::int16_t(index));

    // A game picked from the list is chosen as usual.
    ran = false;
    WhenOpen(QStringLiteral("frmSelect"), [&](QDialog* d) {
        auto* list = Child<QListWidget>(d, "List1");
        QVERIFY(list);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, RowCentre(list, 8));
        Click(d, "OKButton");
    }, &ran);
    ShowSelectGameDialog(s, help, gameWindow_.get());
    QVERIFY(ran);
    QVERIFY(s.SelectionMade);
    QCOMPARE(s.GameIndex, std::int16_t(8));
    // The old index is passed on as it was, even though it names no game: from 99, choosing row 8
    // leaves 8 as the current and 99 as the previous one.
    QCOMPARE(s.PreviousGameIndex, std::int16_t(index));
}
