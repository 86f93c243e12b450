#include "test_drag.h"

#include "QtStartFixture.h"
#include "WindowLookup.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "CardPictures.h"
#include "GameWindow.h"
#include "TableMarks.h"
#include "TableMotion.h"
#include "TableView.h"
#include "pairs/frmAces.h"
#include "sequence/frmGolf.h"
#include "support/AcesDeals.h"
#include "support/Harness.h"

using namespace corvalen;
namespace games = corvalen::testing::games;

namespace {

using Scan = QtStartFixture::Scan;

GameWindow* Window(QtStartFixture& f) { return f.services.CurrentWindow(); }
TableView* View(QtStartFixture& f) { return Window(f)->Table(); }
Game& GameOf(QtStartFixture& f) { return *Window(f)->GetGame(); }

// Where the pointer goes to be over a place: on the part of it that shows, or
// its middle where it is hidden.
QPoint Over(QtStartFixture& f, int control) {
    const QPoint at = f.PointOn(control, Scan::FromCentre);
    if (at.x() >= 0) return at;
    const PixelRect r = GameOf(f).Table()[control].Pixels(View(f)->Transform());
    return {r.x + r.width / 2, r.y + r.height / 2};
}

// The table drawn at `scale`: the window sized so that its view holds the
// table at that scale exactly.
void ScaleTo(QtStartFixture& f, double scale) {
    GameWindow* w = Window(f);
    TableView* view = w->Table();
    const QSize table(759, view->height() - (w->GetGame()->ToolbarDocked() ? 0 : 28));
    const QSize frame = w->size() - view->size();
    const int top = w->GetGame()->ToolbarDocked() ? 0 : 28;
    w->resize(frame + QSize(qCeil(table.width() * scale), qCeil(table.height() * scale) + top));
    QTRY_VERIFY(std::abs(view->Scale() - scale) < 0.002);
}

// A card the pointer can drag and a place it can be dropped on, found by
// pressing on every card in turn and moving the pointer past the drag
// distance; each drag is put back before the button is released.
struct Found {
    int source = -1, target = -1;
    bool twoClicks = false;
};
Found FindDrag(QtStartFixture& f) {
    TableView* view = View(f);
    const CardTable& t = GameOf(f).Table();
    const QPoint step(QApplication::startDragDistance() + 2, 0);
    for (int id = 0; id < t.Count(); ++id) {
        const QPoint at = f.PointOn(id, Scan::FromCentre);
        if (at.x() < 0) continue;
        QTest::mousePress(view, Qt::LeftButton, {}, at);
        QTest::mouseMove(view, at + step);
        Found found;
        if (const auto& drag = view->Router().Dragging(); drag && !drag->targets.empty())
            found = {id, drag->targets.front(), drag->twoClicks};
        view->CancelDrag();
        QTest::mouseRelease(view, Qt::LeftButton, {}, at + step);
        if (found.source >= 0) return found;
    }
    return {};
}

// Presses on the card, moves the pointer in steps to `to`, runs `there` with
// the button still held, and releases.
template <typename There>
void DragTo(QtStartFixture& f, int source, QPoint to, There there) {
    TableView* view = View(f);
    const QPoint from = f.PointOn(source, Scan::FromCentre);
    QTest::mousePress(view, Qt::LeftButton, {}, from);
    for (int k = 1; k <= 4; ++k) QTest::mouseMove(view, from + (to - from) * k / 4);
    there();
    QTest::mouseRelease(view, Qt::LeftButton, {}, to);
}

QStringList Panels(QtStartFixture& f) {
    QStringList out;
    for (int n = 1; n <= GameOf(f).PanelCount(); ++n) out << Window(f)->PanelLabel(n)->text();
    return out;
}

// The outline's colour at the middle of the edge of a place farthest from the
// dragged card.
QColor OutlineBeside(QtStartFixture& f, int target) {
    TableView* view = View(f);
    const TableTransform& at = view->Transform();
    const TableMarkStyle style = MarkStyle(TableMark::DropTarget);
    const int width = std::max(1, at.Length(style.width * kTwipsPerPixel));
    const int out = std::max(1, at.Length(style.outside * kTwipsPerPixel)) + width;
    const PixelRect r = GameOf(f).Table()[target].Pixels(at);
    const auto& drag = view->Router().Dragging();
    const QRect held(drag->x - drag->grabX, drag->y - drag->grabY, r.width, r.height);
    const int mid = out - width / 2;  // a pixel the stroke covers whole
    const QPoint sides[] = {{r.x - mid, r.y + r.height / 2}, {r.x + r.width - 1 + mid, r.y + r.height / 2},
                            {r.x + r.width / 2, r.y - mid}, {r.x + r.width / 2, r.y + r.height - 1 + mid}};
    const QImage shot = view->grab().toImage();
    for (const QPoint p : sides)
        if (!held.contains(p)) return shot.pixelColor(p);
    return {};
}

// Closes the win dialog when it opens, noting whether moves were still being
// seen at that moment.
void CloseNextWinDialog(TableView* view, bool* movingThen, int tries = 400) {
    QTimer::singleShot(5, [=] {
        QWidget* dialog = QApplication::activeModalWidget();
        auto* ok = dialog ? dialog->findChild<QPushButton*>(QStringLiteral("OKButton")) : nullptr;
        if (!ok) {
            if (tries > 0) CloseNextWinDialog(view, movingThen, tries - 1);
            return;
        }
        *movingThen = view->Moving();
        ok->click();
    });
}

}  // namespace

TestDrag::TestDrag() = default;
TestDrag::~TestDrag() = default;

void TestDrag::cleanup() {
    fixture_.reset();
    twin_.reset();
}

void TestDrag::dropOnATargetIsTheClicks_data() {
    QTest::addColumn<int>("game");
    QTest::addColumn<double>("scale");
    QTest::newRow("Golf") << games::kGolf << 1.0;
    QTest::newRow("Golf at 1.5") << games::kGolf << 1.5;
    QTest::newRow("Pyramid") << games::kPyramid << 1.0;
    QTest::newRow("Fourteen Out") << games::kFourteenOut << 1.0;
    QTest::newRow("Aces Square at 0.6") << games::kAcesSquare << 0.6;
    QTest::newRow("Robert") << games::kRobert << 1.0;
    QTest::newRow("Auld Lang Syne at 2.37") << games::kAuldLangSyne << 2.37;
}

// A card dropped on a place it can go makes the move its clicks make: the same
// position, panels and history entry.
void TestDrag::dropOnATargetIsTheClicks() {
    QFETCH(int, game);
    QFETCH(double, scale);
    fixture_ = std::make_unique<QtStartFixture>(31);
    twin_ = std::make_unique<QtStartFixture>(31);
    QVERIFY(fixture_->Open(game) && twin_->Open(game));
    if (scale != 1.0) ScaleTo(*fixture_, scale);
    const auto dealt = GameOf(*fixture_).Save();
    const Found found = FindDrag(*fixture_);
    QVERIFY2(found.source >= 0, "no card to drag on this deal");
    QVERIFY(GameOf(*fixture_).Save()->Equals(*dealt));  // looking changed nothing

    int over = -2;
    QColor outline;
    DragTo(*fixture_, found.source, Over(*fixture_, found.target), [&] {
        const auto& drag = View(*fixture_)->Router().Dragging();
        QVERIFY(drag.has_value());
        over = drag->over;
        if (over >= 0) outline = OutlineBeside(*fixture_, over);
    });
    QVERIFY(over >= 0);
    QCOMPARE(outline, MarkStyle(TableMark::DropTarget).colour);

    twin_->ClickOn(found.source, Scan::FromCentre);
    if (found.twoClicks) GameOf(*twin_).Click(over);  // as the router clicks it, wherever it shows
    QVERIFY(!GameOf(*twin_).Save()->Equals(*dealt));
    QVERIFY(GameOf(*fixture_).Save()->Equals(*GameOf(*twin_).Save()));
    QCOMPARE(Panels(*fixture_), Panels(*twin_));
    QCOMPARE(fixture_->start.deal.Score, twin_->start.deal.Score);
    // One history entry each, taking both back to the deal.
    Item(Window(*fixture_), "mnuGameUndo")->trigger();
    Item(Window(*twin_), "mnuGameUndo")->trigger();
    QVERIFY(GameOf(*fixture_).Save()->Equals(*dealt));
    QVERIFY(GameOf(*twin_).Save()->Equals(*dealt));
    QCOMPARE(GameOf(*fixture_).CanUndo(), GameOf(*twin_).CanUndo());
    QVERIFY(GameOf(*fixture_).CanRedo());
}

void TestDrag::dropElsewhereOrEscapeChangesNothing_data() {
    QTest::addColumn<int>("game");
    QTest::newRow("Golf") << games::kGolf;
    QTest::newRow("Pyramid") << games::kPyramid;
    QTest::newRow("Fourteen Out") << games::kFourteenOut;
    QTest::newRow("Robert") << games::kRobert;
    QTest::newRow("Auld Lang Syne") << games::kAuldLangSyne;
}

void TestDrag::dropElsewhereOrEscapeChangesNothing() {
    QFETCH(int, game);
    fixture_ = std::make_unique<QtStartFixture>(31);
    QVERIFY(fixture_->Open(game));
    const auto dealt = GameOf(*fixture_).Save();
    const Found found = FindDrag(*fixture_);
    QVERIFY(found.source >= 0);
    TableView* view = View(*fixture_);
    // On the bare table at the bottom left, where no card lies.
    const QPoint bare(3, view->height() - 3);
    QCOMPARE(GameOf(*fixture_).Table().HitTest(bare.x(), bare.y(), view->Transform()), -1);
    DragTo(*fixture_, found.source, bare, [&] { QVERIFY(view->Dragging()); });
    QVERIFY(!view->Dragging());
    QVERIFY(GameOf(*fixture_).Save()->Equals(*dealt));
    QVERIFY(!GameOf(*fixture_).HasPick());
    QVERIFY(!GameOf(*fixture_).CanUndo());

    // Esc over the target puts the card back; the release then does nothing.
    DragTo(*fixture_, found.source, Over(*fixture_, found.target), [&] {
        QVERIFY(view->Router().Dragging()->over >= 0);
        QTest::keyClick(Window(*fixture_), Qt::Key_Escape);
        QVERIFY(!view->Dragging());
    });
    QVERIFY(GameOf(*fixture_).Save()->Equals(*dealt));
    QVERIFY(!GameOf(*fixture_).HasPick());
}

// Pyramid: a card picked by a click, then another dragged onto its partner:
// the pick goes first, and the move is that of the two clicks alone.
void TestDrag::aDragDropsThePickMadeBefore() {
    fixture_ = std::make_unique<QtStartFixture>(31);
    twin_ = std::make_unique<QtStartFixture>(31);
    QVERIFY(fixture_->Open(games::kPyramid) && twin_->Open(games::kPyramid));
    const Found found = FindDrag(*fixture_);
    QVERIFY(found.source >= 0 && found.twoClicks);
    // Another free card to pick first.
    Game& g = GameOf(*fixture_);
    ActionList legal;
    g.LegalActions(legal);
    int other = -1;
    for (const Action a : legal) {
        bool changed = false;
        if (a.kind == Action::Kind::Click && a.target != found.source && a.target != found.target &&
            g.OnCopy(a, changed) == Outcome::Pick)
            other = a.target;
    }
    if (other < 0) QSKIP("no third free card on this deal");
    fixture_->ClickOn(other, Scan::FromCentre);
    QVERIFY(g.HasPick());
    const auto picked = g.Save();
    int over = -1;
    DragTo(*fixture_, found.source, Over(*fixture_, found.target), [&] { over = View(*fixture_)->Router().Dragging()->over; });
    QVERIFY(over >= 0);
    twin_->ClickOn(found.source, Scan::FromCentre);
    GameOf(*twin_).Click(over);
    QVERIFY(g.Save()->Equals(*GameOf(*twin_).Save()));
    QVERIFY(!g.Save()->Equals(*picked));
}

// Options > Drag Cards off (and saved so): a press, a move and a release over
// another card is no click at all, as before dragging was there.
void TestDrag::draggingTurnedOff() {
    fixture_ = std::make_unique<QtStartFixture>(31);
    GameWindow* w = fixture_->Open(games::kGolf);
    QVERIFY(w);
    const Found found = FindDrag(*fixture_);
    QVERIFY(found.source >= 0);
    QAction* item = Item(w, "mnuOptionsDrag");
    QVERIFY(item && item->isCheckable() && item->isChecked());
    item->trigger();
    QVERIFY(!item->isChecked() && !fixture_->start.DragCards);
    QCOMPARE(fixture_->store.Read("Defaults", "DragCards", ""), std::string("0"));
    const auto dealt = GameOf(*fixture_).Save();
    DragTo(*fixture_, found.source, Over(*fixture_, found.target), [&] { QVERIFY(!View(*fixture_)->Dragging()); });
    QVERIFY(GameOf(*fixture_).Save()->Equals(*dealt));
    // Off in the next run too.
    fixture_->start.LoadDisplayOptions();
    QVERIFY(!fixture_->start.DragCards);
}

// Which cards a move is seen moving, from the table's looks before and after.
void TestDrag::glidesBetweenTwoLooks() {
    struct Place {
        bool visible;
        Picture picture;
        int left = 0;
    };
    struct Case {
        const char* what;
        std::vector<Place> before, after;
        int clicked;
        std::vector<std::pair<int, int>> glides;  // from, to (-1: leaves play)
    };
    const Picture back = iDeck(3), none{};
    const std::vector<Case> cases{
        {"a card onto the waste, covering it",
         {{true, back, 0}, {true, iCard(5), 1500}, {true, iCard(9), 3000}},
         {{true, back, 0}, {true, iCard(9), 1500}, {false, iCard(9), 3000}},
         2,
         {{2, 1}}},
        {"a pair taken away, the picked one grey",
         {{true, iGCard(4), 0}, {true, iCard(9), 1500}, {true, iCard(20), 3000}},
         {{false, iGCard(4), 0}, {false, iCard(9), 1500}, {true, iCard(20), 3000}},
         1,
         {{0, -1}, {1, -1}}},
        {"a card turned from the stock",
         {{true, back, 0}, {true, iCard(5), 1500}},
         {{true, back, 0}, {true, iCard(12), 1500}},
         0,
         {{0, 1}}},
        {"a card that shows from nowhere just shows",
         {{true, iCard(7), 0}, {true, iCard(5), 1500}},
         {{true, iCard(7), 0}, {true, iCard(12), 1500}},
         0,
         {}},
        {"picking and dropping move nothing",
         {{true, iCard(5), 0}, {true, iGCard(6), 1500}},
         {{true, iGCard(5), 0}, {true, iCard(6), 1500}},
         0,
         {}},
        {"of a face shown twice, the nearer copy moves",
         {{true, iCard(7), 0}, {true, iCard(7 + 52), 9000}, {false, none, 7500}},
         {{false, iCard(7), 0}, {false, iCard(7), 9000}, {true, iCard(7), 7500}},
         1,
         {{0, -1}, {1, 2}}},
        {"a place that moves with its card",
         {{true, iCard(30), 0}, {true, iCard(31), 1500}},
         {{true, iCard(30), 600}, {true, iCard(31), 1500}},
         -1,
         {{0, 0}}},
        {"a card covered by a face-down one stays in play",
         {{true, iCard(30), 0}},
         {{true, back, 0}},
         -1,
         {}},
        {"one left on an empty pile's picture leaves play",
         {{true, iCard(30), 0}},
         {{true, EmptyPilePicture(), 0}},
         -1,
         {{0, -1}}},
    };
    for (const Case& c : cases) {
        CardTable before, after;
        for (const Place& p : c.before) before.SetPicture(before.Add(p.left, 900), p.picture);
        for (std::size_t i = 0; i < c.before.size(); ++i) before.SetVisible(static_cast<int>(i), c.before[i].visible);
        for (const Place& p : c.after) after.SetPicture(after.Add(p.left, 900), p.picture);
        for (std::size_t i = 0; i < c.after.size(); ++i) after.SetVisible(static_cast<int>(i), c.after[i].visible);
        std::vector<std::pair<int, int>> seen;
        for (const Glide& g : GlidesBetween(LooksOf(before), after, c.clicked)) seen.emplace_back(g.from, g.to);
        std::sort(seen.begin(), seen.end());
        QVERIFY2(seen == c.glides, c.what);
    }
}

// With the animations on, a move changes the table's state at once; the card
// is only drawn on its way, the place it lands on showing what it showed, and
// a click ends the drawing. Undo and deals never wait for it.
void TestDrag::movesAreOnlyDrawn() {
    fixture_ = std::make_unique<QtStartFixture>(31, true);
    GameWindow* w = fixture_->Open(games::kGolf);
    QVERIFY(w);
    auto& golf = dynamic_cast<frmGolf&>(*w->GetGame());
    TableView* view = w->Table();
    QVERIFY(view->Animations());
    const Picture waste = golf.Table().GetPicture(golf.pWaste);
    const QString score = w->PanelLabel(2)->text();
    fixture_->ClickOn(golf.pDeck);
    QVERIFY(golf.Table().GetPicture(golf.pWaste) != waste);
    QVERIFY(w->PanelLabel(2)->text() != score);
    QVERIFY(view->Moving());
    // The waste still shows its old card: the middle of the place as the old face draws it.
    const PixelRect r = golf.Table()[golf.pWaste].Pixels(view->Transform());
    const QImage shot = view->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage old = CardPictures::Render(waste, 1.0).convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(shot.copy(r.x + 10, r.y + 10, 52, 80), old.copy(10, 10, 52, 80));
    // A press ends it and is handled as usual.
    QTest::mousePress(view, Qt::LeftButton, {}, QPoint(3, view->height() - 3));
    QVERIFY(!view->Moving());
    QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(3, view->height() - 3));

    fixture_->ClickOn(golf.pDeck);
    const auto turned = golf.Save();
    Item(w, "mnuGameUndo")->trigger();
    QVERIFY(!golf.Save()->Equals(*turned));  // taken back at once
    fixture_->start.RunCommand(Command::GameDeal);
    QVERIFY(!view->Moving());  // a deal shows at once

    // Options > Animations off, saved.
    QAction* item = Item(w, "mnuOptionsAnimations");
    QVERIFY(item && item->isChecked());
    item->trigger();
    QVERIFY(!view->Animations() && !item->isChecked());
    QCOMPARE(fixture_->store.Read("Defaults", "Animations", ""), std::string("0"));
    fixture_->ClickOn(golf.pDeck);
    QVERIFY(!view->Moving());
}

// Aces Square played to its win with the animations on: the win dialog opens
// when the last pair has faded, not before.
void TestDrag::winDialogOpensAfterTheLastMove() {
    fixture_ = std::make_unique<QtStartFixture>(5, true);
    GameWindow* w = fixture_->Open(games::kAcesSquare, testing::AcesOrder(testing::kSquare, testing::StockOfPairs()));
    QVERIFY(w);
    auto& aces = dynamic_cast<frmAces&>(*w->GetGame());
    const auto pair = [&](int a, int b) {
        fixture_->ClickOn(aces.P1(a));
        fixture_->ClickOn(aces.P1(b));
    };
    for (int j = 0; j < 18; ++j) pair(0, 4);
    pair(1, 2);
    Item(w, "mnuGameGroup")->trigger();
    for (std::size_t k = 0; k + 1 < testing::kClosingPairs.size(); ++k)
        pair(testing::kClosingPairs[k].first, testing::kClosingPairs[k].second);
    bool movingThen = true;
    CloseNextWinDialog(w->Table(), &movingThen);
    QElapsedTimer clock;
    clock.start();
    pair(testing::kClosingPairs.back().first, testing::kClosingPairs.back().second);
    QVERIFY(fixture_->start.deal.GameWon);
    QVERIFY(!movingThen);
    QVERIFY(clock.elapsed() >= TableMotion::kFadeMs);
}
