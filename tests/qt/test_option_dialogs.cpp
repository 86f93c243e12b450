/*
 * Drives the background, deck back, about and music credits dialogs with simulated clicks and
 * compares what they show, what they leave in the options and what reaches the settings store.
 * Each test builds a Harness of its own, whose start holds the live options and whose
 * services.store holds the saved ones. The distinction between the two runs through the tests: a
 * choice changes the live options at once, OK also saves, and a close box leaves the store alone.
 * Dialogs run through their Show functions block the caller, so WhenModal must be armed
 * beforehand. Data functions supply the rows for the tests of the same name.
 */
#include "test_option_dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <functional>
#include <memory>

#include "AboutDialog.h"
#include "AboutPicture.h"
#include "BackgroundDialog.h"
#include "CardPictures.h"
#include "Contrast.h"
#include "DeckDialog.h"
#include "Dialogs.h"
#include "MusicCreditsDialog.h"
#include "Picture.h"
#include "SettingsStore.h"
#include "support/Harness.h"

using namespace corvalen;
using corvalen::testing::Harness;

namespace {

// Runs act on the modal dialog of type T named name once it is the active
// modal widget. A dialog still open 5 s later is rejected, so a failing test
// cannot hang.
template <typename T>
void WhenModal(const QString& name, std::function<void(T*)> act, int tries = 300) {
    // Everything is captured by value because WhenModal returns long before the timer fires. What
    // act itself holds by reference must still be alive then, which works while the caller is
    // blocked inside the modal dialog.
    QTimer::singleShot(10, [=] {
        auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        // An empty name accepts any active modal widget of type T, which suits a colour dialog
        // whose object name is not known to the test.
        if (!dialog || (!name.isEmpty() && dialog->objectName() != name)) {
            // Polls again every 10 ms, up to 300 more times, so for roughly 3 s. After that it
            // gives up silently and act does not run; callers therefore set a flag in act and
            // check it afterwards.
            if (tries > 0) WhenModal<T>(name, act, tries - 1);
            return;
        }
        QTimer::singleShot(5000, dialog, [dialog] {
            QFAIL("dialog left open");
            dialog->reject();
        });
        // Runs inside the dialog's own event loop, so act may itself open a nested modal dialog,
        // provided it arms another WhenModal first.
        act(dialog);
    });
}

template <typename T = QWidget>
T* Child(QWidget& dialog, const char* name) {
    // Searches all descendants and gives null when no child has this name or the one that has it
    // is not a T. Callers that dereference the result at once rely on the name being right.
    return dialog.findChild<T*>(QString::fromLatin1(name));
}

std::string Stored(Harness& h, std::string_view key) {
    // The marker "(none)" tells a key that was not written from one holding an empty or default
    // value, so tests can compare saved and unsaved cases in the same way.
    return h.services.store.Has(store::kDefaults, key) ? h.services.store.Read(store::kDefaults, key, "") : "(none)";
}

// The colour a widget shows at a point, as rendered.
QColor PixelOf(QWidget* widget, QPoint at) { return widget->grab().toImage().pixelColor(at); }

// The game window stand-in the dialogs are shown over.
std::unique_ptr<QWidget> Owner() {
    // The owner has no parent, so the unique_ptr alone decides when it goes; keep it in the test
    // until the dialog shown over it has returned.
    auto owner = std::make_unique<QWidget>();
    owner->setGeometry(180, 140, 640, 480);
    owner->show();
    return owner;
}

void VerifyCentredOn(QWidget* dialog, QWidget* owner) {
    // Centres are taken as QRectF because QRect::center() rounds to whole pixels. The tolerance of
    // one pixel allows for odd differences in size, and frameGeometry counts the window frame on
    // both sides.
    const QPointF d = QRectF(dialog->frameGeometry()).center();
    const QPointF o = QRectF(owner->frameGeometry()).center();
    QVERIFY2(std::abs(d.x() - o.x()) <= 1 && std::abs(d.y() - o.y()) <= 1,
             qPrintable(dialog->objectName() + QStringLiteral(" is not centred on its owner")));
}

// Whether a label shows all of its text and lies inside its dialog.
void VerifyLabelFits(QLabel* label) {
    // Measures the text in a rectangle far larger than any label, so that the result is its
    // natural size with its own line breaks, not one limited by the label.
    const QRect text =
        QFontMetrics(label->font()).boundingRect(QRect(0, 0, 10000, 10000), Qt::AlignHCenter | Qt::AlignTop,
                                                 label->text());
    // A failed check here leaves only this helper; the calling test runs on, although it is
    // already marked as failed.
    QVERIFY2(text.width() <= label->width() && text.height() <= label->height(),
             qPrintable(label->text() + QStringLiteral(" is clipped")));
    QVERIFY(label->parentWidget()->rect().contains(label->geometry()));
}

}  // namespace

// The dialogs are measured without being shown. The harness and the pictures are declared first so
// that they outlive the dialogs, which are given references to them.
void TestOptionDialogs::layoutOfEveryDialog() {
    Harness h;
    CardPictures pictures;
    BackgroundDialog background(h.start);
    DeckDialog deck(h.start, pictures);
    AboutDialog about;
    MusicCreditsDialog music;

    struct DialogRow {
        QDialog* dialog;
        const char* name;
        const char* caption;
        QSize client;
    };
    const DialogRow dialogs[] = {
        {&background, "frmBackGround", "Background", {297, 162}},
        {&deck, "frmDeck", "Select a Deck Back", {506, 407}},
        {&about, "FrmAbout", "Corvalen", {368, 243}},
        {&music, "frmMusic", "Music Credits", {217, 142}},
    };
    for (const DialogRow& row : dialogs) {
        QCOMPARE(row.dialog->objectName(), QString::fromLatin1(row.name));
        QCOMPARE(row.dialog->windowTitle(), QString::fromLatin1(row.caption));
        QCOMPARE(row.dialog->size(), row.client);
        // Minimum and maximum both equal to the size mean that the user cannot resize the dialog.
        QCOMPARE(row.dialog->minimumSize(), row.client);
        QCOMPARE(row.dialog->maximumSize(), row.client);
        const Qt::WindowFlags flags = row.dialog->windowFlags();
        QVERIFY2(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)), row.name);
        QVERIFY2(flags & Qt::WindowCloseButtonHint, row.name);
    }

    // Controls in logical pixels: twips / 15.
    struct ControlRow {
        QDialog* dialog;
        const char* name;
        QRect place;
        const char* text;
    };
    // Picture1 is not a button, so its null text is not read: the loop below compares the text
    // only when the cast to QAbstractButton succeeds.
    const ControlRow controls[] = {
        {&background, "Picture1", {24, 24, 153, 89}, nullptr},
        {&background, "Check1", {24, 120, 153, 25}, "Fade Background"},
        {&background, "cmdSelect", {192, 24, 81, 25}, "Select Color"},
        {&background, "cmdOK", {192, 56, 81, 25}, "OK"},
        {&background, "cmdCancel", {192, 88, 81, 25}, "Cancel"},
        {&deck, "Command1", {208, 368, 89, 25}, "OK"},
        {&about, "Command1", {272, 200, 65, 25}, "OK"},
        {&music, "Command1", {70, 105, 71, 21}, "OK"},
    };
    for (const ControlRow& row : controls) {
        QWidget* control = Child(*row.dialog, row.name);
        QVERIFY2(control, row.name);
        QCOMPARE(control->geometry(), row.place);
        if (auto* button = qobject_cast<QAbstractButton*>(control))
            QCOMPARE(button->text(), QString::fromLatin1(row.text));
    }

    // The labels: their text, centred, bold, grown about the layout's centre
    // rather than clipped.
    auto* deckLabel = Child<QLabel>(deck, "Label1");
    // Stops the test on a missing label before the lines below dereference it.
    QVERIFY(deckLabel);
    QCOMPARE(deckLabel->text(), QStringLiteral("Click on the Deck Back that you would like to use."));
    QCOMPARE(deckLabel->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    QVERIFY(deckLabel->font().bold());
    QCOMPARE(deckLabel->font().pointSizeF(), 8.25);
    QVERIFY(deckLabel->width() >= 465);
    // The layout's rectangle runs from x 16 to 480, so its centre is 248 and the label's centre
    // must lie between 247 and 249, however wide the font has made it.
    QVERIFY(std::abs(deckLabel->geometry().center().x() - QRect(16, 16, 465, 17).center().x()) <= 1);
    VerifyLabelFits(deckLabel);

    auto* musicLabel = Child<QLabel>(music, "Label1");
    QVERIFY(musicLabel);
    QCOMPARE(musicLabel->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    QVERIFY(musicLabel->font().bold());
    VerifyLabelFits(musicLabel);
    // The label may be up to 5 pixels narrower on each side than the layout's rectangle: it must
    // cover at least x 12 to 205 and y 7 to 98.
    QVERIFY(musicLabel->geometry().contains(QRect(7, 7, 204, 92).adjusted(5, 0, -5, 0)));
    // 9.75 points unless the desktop's font is too wide for the dialog at that
    // size (less a few pixels' margin); then the largest quarter point that fits.
    auto widest = [&](qreal points) {
        QFont f = musicLabel->font();
        f.setPointSizeF(points);
        return QFontMetrics(f).boundingRect(QRect(0, 0, 10000, 10000), Qt::AlignHCenter, musicLabel->text()).width();
    };
    const qreal size = musicLabel->font().pointSizeF();
    QVERIFY(size <= 9.75);
    // Proves that a reduced size was not reduced too far. At 9.25 points, for example, the text at
    // 9.5 would have to be wider than 217 - 8 = 209 pixels.
    if (size < 9.75) QVERIFY(widest(size + 0.25) > music.width() - 8);
}

void TestOptionDialogs::entryPointsAreModalCentredAndEndByOK() {
    Harness h;
    CardPictures pictures;
    const auto owner = Owner();
    QVERIFY(QTest::qWaitForWindowExposed(owner.get()));

    struct Row {
        const char* name;
        std::function<void()> show;
        std::function<void(QDialog*)> before;  // what to do before OK
    };
    // The rows share one harness, so what the first two dialogs change is still there for the
    // checks after the loop. An empty before means that OK is clicked straight away.
    const Row rows[] = {
        {"frmBackGround", [&] { ShowBackgroundDialog(h.start, owner.get()); },
         [](QDialog* d) { Child<QCheckBox>(*d, "Check1")->setChecked(false); }},
        {"frmDeck", [&] { ShowDeckBackDialog(h.start, pictures, owner.get()); },
         [](QDialog* d) { QTest::mouseClick(Child(*d, "iDeck5"), Qt::LeftButton); }},
        {"FrmAbout", [&] { ShowAboutDialog(owner.get()); }, nullptr},
        {"frmMusic", [&] { ShowMusicCreditsDialog(owner.get()); }, nullptr},
    };
    for (const Row& row : rows) {
        bool seen = false;
        bool closed = false;
        // Must be armed before row.show(), which does not return until the dialog is closed.
        WhenModal<QDialog>(QString::fromLatin1(row.name), [&](QDialog* d) {
            seen = true;
            QVERIFY(d->isModal());
            QCOMPARE(d->parentWidget(), owner.get());
            VerifyCentredOn(d, owner.get());
            if (row.before) row.before(d);
            // The background dialog calls its OK button cmdOK; the other three call it Command1.
            const char* ok = Child(*d, "cmdOK") ? "cmdOK" : "Command1";
            QTest::mouseClick(Child(*d, ok), Qt::LeftButton);
            // The simulated click is handled before mouseClick returns, so visibility can be read
            // at once, while the dialog still exists.
            closed = !d->isVisible();
        });
        row.show();
        // Without this check a dialog that did not appear under the expected name would go
        // unnoticed, as WhenModal gives up without a word.
        QVERIFY2(seen, row.name);
        QVERIFY2(closed, row.name);
    }
    QCOMPARE(h.start.FadeBackground, std::int16_t{0});
    QCOMPARE(Stored(h, store::kFade), std::string("0"));
    // Only the tick was changed, yet OK saves the colour too: the default 8404992 appears in the
    // store.
    QCOMPARE(Stored(h, store::kBackColor), std::string("8404992"));
    QCOMPARE(h.start.DeckBackIndex, std::int16_t{5});
    QCOMPARE(Stored(h, store::kDeck), std::string("5"));
}

void TestOptionDialogs::backgroundShowsTheOptions_data() {
    QTest::addColumn<int>("backColor");
    QTest::addColumn<int>("fade");
    QTest::addColumn<QColor>("shown");
    QTest::addColumn<bool>("checked");
    // 8404992 is 0x804000: red is the low byte 0x00, green 0x40 = 64 and blue 0x80 = 128.
    QTest::newRow("default dark blue, gradient on") << 8404992 << 1 << QColor(0, 64, 128) << true;
    QTest::newRow("red is the lowest byte, gradient off") << 0x0000FF << 0 << QColor(255, 0, 0) << false;
    QTest::newRow("blue is the third byte") << 0xFF0000 << 1 << QColor(0, 0, 255) << true;
    QTest::newRow("above 24 bits, masked") << 0x7F00FF00 << 1 << QColor(0, 255, 0) << true;
    QTest::newRow("negative, masked") << -1 << 0 << QColor(255, 255, 255) << false;
}

void TestOptionDialogs::backgroundShowsTheOptions() {
    QFETCH(int, backColor);
    QFETCH(int, fade);
    QFETCH(QColor, shown);
    QFETCH(bool, checked);
    Harness h;
    h.start.BackColor = backColor;
    h.start.FadeBackground = static_cast<std::int16_t>(fade);
    QList<QColor> initials;
    // Stands in for the colour dialog: it records the colour it is offered and returns nullopt,
    // which the dialog takes as cancelled.
    BackgroundDialog dialog(h.start, nullptr, [&](QColor initial, QWidget*) -> std::optional<QColor> {
        initials << initial;
        return std::nullopt;
    });
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* swatch = Child(dialog, "Picture1");
    QCOMPARE(PixelOf(swatch, swatch->rect().center()), shown);
    QCOMPARE(Child<QCheckBox>(dialog, "Check1")->isChecked(), checked);

    // The colour dialog starts on the colour shown; Cancel restores the value
    // exactly as it was, out of range or not.
    QTest::mouseClick(Child(dialog, "cmdSelect"), Qt::LeftButton);
    // Comparing the whole list also proves that the picker was asked exactly once.
    QCOMPARE(initials, QList<QColor>{shown});
    QTest::mouseClick(Child(dialog, "cmdCancel"), Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(h.start.BackColor, backColor);
    // Neither opening the dialog nor Cancel may write anything, so the store must still be empty.
    QCOMPARE(h.services.store.Size(), std::size_t{0});
}

void TestOptionDialogs::backgroundSteps_data() {
    QTest::addColumn<QList<QColor>>("answers");  // of Select Color in turn; invalid: cancelled
    QTest::addColumn<bool>("untick");
    QTest::addColumn<QString>("close");  // "OK", "Cancel" or "close box"
    QTest::addColumn<int>("backColor");
    QTest::addColumn<int>("fade");
    QTest::addColumn<QString>("storedColor");
    QTest::addColumn<QString>("storedFade");

    const QColor green(10, 200, 30);  // 0x1EC80A = 2017290
    const QColor red(200, 0, 0);      // 200
    const QColor cancelled;
    using L = QList<QColor>;
    // Cancel must bring back the colour from before the dialog opened, not the one before the last
    // pick; the row with two picks tells these apart.
    QTest::newRow("pick, Cancel") << L{green} << false << "Cancel" << 8404992 << 1 << "(none)" << "(none)";
    QTest::newRow("two picks, untick, Cancel")
        << L{green, red} << true << "Cancel" << 8404992 << 1 << "(none)" << "(none)";
    QTest::newRow("pick, untick, OK") << L{green} << true << "OK" << 2017290 << 0 << "2017290" << "0";
    QTest::newRow("pick, OK") << L{green} << false << "OK" << 2017290 << 1 << "2017290" << "1";
    QTest::newRow("two picks, OK keeps the last") << L{green, red} << false << "OK" << 200 << 1 << "200" << "1";
    QTest::newRow("colour dialog cancelled, untick, OK")
        << L{cancelled} << true << "OK" << 8404992 << 0 << "8404992" << "0";
    QTest::newRow("pick, then colour dialog cancelled, OK")
        << L{green, cancelled} << false << "OK" << 2017290 << 1 << "2017290" << "1";
    // The close box treats the two options differently: the pick stays in the live options because
    // it was applied at once, while the untick is lost, and neither is saved.
    QTest::newRow("pick, untick, close box")
        << L{green} << true << "close box" << 2017290 << 1 << "(none)" << "(none)";
    QTest::newRow("untick, close box") << L{} << true << "close box" << 8404992 << 1 << "(none)" << "(none)";
}

void TestOptionDialogs::backgroundSteps() {
    QFETCH(QList<QColor>, answers);
    QFETCH(bool, untick);
    QFETCH(QString, close);
    QFETCH(int, backColor);
    QFETCH(int, fade);
    QFETCH(QString, storedColor);
    QFETCH(QString, storedFade);
    Harness h;  // BackColor 8404992, FadeBackground 1
    QList<QColor> initials;
    QList<QWidget*> parents;
    int next = 0;
    BackgroundDialog dialog(h.start, nullptr, [&](QColor initial, QWidget* parent) -> std::optional<QColor> {
        initials << initial;
        parents << parent;
        // Takes the answers in turn, one for each click on Select Color; a call beyond the list
        // would be out of range.
        const QColor answer = answers.at(next++);
        if (!answer.isValid()) return std::nullopt;
        return answer;
    });
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* swatch = Child(dialog, "Picture1");

    // The default 8404992 as a colour. It moves on only with a valid answer, so after a cancelled
    // colour dialog the next one must be offered the last colour picked.
    QColor expectedInitial(0, 64, 128);
    for (const QColor& answer : answers) {
        QTest::mouseClick(Child(dialog, "cmdSelect"), Qt::LeftButton);
        QCOMPARE(initials.last(), expectedInitial);
        QCOMPARE(parents.last(), &dialog);  // modal over the dialog
        if (answer.isValid()) {
            expectedInitial = answer;
            QCOMPARE(h.start.BackColor, BackgroundDialog::BackColorOf(answer));  // at once
        }
        QCOMPARE(PixelOf(swatch, swatch->rect().center()), expectedInitial);
        // A pick changes the live options but must not touch the store before OK.
        QCOMPARE(h.services.store.Size(), std::size_t{0});
    }
    QCOMPARE(initials.size(), answers.size());
    // The box starts ticked because FadeBackground is 1, so one click unticks it.
    if (untick) Child<QCheckBox>(dialog, "Check1")->click();

    if (close == QLatin1String("close box"))
        QVERIFY(dialog.close());
    else
        QTest::mouseClick(Child(dialog, close == QLatin1String("OK") ? "cmdOK" : "cmdCancel"), Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(h.start.BackColor, backColor);
    QCOMPARE(h.start.FadeBackground, static_cast<std::int16_t>(fade));
    QCOMPARE(QString::fromStdString(Stored(h, store::kBackColor)), storedColor);
    QCOMPARE(QString::fromStdString(Stored(h, store::kFade)), storedFade);
}

void TestOptionDialogs::backgroundThroughThePlatformColorDialog() {
    Harness h;
    h.start.BackColor = 0x112233;
    const auto owner = Owner();
    QColor offered;
    bool picked = false;
    WhenModal<BackgroundDialog>(QStringLiteral("frmBackGround"), [&](BackgroundDialog* d) {
        // First the colour dialog is cancelled, then a colour is picked in it.
        WhenModal<QColorDialog>({}, [&](QColorDialog* colours) {
            offered = colours->currentColor();
            // A different colour is set before rejecting, so the check after the click fails if a
            // cancelled choice leaks into the options.
            colours->setCurrentColor(QColor(1, 2, 3));
            colours->reject();
        });
        QTest::mouseClick(Child(*d, "cmdSelect"), Qt::LeftButton);
        QCOMPARE(h.start.BackColor, 0x112233);
        // Armed again because each WhenModal serves one dialog, and before the click because that
        // blocks until the colour dialog closes.
        WhenModal<QColorDialog>({}, [&](QColorDialog* colours) {
            colours->setCurrentColor(QColor(0x44, 0x55, 0x66));
            colours->accept();
            picked = true;
        });
        QTest::mouseClick(Child(*d, "cmdSelect"), Qt::LeftButton);
        QTest::mouseClick(Child(*d, "cmdOK"), Qt::LeftButton);
    });
    ShowBackgroundDialog(h.start, owner.get());
    // BackColor 0x112233 has red in its low byte, so red is 0x33 and blue 0x11. In the other
    // direction, the pick (0x44, 0x55, 0x66) becomes 0x665544.
    QCOMPARE(offered, QColor(0x33, 0x22, 0x11));
    QVERIFY(picked);
    QCOMPARE(h.start.BackColor, 0x665544);
    QCOMPARE(Stored(h, store::kBackColor), std::to_string(0x665544));
    QCOMPARE(Stored(h, store::kFade), std::string("1"));
}

void TestOptionDialogs::deckBackPlacesAndPictures() {
    Harness h;
    CardPictures pictures;
    DeckDialog dialog(h.start, pictures);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const int lefts[6] = {240, 1440, 2640, 3840, 5040, 6240};
    const int tops[3] = {600, 2160, 3840};
    // The second row runs 6, 7, 8, 11, 10, 9, not in numerical order. Back 11 is thus in the
    // fourth column, at 3840 / 15 = 256 and 2160 / 15 = 144.
    const int backs[3][6] = {{0, 1, 2, 3, 4, 5}, {6, 7, 8, 11, 10, 9}, {12, 13, 14, 15, 16, 17}};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 6; ++column) {
            const int k = backs[row][column];
            QWidget* back = Child(dialog, qPrintable(QStringLiteral("iDeck%1").arg(k)));
            QVERIFY(back);
            QCOMPARE(back->geometry(), QRect(lefts[column] / 15, tops[row] / 15, 72, 100));
            // It shows its own back: compare inside the picture, clear of any border.
            const QImage shown = back->grab().toImage();
            const QImage picture = pictures.Get(iDeck(k)).toImage();
            for (const QPoint at : {QPoint(36, 50), QPoint(20, 30), QPoint(52, 75)})
                QCOMPARE(shown.pixelColor(at), picture.pixelColor(at));
        }
    }
}

void TestOptionDialogs::deckBackClicks_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<bool>("ok");  // else the close box
    QTest::addColumn<int>("chosen");
    QTest::addColumn<QString>("stored");
    using L = QList<int>;
    // A click changes the live index at once and only OK saves it, so chosen and stored differ in
    // the close box rows.
    QTest::newRow("several clicks, OK saves the last") << 13 << L{3, 11, 9} << true << 9 << "9";
    QTest::newRow("close box keeps the last click unsaved") << 13 << L{2, 16} << false << 16 << "(none)";
    QTest::newRow("OK without a click saves the back shown") << 0 << L{} << true << 0 << "0";
    QTest::newRow("the chosen back clicked again") << 17 << L{17} << true << 17 << "17";
    QTest::newRow("index above 17: no border, a click chooses") << 18 << L{7} << true << 7 << "7";
    QTest::newRow("negative index, close box") << -1 << L{} << false << -1 << "(none)";
}

void TestOptionDialogs::deckBackClicks() {
    QFETCH(int, start);
    QFETCH(QList<int>, clicks);
    QFETCH(bool, ok);
    QFETCH(int, chosen);
    QFETCH(QString, stored);
    Harness h;
    h.start.DeckBackIndex = static_cast<std::int16_t>(start);
    CardPictures pictures;
    DeckDialog dialog(h.start, pictures);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    // The mark shows exactly the chosen back: as drawn (two pixels wide, also
    // where the card's own corner is rounded off, standing out from the
    // dialog) and as reported.
    const auto bgr = [](QColor c) { return c.red() | c.green() << 8 | c.blue() << 16; };
    // Samples the dialog's own background near the top edge, above the label's place at y 16 and
    // the first row of backs at y 40.
    const QColor ground = dialog.grab().toImage().pixelColor(dialog.width() / 2, 5);
    auto verifyBorder = [&](int k) {
        // Goes through all the backs, not just the chosen one, so an old mark left behind is
        // caught. For a start of 18 or -1 no i equals k, and every back must be unmarked.
        for (int i = 0; i < kDeckBackCount; ++i) {
            DeckBackChoice* back = dialog.Back(i);
            QCOMPARE(back, Child<DeckBackChoice>(dialog, qPrintable(QStringLiteral("iDeck%1").arg(i))));
            QCOMPARE(back->Bordered(), i == k);
            const QImage shown = back->grab().toImage();
            // The points cover the outer and inner pixel of the mark at two opposite corners, and
            // its inner pixel on the left and top edges. On an unmarked back none of them may have
            // the mark's colour.
            for (const QPoint at : {QPoint(0, 0), QPoint(1, 1), QPoint(1, 50), QPoint(36, 1), QPoint(70, 98), QPoint(71, 99)})
                QCOMPARE(shown.pixelColor(at) == back->MarkColor(), i == k);
            if (i == k) QVERIFY(ContrastRatio(bgr(back->MarkColor()), bgr(ground)) >= 3.0);
        }
    };
    verifyBorder(start);
    // A failed check inside verifyBorder returns only from the lambda, so the test has to stop
    // itself here and in the loop.
    if (QTest::currentTestFailed()) return;
    for (int k : clicks) {
        QTest::mouseClick(dialog.Back(k), Qt::LeftButton, {}, QPoint(30, 40));
        QCOMPARE(h.start.DeckBackIndex, static_cast<std::int16_t>(k));  // at once
        verifyBorder(k);
        if (QTest::currentTestFailed()) return;
        QVERIFY(!h.services.store.Has(store::kDefaults, store::kDeck));
    }
    if (ok)
        QTest::mouseClick(Child(dialog, "Command1"), Qt::LeftButton);
    else
        QVERIFY(dialog.close());
    QVERIFY(!dialog.isVisible());
    QCOMPARE(h.start.DeckBackIndex, static_cast<std::int16_t>(chosen));
    QCOMPARE(QString::fromStdString(Stored(h, store::kDeck)), stored);
}

void TestOptionDialogs::aboutPictureAtEachRatio_data() {
    QTest::addColumn<qreal>("dpr");
    QTest::newRow("1") << 1.0;
    QTest::newRow("1.5") << 1.5;
    QTest::newRow("2") << 2.0;
}

void TestOptionDialogs::aboutPictureAtEachRatio() {
    QFETCH(qreal, dpr);
    const QImage image = RenderAboutPicture(dpr);
    // Half pixels round up: at 1.5 the picture is 563 by 386, from 562.5 by 385.5.
    QCOMPARE(image.size(), QSize(qRound(375 * dpr), qRound(257 * dpr)));
    QCOMPARE(image.devicePixelRatio(), dpr);
    int seeThrough = 0;
    // Counts the pixels that are not opaque and compares once, so a failure reports how many there
    // are.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) seeThrough += image.pixelColor(x, y).alpha() != 255;
    QCOMPARE(seeThrough, 0);
    // The same scene at every ratio: brought down to 1, it matches the picture
    // drawn at 1 (nothing drawn in device pixels by mistake).
    const QImage base = RenderAboutPicture(1).convertToFormat(QImage::Format_RGB32);
    const QImage down = image.scaled(375, 257, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                            .convertToFormat(QImage::Format_RGB32);
    double difference = 0;
    for (int y = 0; y < 257; ++y)
        for (int x = 0; x < 375; ++x) {
            const QColor a = base.pixelColor(x, y), b = down.pixelColor(x, y);
            difference += std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
        }
    // The mean difference per colour channel must stay below 4 of 255. This leaves room for
    // smoothing at edges, while a shape drawn at the wrong scale would shift large areas.
    QVERIFY2(difference / (375.0 * 257 * 3) < 4, qPrintable(QString::number(difference / (375.0 * 257 * 3))));
    // A scene, not a fill: a dark sky at the top, light towards the horizon.
    QVERIFY(base.pixelColor(10, 2).lightness() < 60);
    QVERIFY(base.pixelColor(120, 165).lightness() > 120);
}

void TestOptionDialogs::aboutShowsThePictureBehindOK() {
    AboutDialog dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QImage shown = dialog.grab().toImage();
    // Rendered at the dialog's own ratio so that both images have the same pixel grid and can be
    // compared without scaling.
    const QImage picture = RenderAboutPicture(dialog.devicePixelRatioF());
    // The picture at the top left, cut at the client area's right and bottom.
    for (const QPoint at : {QPoint(0, 0), QPoint(184, 60), QPoint(40, 200), QPoint(367, 242), QPoint(300, 120)})
        QCOMPARE(shown.pixelColor(at), picture.pixelColor(at));
    // The picture is 375 by 257 and the client area 368 by 243, so (367, 242) above was the last
    // visible pixel. The sample points also keep clear of the OK button.
    QTest::mouseClick(Child(dialog, "Command1"), Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

void TestOptionDialogs::musicCreditsText() {
    const QString expected = QStringLiteral(
        "Music graciously provided by\r\n\r\nThe Corvalen Team\r\n\r\nwww.tamberlyn.com");
    QCOMPARE(MusicCreditsText(), expected);
    MusicCreditsDialog dialog;
    auto* label = Child<QLabel>(dialog, "Label1");
    QVERIFY(label);
    QCOMPARE(label->text(), expected);
    // Each CR LF is one line break: five lines, the second and fourth empty.
    QLabel plain(QStringLiteral("Music graciously provided by\n\nThe Corvalen Team\n\nwww.tamberlyn.com"), &dialog);
    // Font, alignment and geometry are copied so that only the treatment of the line breaks can
    // make the images differ. The plain label is a child of the dialog but declared after it, so
    // it is destroyed first and not deleted twice.
    plain.setFont(label->font());
    plain.setAlignment(label->alignment());
    plain.setGeometry(label->geometry());
    label->show();
    plain.show();
    QCOMPARE(label->grab().toImage(), plain.grab().toImage());
}
