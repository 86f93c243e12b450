#include "test_verdict.h"

#include "QtStartFixture.h"
#include "WindowLookup.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <memory>

#include "Advice.h"
#include "Catalogue.h"
#include "ExtraPanelLabel.h"
#include "ExtraPanels.h"
#include "GameWindow.h"
#include "SearchWorker.h"
#include "TableView.h"
#include "support/Harness.h"
#include "support/VerdictDeals.h"

using namespace corvalen;
namespace games = testing::games;
namespace text = panel_text;

namespace {

// Milliseconds to wait for the worker: long enough under ThreadSanitizer.
constexpr int kWait = 30000;
// A search that polls its cancel flag stops within milliseconds (more on a
// loaded machine, the worker at the lowest priority); one that does not runs
// on to its 10 s budget.
constexpr double kCancelSeenMs = 5000;

QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

ExtraPanelLabel* VerdictPanel(GameWindow* w) { return w->ExtraPanelOf(ExtraPanel::Verdict); }
QString Shown(GameWindow* w) { return VerdictPanel(w)->FullText(); }

QByteArray NameOf(int game) { return QByteArray(Catalogue()[static_cast<std::size_t>(game)].name.data()); }

// Closes each win dialog as soon as it shows, while it lives.
class WinDialogCloser {
public:
    WinDialogCloser() {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (QWidget* dialog = QApplication::activeModalWidget())
                if (auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("OKButton"))) {
                    ++closed;
                    ok->click();
                }
        });
        timer_.start(5);
    }
    int closed = 0;

private:
    QTimer timer_;
};

// An action as the player makes it through the window: a click or double
// click where the control shows, or a click on the command's button.
bool PlayThroughTheWindow(QtStartFixture& f, GameWindow* w, Action a) {
    if (a.kind == Action::Kind::Command) {
        auto* button = w->Table()->findChild<QPushButton*>(QStringLiteral("Command%1").arg(a.target));
        if (!button || !button->isEnabled()) return false;
        button->click();
        return true;
    }
    const QPoint at = f.PointOn(a.target, QtStartFixture::Scan::FromCentre);
    if (at.x() < 0) return false;
    if (a.kind == Action::Kind::DblClick)
        QTest::mouseDClick(w->windowHandle(), Qt::LeftButton, {}, w->Table()->mapTo(w, at));
    else
        QTest::mouseClick(w->Table(), Qt::LeftButton, {}, at);
    return true;
}

std::vector<int> Dealt(const Start& start) { return {start.ShuffleDeck.begin() + 1, start.ShuffleDeck.begin() + 53}; }

}  // namespace

void TestVerdict::verdictOfEachFamily_data() {
    QTest::addColumn<int>("game");
    QTest::addColumn<std::vector<int>>("order");
    QTest::addColumn<bool>("winnable");
    // The sequence, pyramid and pair games.
    const auto family = [](int game) {
        return game == games::kGolf || game == games::kPyramid || game == games::kMonteCarlo;
    };
    for (const auto& d : testing::WinnableDeals())
        if (family(d.game)) QTest::newRow(NameOf(d.game) + " won") << d.game << d.order << true;
    for (const auto& d : testing::LostDeals())
        if (family(d.game)) QTest::newRow(NameOf(d.game) + " lost") << d.game << d.order << false;
}

void TestVerdict::verdictOfEachFamily() {
    QFETCH(int, game);
    QFETCH(std::vector<int>, order);
    QFETCH(bool, winnable);
    QtStartFixture f(3);
    GameWindow* w = f.Open(game, order);
    QVERIFY(w);
    // Beside the game's panels, which keep their number and places.
    QVERIFY(VerdictPanel(w)->isVisible());
    const int panels = w->GetGame()->PanelCount();
    QVERIFY(VerdictPanel(w)->geometry().left() >= w->PanelLabel(panels)->geometry().right());
    QTRY_COMPARE_WITH_TIMEOUT(Shown(w), Q(winnable ? text::kCanBeWon : text::kCannotBeWon), kWait);
    if (!winnable) return;
    // Played to the win: the panel empties.
    WinDialogCloser closer;
    Game& g = *w->GetGame();
    for (const Action& a : g.Search(SearchLimits{}).line) QVERIFY(PlayThroughTheWindow(f, w, a));
    QTRY_VERIFY(f.start.deal.GameWon);
    QCOMPARE(closer.closed, 1);
    QCOMPARE(Shown(w), QString());
}

void TestVerdict::aClickCancelsASlowSearch() {
    QtStartFixture f(3);
    GameWindow* w = f.Open(games::kDoubleAuldLangSyne, testing::SlowDeal());
    QVERIFY(w);
    SearchWorker& worker = f.services.Worker();
    QCOMPARE(Shown(w), Q(text::kThinking));
    // The thread has taken up the latest search given and runs it.
    const auto searching = [&worker] {
        const SearchWorker::Record r = worker.Statistics();
        return worker.Busy() && r.started == r.given && r.given == r.ran + r.cancelled + 1;
    };
    QTRY_VERIFY_WITH_TIMEOUT(searching(), kWait);
    const SearchWorker::Record before = worker.Statistics();
    ActionList legal;
    for (int click = 0; click < 4; ++click) {
        QTRY_VERIFY_WITH_TIMEOUT(searching(), kWait);  // each search under way
        QTest::qWait(20);
        w->GetGame()->LegalActions(legal);
        QVERIFY(!legal.Empty());
        QVERIFY(PlayThroughTheWindow(f, w, legal[0]));
        QCOMPARE(Shown(w), Q(text::kThinking));
    }
    // Each click stopped the search running; none of them gave an answer.
    QTRY_COMPARE_WITH_TIMEOUT(worker.Statistics().cancelled, before.cancelled + 4, kWait);
    QCOMPARE(worker.Statistics().ran, before.ran);
    // Each search saw its flag far sooner than its own 10 s budget would have
    // ended it (bench_verdict --cancels times it).
    const SearchWorker::Record after = worker.Statistics();
    QCOMPARE(after.cancelMs.size(), before.cancelMs.size() + 4);
    for (std::size_t k = before.cancelMs.size(); k < after.cancelMs.size(); ++k)
        QVERIFY2(after.cancelMs[k] < kCancelSeenMs, QByteArray::number(after.cancelMs[k]));
    QVERIFY(worker.Busy());  // on the position now
    QCOMPARE(Shown(w), Q(text::kThinking));
}

void TestVerdict::rapidClicksNeverShowAnOldVerdict() {
    // A winnable Pyramid deal whose positions are quickly searched, three
    // moves in, where most moves lose: moves there, each soon undone, so that
    // answers come in for positions already left. Every verdict shown is
    // checked against the position it showed for, taken at that moment.
    QtStartFixture f(3);
    GameWindow* w = f.Open(games::kPyramid, testing::WinnableDeals()[1].order);
    QVERIFY(w);
    Game& g = *w->GetGame();
    QTRY_COMPARE_WITH_TIMEOUT(Shown(w), Q(text::kCanBeWon), kWait);
    for (int move = 0; move < 3; ++move) {
        QTest::keyClick(w, Qt::Key_H);
        const HintPlaces hint = f.start.Advice().CurrentHint();  // the first click takes it away
        for (const Action& a : hint.clicks) QVERIFY(PlayThroughTheWindow(f, w, a));
    }
    std::vector<std::pair<QString, std::unique_ptr<GameSnapshot>>> shown;
    QObject::connect(VerdictPanel(w), &ExtraPanelLabel::FullTextChanged,
                     [&](const QString& t) { shown.emplace_back(t, g.SaveAtLastMove()); });
    for (int round = 0; round < 24; ++round) {
        std::vector<PlayedMove> moves;
        ForEachMove(*g.Save(), [&](const PlayedMove& m, std::unique_ptr<GameSnapshot>) { moves.push_back(m); });
        if (moves.empty()) break;
        const PlayedMove& m = moves[moves.size() - 1 - static_cast<std::size_t>(round) % moves.size()];
        QVERIFY(PlayThroughTheWindow(f, w, m.first));
        if (m.clicks == 2) QVERIFY(PlayThroughTheWindow(f, w, m.second));
        QTest::qWait(round % 3);  // now and then a search answers in between
        if (round % 4 != 3) QTest::keyClick(w, Qt::Key_Z, Qt::ControlModifier);
        QTest::qWait(round % 2);
    }
    QTRY_VERIFY_WITH_TIMEOUT(Shown(w) != Q(text::kThinking), kWait);
    int verdicts = 0;
    for (const auto& [t, position] : shown) {
        if (t != Q(text::kCanBeWon) && t != Q(text::kCannotBeWon) && t != Q(text::kTooHardToTell)) continue;
        ++verdicts;
        const SearchResult truth = position->Search(SearchLimits{});
        const std::string_view expected = truth.verdict == Verdict::Winnable      ? text::kCanBeWon
                                          : truth.verdict == Verdict::NotWinnable ? text::kCannotBeWon
                                                                                  : text::kTooHardToTell;
        QCOMPARE(t, Q(expected));
    }
    QVERIFY(verdicts >= 1);
    QVERIFY(f.services.Worker().Statistics().given >= 8);
}

void TestVerdict::followingEveryHintWins_data() {
    QTest::addColumn<int>("game");
    QTest::addColumn<std::vector<int>>("order");
    for (const auto& d : testing::WinnableDeals()) QTest::newRow(NameOf(d.game)) << d.game << d.order;
}

void TestVerdict::followingEveryHintWins() {
    QFETCH(int, game);
    QFETCH(std::vector<int>, order);
    QtStartFixture f(3);
    GameWindow* w = f.Open(game, order);
    QVERIFY(w);
    QTRY_COMPARE_WITH_TIMEOUT(Shown(w), Q(text::kCanBeWon), kWait);
    WinDialogCloser closer;
    Game& g = *w->GetGame();
    int hints = 0;
    while (!f.start.deal.GameWon && hints < 300) {
        const std::unique_ptr<GameSnapshot> before = g.Save();
        QTest::keyClick(w, Qt::Key_H);
        QTRY_VERIFY_WITH_TIMEOUT(!w->Table()->Outlines(TableMark::Hint).empty(), kWait);
        const HintPlaces hint = f.start.Advice().CurrentHint();
        QVERIFY(!hint.clicks.empty());
        QVERIFY(g.Save()->Equals(*before));  // the hint plays nothing
        ++hints;
        for (const Action& a : hint.clicks) QVERIFY(PlayThroughTheWindow(f, w, a));
    }
    QVERIFY(f.start.deal.GameWon);
    QTRY_COMPARE(closer.closed, 1);
    QVERIFY(hints >= 10);
    QCOMPARE(Shown(w), QString());
    QVERIFY(!Item(w, "mnuGameHint")->isEnabled());  // not once the deal is won
}

void TestVerdict::aHintShowsAMomentAndAnyClickTakesItAway() {
    QtStartFixture f(3);
    GameWindow* w = f.Open(games::kGolf, testing::WinnableDeals()[0].order);
    QVERIFY(w);
    QTRY_COMPARE_WITH_TIMEOUT(Shown(w), Q(text::kCanBeWon), kWait);
    TableView* table = w->Table();
    const std::int16_t score = f.start.deal.Score;
    Item(w, "mnuGameHint")->trigger();
    const std::vector<QRect> outlines = table->Outlines(TableMark::Hint);
    QCOMPARE(outlines.size(), std::size_t{1});
    // Its own colour just outside the card, where a pick shows only grey.
    const QImage shot = table->grab().toImage();
    const QPoint ring(outlines[0].center().x(), outlines[0].bottom() + 3);
    QCOMPARE(QColor(shot.pixel(ring * shot.devicePixelRatio())), MarkStyle(TableMark::Hint).colour);
    QCOMPARE(f.start.deal.Score, score);
    // A click where no card lies takes it away at once.
    QTest::mouseClick(table, Qt::LeftButton, {}, QPoint(5, table->height() - 5));
    QVERIFY(table->Outlines(TableMark::Hint).empty());
    // Left alone, it goes by itself.
    QTest::keyClick(w, Qt::Key_H);
    QVERIFY(!table->Outlines(TableMark::Hint).empty());
    QTRY_VERIFY_WITH_TIMEOUT(table->Outlines(TableMark::Hint).empty(), 10 * GameWindow::kHintMilliseconds);
    QCOMPARE(f.start.deal.Score, score);
}

void TestVerdict::noMovesLeftOnAStuckDeal() {
    QtStartFixture f(3);
    f.store.Write("Defaults", "ShowWinnable", "0");
    GameWindow* w = f.Open(games::kFourteenOut, testing::StuckFourteenOut());
    QVERIFY(w);
    QVERIFY(!Item(w, "mnuOptionsShowWinnable")->isChecked());
    // Said even with the verdict off, in the panel, nothing popping up.
    QCOMPARE(Shown(w), Q(text::kNoMovesLeft));
    QVERIFY(VerdictPanel(w)->isVisible());
    QVERIFY(!QApplication::activeModalWidget());
    QTest::keyClick(w, Qt::Key_H);
    QCOMPARE(Shown(w), Q(text::kNoMovesLeft));
    QVERIFY(w->Table()->Outlines(TableMark::Hint).empty());
    QCOMPARE(f.services.Worker().Statistics().given, std::uint64_t{0});
    f.start.RunCommand(Command::GameDeal);
    QVERIFY(Shown(w) != Q(text::kNoMovesLeft));
}

void TestVerdict::winnableOnlyDealsTheFirstWinnableShuffle_data() {
    QTest::addColumn<int>("game");
    QTest::addColumn<std::vector<std::vector<int>>>("shuffles");  // the first dealt unfiltered; the last wins
    const auto lost = [](int game) {
        for (const auto& d : testing::LostDeals())
            if (d.game == game) return d.order;
        return std::vector<int>{};
    };
    for (const auto& d : testing::WinnableDeals()) {
        if (d.game == games::kRobert) continue;  // the stock games by Treasure Trove
        std::vector<std::vector<int>> shuffles{d.order};
        shuffles.push_back(lost(d.game));
        if (d.game == games::kGolf)
            for (const auto& o : testing::MoreLostGolfDeals()) shuffles.push_back(o);
        shuffles.push_back(d.order);
        QTest::newRow(NameOf(d.game)) << d.game << shuffles;
    }
}

void TestVerdict::winnableOnlyDealsTheFirstWinnableShuffle() {
    QFETCH(int, game);
    QFETCH(std::vector<std::vector<int>>, shuffles);
    auto random = std::make_unique<testing::OrderedRandom>(shuffles);
    testing::OrderedRandom& shuffled = *random;
    QtStartFixture f(std::move(random));
    GameWindow* w = f.Open(game);
    QVERIFY(w);
    Game& g = *w->GetGame();
    QCOMPARE(Dealt(f.start), shuffles.front());
    Item(w, "mnuOptionsWinnableOnly")->trigger();
    QVERIFY(Item(w, "mnuOptionsWinnableOnly")->isChecked());
    const std::int32_t counted = f.start.TotalGames;
    const std::unique_ptr<GameSnapshot> before = g.Save();
    Item(w, "mnuGameDeal")->trigger();
    QCOMPARE(Shown(w), Q(text::kLookingForWinnable));
    // The old table stays and takes no clicks; nothing is counted.
    QVERIFY(!Item(w, "mnuGameUndo")->isEnabled() && !Item(w, "mnuGameHint")->isEnabled());
    for (int id = 0; id < g.Table().Count(); ++id) {
        const QPoint at = f.PointOn(id, QtStartFixture::Scan::FromCentre);
        if (at.x() < 0) continue;
        QTest::mouseClick(w->Table(), Qt::LeftButton, {}, at);
        QTest::mouseClick(w->Table(), Qt::LeftButton, {}, at);
        break;
    }
    QVERIFY(g.Save()->Equals(*before));
    QCOMPARE(f.start.TotalGames, counted);
    QVERIFY(w->menuBar()->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(!f.start.Advice().Finding(), kWait);
    QCOMPARE(Dealt(f.start), shuffles.back());
    QCOMPARE(shuffled.Shuffles(), static_cast<int>(shuffles.size()));
    QCOMPARE(f.start.TotalGames, counted + 1);
    QCOMPARE(Shown(w), Q(text::kCanBeWon));
}

void TestVerdict::bothOptionsSavedAndReadBack() {
    const auto ini = [](QtStartFixture& f) {
        QFile file(f.dir.filePath(QStringLiteral("Corvalen.ini")));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };
    {
        QtStartFixture f(3);
        GameWindow* w = f.Open(games::kGolf);
        QVERIFY(w);
        QVERIFY(Item(w, "mnuOptionsShowWinnable")->isChecked());  // the defaults
        QVERIFY(!Item(w, "mnuOptionsWinnableOnly")->isChecked());
        Item(w, "mnuOptionsShowWinnable")->trigger();
        Item(w, "mnuOptionsWinnableOnly")->trigger();
        QVERIFY(!Item(w, "mnuOptionsShowWinnable")->isChecked());
        QVERIFY(!VerdictPanel(w)->isVisible());
        f.store.Flush();
        QVERIFY(ini(f).contains(QStringLiteral("ShowWinnable=0")));
        QVERIFY(ini(f).contains(QStringLiteral("WinnableOnly=1")));
    }
    struct Stored {
        const char* value;
        bool show, only;
    };
    for (const Stored& s : {Stored{"0", false, false}, Stored{"1", true, true}, Stored{"yes", true, false},
                            Stored{"2", true, false}, Stored{"", true, false}}) {
        QtStartFixture f(3);
        f.store.Write("Defaults", "ShowWinnable", s.value);
        f.store.Write("Defaults", "WinnableOnly", s.value);
        f.store.Write("Defaults", "BackColor", "255");
        GameWindow* w = f.Open(games::kGolf);
        QVERIFY2(w, s.value);
        QCOMPARE(Item(w, "mnuOptionsShowWinnable")->isChecked(), s.show);
        QCOMPARE(Item(w, "mnuOptionsWinnableOnly")->isChecked(), s.only);
        QCOMPARE(f.start.BackColor, 255);  // the other settings read as they stand
        if (s.only) QTRY_VERIFY_WITH_TIMEOUT(!f.start.Advice().Finding(), kWait);
    }
}

void TestVerdict::thePanelNeverWidensTheWindow() {
    for (const int game : {games::kGolf, games::kFivePiles}) {
        QtStartFixture f(3);
        GameWindow* w = f.Open(game);
        QVERIFY(w);
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        const int width = w->width();
        QList<QRect> panels;
        for (int n = 1; n <= w->GetGame()->PanelCount(); ++n) panels << w->PanelLabel(n)->geometry();
        ExtraPanelLabel* verdict = VerdictPanel(w);
        // The deal's verdict first, so that it does not come over the text below.
        QTRY_VERIFY_WITH_TIMEOUT(verdict->FullText() != Q(text::kThinking), kWait);
        const QString longText = QString(400, QLatin1Char('x'));
        verdict->SetFullText(longText);
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QApplication::processEvents();
        QCOMPARE(w->width(), width);
        for (int n = 1; n <= w->GetGame()->PanelCount(); ++n) QCOMPARE(w->PanelLabel(n)->geometry(), panels[n - 1]);
        QVERIFY(verdict->text() != longText);
        QVERIFY(verdict->text().endsWith(QChar(0x2026)));
        QVERIFY(verdict->geometry().right() <= w->statusBar()->width());
        // Every text the panel says fits the common window whole.
        for (const std::string_view t : {text::kThinking, text::kCanBeWon, text::kCannotBeWon, text::kTooHardToTell,
                                         text::kLookingForWinnable, text::kNoWinnableFound, text::kNoMovesLeft}) {
            verdict->SetFullText(Q(t));
            QCOMPARE(verdict->text(), Q(t));
        }
    }
}
