/*
 * Plays each game of the catalogue at random through its window and watches the status bar. The
 * panels' rectangles are taken once after the deal, the texts each panel lists are measured
 * against those widths, and then 400 random steps compare places and shown texts with what was
 * found at the start. The deal's seed and the step generator's seed both come from the game's
 * index, so a row starts from the same seeds on every run.
 */
#include "test_panels.h"

#include "QtStartFixture.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <random>

#include "Catalogue.h"
#include "GameWindow.h"
#include "TableView.h"

using namespace corvalen;

void TestPanels::panelsStayPutThroughPlay_data() {
    QTest::addColumn<int>("game");
    for (std::size_t i = 0; i < Catalogue().size(); ++i)
        QTest::newRow(std::string(Catalogue()[i].name).c_str()) << static_cast<int>(i);
}

void TestPanels::panelsStayPutThroughPlay() {
    QFETCH(int, game);
    QtStartFixture fixture(static_cast<std::uint32_t>(97 + game));
    GameWindow* w = fixture.Open(game);
    QVERIFY(w);
    Game& g = *w->GetGame();
    // A won deal's dialog is closed as soon as it shows.
    QTimer closer;
    // A modal dialog holds up the click or command that opened it in an event loop of its own; the
    // timer still fires in there, and without it the play would wait for ever.
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (QWidget* dialog = QApplication::activeModalWidget())
            if (auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("OKButton"))) ok->click();
    });
    closer.start(5);

    const auto places = [&] {
        // A label that wants a new size only posts a layout request. Delivered here, it takes
        // effect before geometry() is read; otherwise a panel about to move would still report its
        // old place.
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QList<QRect> r;
        for (int n = 1; n <= g.PanelCount(); ++n) r.push_back(w->PanelLabel(n)->geometry());
        return r;
    };
    const QList<QRect> dealt = places();
    QCOMPARE(dealt.size(), g.PanelCount());
    for (int n = 1; n <= g.PanelCount(); ++n) QVERIFY(dealt[n - 1].width() >= 96);

    // Every text a panel can show fits it whole.
    QLabel probe;
    // Frame, margins and font all count in sizeHint(), so the width compared is that of a whole
    // label, not of the bare text.
    probe.setFrameStyle(QFrame::Panel | QFrame::Sunken);
    probe.setContentsMargins(3, 0, 3, 0);
    probe.setFont(w->PanelLabel(1)->font());
    for (int n = 1; n <= g.PanelCount(); ++n) {
        for (const std::string& text : g.PanelTexts(n)) {
            probe.setText(QString::fromStdString(text));
            QVERIFY2(probe.sizeHint().width() <= dealt[n - 1].width(), text.c_str());
        }
    }

    std::mt19937 random(static_cast<std::uint32_t>(game));
    const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    ActionList legal;
    for (int step = 0; step < 400; ++step) {
        const int roll = pick(100);
        // Of 100 rolls, 0 to 2 deal, 3 and 4 redeal, 5 to 8 undo, and the other 91 make a legal
        // move.
        if (roll < 3) {
            fixture.start.RunCommand(Command::GameDeal);
        } else if (roll < 5) {
            fixture.start.RunCommand(Command::GameRedeal);
        } else if (roll < 9) {
            fixture.start.RunCommand(Command::GameUndo);
        } else {
            g.LegalActions(legal);
            if (legal.Empty()) {
                fixture.start.RunCommand(Command::GameDeal);
            } else {
                const Action a = legal[pick(legal.Size())];
                // An action that is no click, or whose target yields no point, is performed on the
                // game directly.
                const QPoint at = a.kind == Action::Kind::Click ? fixture.PointOn(a.target) : QPoint(-1, -1);
                if (at.x() >= 0)
                    QTest::mouseClick(w->Table(), Qt::LeftButton, {}, at);  // as the player clicks
                else
                    g.Perform(a);
            }
        }
        for (int n = 1; n <= g.PanelCount(); ++n) {
            const std::string shown = g.Panel(n);
            const std::vector<std::string> texts = g.PanelTexts(n);
            // The width check above covers listed texts only, so a shown text missing from the
            // list would escape it.
            QVERIFY2(std::find(texts.begin(), texts.end(), shown) != texts.end(),
                     qPrintable(QStringLiteral("panel %1 shows \"%2\", not among its texts").arg(n).arg(QString::fromStdString(shown))));
        }
        QCOMPARE(places(), dealt);
    }
}
