#include "test_keyboard.h"

#include "QtStartFixture.h"
#include "WindowLookup.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <functional>
#include <set>

#include "CardNames.h"
#include "CardPictures.h"
#include "GameWindow.h"
#include "HelpWindow.h"
#include "TableMarks.h"
#include "TableView.h"
#include "foundation/frmCarpet.h"
#include "pairs/frmMonte.h"
#include "pyramid/frmPyramid.h"
#include "sequence/frmGolf.h"
#include "stock/frmRobert.h"
#include "support/Harness.h"

using namespace corvalen;
namespace games = corvalen::testing::games;

namespace {

// A key pressed on the window, as the keyboard gives it: to the widget with
// the focus, through the window's shortcuts.
void Key(GameWindow* w, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(w->windowHandle(), key, mods);
}

GameWindow* Opened(QtStartFixture& f, int game, const std::vector<int>& order = {}) {
    GameWindow* w = f.Open(game, order);
    if (!w) return nullptr;
    w->activateWindow();
    if (!QTest::qWaitForWindowActive(w)) return nullptr;
    return w;
}

std::optional<FocusPlace> PlaceOf(TableView* view, const std::function<bool(const FocusPlace&)>& is) {
    for (const FocusPlace& p : view->FocusPlaces())
        if (is(p)) return p;
    return std::nullopt;
}

// Walks the ring to the place with arrow keys, towards it along the longer
// way each time; where the arrows would go round in a circle, with Tab from
// the first place. False when the place is not one the ring can stand on.
bool WalkTo(GameWindow* w, const std::function<bool(const FocusPlace&)>& is) {
    TableView* view = w->Table();
    const std::optional<FocusPlace> target = PlaceOf(view, is);
    if (!target) return false;
    std::set<std::pair<int, int>> seen;
    for (int steps = 0; steps < 80; ++steps) {
        const std::optional<FocusPlace> at = view->Focused();
        if (!at) {
            Key(w, Qt::Key_Home);
            continue;
        }
        if (is(*at)) return true;
        if (!seen.insert({at->control, at->button}).second) break;
        const int dx = target->CentreX() - at->CentreX(), dy = target->CentreY() - at->CentreY();
        Key(w, std::abs(dx) > std::abs(dy) ? (dx > 0 ? Qt::Key_Right : Qt::Key_Left)
                                           : (dy > 0 ? Qt::Key_Down : Qt::Key_Up));
    }
    Key(w, Qt::Key_Home);
    for (std::size_t i = 0; i <= view->FocusPlaces().size(); ++i) {
        if (view->Focused() && is(*view->Focused())) return true;
        Key(w, Qt::Key_Tab);
    }
    return false;
}

bool WalkToControl(GameWindow* w, int control) {
    return WalkTo(w, [control](const FocusPlace& p) { return p.control == control; });
}

QPushButton* CommandButton(GameWindow* w, int id) {
    return w->Table()->findChild<QPushButton*>(QStringLiteral("Command%1").arg(id));
}

bool WalkToButton(GameWindow* w, int id) {
    QPushButton* button = CommandButton(w, id);
    return button && WalkTo(w, [&](const FocusPlace& p) { return p.button >= 0 && w->Table()->Button(p.button) == button; });
}

// What a modal dialog shows when it opens: its title, and whether a default
// button takes Return; then it is closed with its default button.
struct SeenDialog {
    bool seen = false;
    QString title;
    QString defaultButton;
};
void InspectNextDialog(SeenDialog* out, int tries = 600) {
    QTimer::singleShot(5, [=] {
        QWidget* modal = QApplication::activeModalWidget();
        auto* dialog = qobject_cast<QDialog*>(modal);
        if (!dialog) {
            if (tries > 0) InspectNextDialog(out, tries - 1);
            return;
        }
        out->seen = true;
        out->title = dialog->windowTitle();
        QPushButton* chosen = nullptr;
        if (auto* box = qobject_cast<QMessageBox*>(dialog)) chosen = box->defaultButton();
        for (QPushButton* b : dialog->findChildren<QPushButton*>())
            if (!chosen && b->isDefault()) chosen = b;
        if (chosen) out->defaultButton = chosen->text();
        if (chosen)
            chosen->click();
        else
            dialog->reject();
    });
}

struct AccessibleChild {
    QString name;
    QAccessible::State state;
    QRect rect;
};

// The table's children that are card places, in the table's order.
std::vector<AccessibleChild> CardPlacesRead(TableView* view) {
    std::vector<AccessibleChild> out;
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(view);
    if (!table) return out;
    for (int i = 0; i < table->childCount(); ++i) {
        QAccessibleInterface* c = table->child(i);
        if (c && !c->object() && c->role() == QAccessible::Button)
            out.push_back({c->text(QAccessible::Name), c->state(), c->rect()});
    }
    return out;
}

QStringList Names(const std::vector<AccessibleChild>& children) {
    QStringList names;
    for (const AccessibleChild& c : children) names << c.name;
    names.sort();
    return names;
}

QString N(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

TestKeyboard::TestKeyboard() = default;
TestKeyboard::~TestKeyboard() = default;

void TestKeyboard::cleanup() { fixture_.reset(); }

void TestKeyboard::ringMovesToTheNearestPlaceInEachDirection_data() {
    QTest::addColumn<int>("game");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("to");
    // Golf: P1(i) in row i div 7, column i mod 7; the stock and waste below.
    QTest::newRow("Golf right") << games::kGolf << frmGolf::P1(8) << int(Qt::Key_Right) << frmGolf::P1(9);
    QTest::newRow("Golf left") << games::kGolf << frmGolf::P1(8) << int(Qt::Key_Left) << frmGolf::P1(7);
    QTest::newRow("Golf up") << games::kGolf << frmGolf::P1(8) << int(Qt::Key_Up) << frmGolf::P1(1);
    QTest::newRow("Golf down") << games::kGolf << frmGolf::P1(8) << int(Qt::Key_Down) << frmGolf::P1(15);
    QTest::newRow("Golf home") << games::kGolf << frmGolf::P1(20) << int(Qt::Key_Home) << frmGolf::P1(0);
    QTest::newRow("Golf left edge") << games::kGolf << frmGolf::P1(7) << int(Qt::Key_Left) << frmGolf::P1(7);
    QTest::newRow("Golf stock to waste") << games::kGolf << frmGolf::pDeck << int(Qt::Key_Right) << frmGolf::pWaste;
    // Pyramid: row r of r + 1 cards, each row's cards half a card either side
    // of those above; the stock and waste at the top right.
    QTest::newRow("Pyramid right") << games::kPyramid << frmPyramid::P1(4) << int(Qt::Key_Right) << frmPyramid::P1(5);
    QTest::newRow("Pyramid left") << games::kPyramid << frmPyramid::P1(4) << int(Qt::Key_Left) << frmPyramid::P1(3);
    QTest::newRow("Pyramid up") << games::kPyramid << frmPyramid::P1(4) << int(Qt::Key_Up) << frmPyramid::P1(1);
    QTest::newRow("Pyramid down") << games::kPyramid << frmPyramid::P1(4) << int(Qt::Key_Down) << frmPyramid::P1(7);
    QTest::newRow("Pyramid stock to waste") << games::kPyramid << frmPyramid::P1(frmPyramid::kStock)
                                            << int(Qt::Key_Right) << frmPyramid::P1(frmPyramid::kWaste);
    // Monte Carlo: five rows of five.
    QTest::newRow("Monte Carlo right") << games::kMonteCarlo << frmMonte::P1(12) << int(Qt::Key_Right) << frmMonte::P1(13);
    QTest::newRow("Monte Carlo left") << games::kMonteCarlo << frmMonte::P1(12) << int(Qt::Key_Left) << frmMonte::P1(11);
    QTest::newRow("Monte Carlo up") << games::kMonteCarlo << frmMonte::P1(12) << int(Qt::Key_Up) << frmMonte::P1(7);
    QTest::newRow("Monte Carlo down") << games::kMonteCarlo << frmMonte::P1(12) << int(Qt::Key_Down) << frmMonte::P1(17);
    QTest::newRow("Monte Carlo end") << games::kMonteCarlo << frmMonte::P1(0) << int(Qt::Key_End) << frmMonte::P1(24);
    // Robert: the stock above the waste, the foundation to their right.
    QTest::newRow("Robert down") << games::kRobert << frmRobert::Deck << int(Qt::Key_Down) << frmRobert::WasteDeck;
    QTest::newRow("Robert right") << games::kRobert << frmRobert::Deck << int(Qt::Key_Right) << frmRobert::Foundation;
    QTest::newRow("Robert up") << games::kRobert << frmRobert::WasteDeck << int(Qt::Key_Up) << frmRobert::Deck;
    QTest::newRow("Robert left") << games::kRobert << frmRobert::Foundation << int(Qt::Key_Left) << frmRobert::Deck;
    // Carpet: four rows of five, the first two places of the lower rows the
    // other way round; foundations left and right of rows 1 and 2.
    QTest::newRow("Carpet right") << games::kCarpet << frmCarpet::P1(6) << int(Qt::Key_Right) << frmCarpet::P1(5);
    QTest::newRow("Carpet left") << games::kCarpet << frmCarpet::P1(6) << int(Qt::Key_Left) << frmCarpet::F(0);
    QTest::newRow("Carpet up") << games::kCarpet << frmCarpet::P1(6) << int(Qt::Key_Up) << frmCarpet::P1(0);
    QTest::newRow("Carpet down") << games::kCarpet << frmCarpet::P1(6) << int(Qt::Key_Down) << frmCarpet::P1(11);
}

void TestKeyboard::ringMovesToTheNearestPlaceInEachDirection() {
    QFETCH(int, game);
    QFETCH(int, from);
    QFETCH(int, key);
    QFETCH(int, to);
    fixture_ = std::make_unique<QtStartFixture>(7);
    GameWindow* w = Opened(*fixture_, game);
    QVERIFY(w);
    QVERIFY(w->Table()->hasFocus());
    QVERIFY(WalkToControl(w, from));
    Key(w, static_cast<Qt::Key>(key));
    QCOMPARE(N(w->GetGame()->ControlName(w->Table()->FocusedControl())), N(w->GetGame()->ControlName(to)));
    QVERIFY(w->Table()->RingShown());
}

// Tab goes through the places in reading order, then to the toolbar's
// buttons; Shift+Tab comes back onto the table's last place.
void TestKeyboard::tabWalksThePlacesThenTheToolbar() {
    fixture_ = std::make_unique<QtStartFixture>(7);
    GameWindow* w = Opened(*fixture_, games::kGolf);
    QVERIFY(w);
    TableView* view = w->Table();
    Key(w, Qt::Key_Home);
    QCOMPARE(view->FocusedControl(), frmGolf::P1(0));
    std::vector<int> walked{view->FocusedControl()};
    for (int i = 0; i < 36; ++i) {
        Key(w, Qt::Key_Tab);
        walked.push_back(view->FocusedControl());
    }
    // Row by row, then the stock and waste row below the columns.
    std::vector<int> expected;
    for (int i = 0; i < 35; ++i) expected.push_back(frmGolf::P1(i));
    expected.push_back(frmGolf::pDeck);
    expected.push_back(frmGolf::pWaste);
    QCOMPARE(walked, expected);
    Key(w, Qt::Key_Tab);
    QVERIFY(!view->hasFocus());
    auto* select = w->ToolBar()->widgetForAction(w->ToolBar()->findChild<QAction*>(QStringLiteral("select")));
    QCOMPARE(QApplication::focusWidget(), select);
    for (int i = 0; i < 4; ++i) Key(w, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w->ToolBar()->widgetForAction(w->ToolBar()->findChild<QAction*>(QStringLiteral("help"))));
    // Back from the toolbar onto the table's last place, and Space clicks it.
    for (int i = 0; i < 5; ++i) Key(w, Qt::Key_Tab, Qt::ShiftModifier);
    QVERIFY(view->hasFocus());
    QCOMPARE(view->FocusedControl(), frmGolf::pWaste);
    Key(w, Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(view->FocusedControl(), frmGolf::pDeck);
    const Picture waste = w->GetGame()->Table().GetPicture(frmGolf::pWaste);
    Key(w, Qt::Key_Space);
    QVERIFY(w->GetGame()->Table().GetPicture(frmGolf::pWaste) != waste);
}

// Where the toolbar lies over the table (Vertical), Tab from the last place
// reaches it too, and comes back onto the table from its last button.
void TestKeyboard::tabReachesAToolbarLyingOverTheTable() {
    fixture_ = std::make_unique<QtStartFixture>(7);
    GameWindow* w = Opened(*fixture_, games::kVertical);
    QVERIFY(w);
    QVERIFY(!w->GetGame()->ToolbarDocked());
    TableView* view = w->Table();
    QToolBar* bar = w->ToolBar();
    Key(w, Qt::Key_End);
    const int last = view->FocusedControl();
    QVERIFY(last >= 0);
    Key(w, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), bar->widgetForAction(bar->findChild<QAction*>(QStringLiteral("select"))));
    for (int i = 0; i < 5; ++i) Key(w, Qt::Key_Tab);
    QVERIFY(view->hasFocus());
    Key(w, Qt::Key_Home);
    const int first = view->FocusedControl();
    Key(w, Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), bar->widgetForAction(bar->findChild<QAction*>(QStringLiteral("help"))));
    Key(w, Qt::Key_Tab);
    QCOMPARE(view->FocusedControl(), first);
    QVERIFY(first != last);
}

// A card taken from the table takes the ring to the nearest place left (the
// card above it in its column); a place that stays keeps it.
void TestKeyboard::ringStaysOrGoesToTheNearestPlaceAfterAMove() {
    fixture_ = std::make_unique<QtStartFixture>(7);
    GameWindow* w = Opened(*fixture_, games::kGolf);
    QVERIFY(w);
    auto& golf = dynamic_cast<frmGolf&>(*w->GetGame());
    TableView* view = w->Table();
    QVERIFY(WalkToControl(w, frmGolf::pDeck));
    Key(w, Qt::Key_Space);
    QCOMPARE(view->FocusedControl(), frmGolf::pDeck);
    // Turn the stock until a bottom card plays, then play it from the ring.
    int playable = -1;
    for (int turns = 0; playable < 0 && turns < 16; ++turns) {
        for (int c = 0; c < 7 && playable < 0; ++c)
            if (frmGolf::CanPlay(golf.S(), 28 + c, kGolf)) playable = 28 + c;
        if (playable < 0) Key(w, Qt::Key_Space);
    }
    QVERIFY2(playable >= 0, "no bottom card plays in this deal");
    QVERIFY(WalkToControl(w, frmGolf::P1(playable)));
    Key(w, Qt::Key_Return);
    QVERIFY(!golf.Table().Visible(frmGolf::P1(playable)));
    QCOMPARE(view->FocusedControl(), frmGolf::P1(playable - 7));
}

// Esc drops a pick made from the ring: the card shows its own face again.
void TestKeyboard::escapeDropsAPick() {
    fixture_ = std::make_unique<QtStartFixture>(7);
    GameWindow* w = Opened(*fixture_, games::kMonteCarlo);
    QVERIFY(w);
    Game& game = *w->GetGame();
    int picked = -1;
    for (int i = 0; i < 25 && picked < 0; ++i) {
        bool changed = false;
        if (game.OnCopy(ClickOn(frmMonte::P1(i)), changed) == Outcome::Pick && changed) picked = frmMonte::P1(i);
    }
    QVERIFY(picked >= 0);
    const Picture face = game.Table().GetPicture(picked);
    QVERIFY(WalkToControl(w, picked));
    Key(w, Qt::Key_Space);
    QVERIFY(game.HasPick());
    QVERIFY(game.Table().GetPicture(picked) != face);
    QVERIFY(w->Table()->PlaceName(picked).startsWith(QLatin1String("picked: ")));
    Key(w, Qt::Key_Escape);
    QVERIFY(!game.HasPick());
    QCOMPARE(game.Table().GetPicture(picked), face);
    QCOMPARE(w->Table()->FocusedControl(), picked);
}

// Shift+Return on Pyramid's stock card is the double press that moves it onto
// the waste; Return alone is the single click that picks it.
void TestKeyboard::shiftReturnIsADoublePress() {
    using testing::Card;
    fixture_ = std::make_unique<QtStartFixture>(9);
    // A five of hearts on the stock, a nine of clubs under it.
    GameWindow* w = Opened(*fixture_, games::kPyramid, testing::OrderWith({{23, Card(5, 2)}, {22, Card(9, 0)}, {24, Card(2, 1)}}));
    QVERIFY(w);
    const CardTable& t = w->GetGame()->Table();
    const int stock = frmPyramid::P1(frmPyramid::kStock), waste = frmPyramid::P1(frmPyramid::kWaste);
    QVERIFY(WalkToControl(w, stock));
    Key(w, Qt::Key_Return);
    QCOMPARE(t.GetPicture(stock), iGCard(Card(5, 2)));
    QVERIFY(fixture_->start.deal.PickActive);
    Key(w, Qt::Key_Escape);
    QCOMPARE(t.GetPicture(stock), iCard(Card(5, 2)));
    Key(w, Qt::Key_Return, Qt::ShiftModifier);
    QCOMPARE(t.GetPicture(waste), iCard(Card(5, 2)));  // plain, not the picked face
    QCOMPARE(t.GetPicture(stock), iCard(Card(9, 0)));
    QVERIFY(!fixture_->start.deal.PickActive);
    QCOMPARE(w->Table()->FocusedControl(), stock);
    QCOMPARE(w->Table()->PlaceName(stock), QStringLiteral("stock: nine of clubs, 22 cards"));
}

// A game button is a place of the ring while it is enabled; Space runs it.
void TestKeyboard::buttonsAreClickedFromTheRing() {
    fixture_ = std::make_unique<QtStartFixture>(7);
    GameWindow* w = Opened(*fixture_, games::kMonteCarlo);
    QVERIFY(w);
    Game& game = *w->GetGame();
    QPushButton* consolidate = CommandButton(w, frmMonte::kConsolidate);
    QVERIFY(consolidate);
    const auto onButton = [&](const FocusPlace& p) { return p.button >= 0 && w->Table()->Button(p.button) == consolidate; };
    QCOMPARE(PlaceOf(w->Table(), onButton).has_value(), consolidate->isEnabled());
    // A pair taken from the ring leaves gaps for Consolidate to close.
    ActionList actions;
    game.LegalActions(actions);
    int first = -1, second = -1;
    for (const Action a : actions) {
        const std::array<Action, 1> one{a};
        if (a.kind != Action::Kind::Click || game.Preview(one, nullptr) != Outcome::Pick) continue;
        for (const Action b : actions) {
            const std::array<Action, 2> two{a, b};
            if (b.kind == Action::Kind::Click && b != a && game.Preview(two, nullptr) == Outcome::Move) {
                first = a.target;
                second = b.target;
                break;
            }
        }
        if (first >= 0) break;
    }
    QVERIFY2(first >= 0, "no pair in this deal");
    QVERIFY(WalkToControl(w, first));
    Key(w, Qt::Key_Space);
    QVERIFY(WalkToControl(w, second));
    Key(w, Qt::Key_Space);
    QVERIFY(!game.Table().Visible(first) || !game.Table().Visible(second));
    QVERIFY(consolidate->isEnabled());
    const auto before = game.Save();
    QVERIFY(WalkToButton(w, frmMonte::kConsolidate));
    Key(w, Qt::Key_Return);
    QVERIFY(!game.Save()->Equals(*before));
    // The ring stays on the button.
    QVERIFY(w->Table()->Focused() && w->Table()->Button(w->Table()->Focused()->button) == consolidate);
}

void TestKeyboard::ringIsDrawnOutsideThePlaceAtEveryScale_data() {
    QTest::addColumn<double>("scale");
    QTest::newRow("own size") << 1.0;
    QTest::newRow("half") << 0.5;
    QTest::newRow("larger") << 1.6;
}

// The ring lies outside the place, white dashes on black, so that it shows on
// any table; its style is none of the other marks' and not the picked grey.
void TestKeyboard::ringIsDrawnOutsideThePlaceAtEveryScale() {
    QFETCH(double, scale);
    const TableMarkStyle ring = MarkStyle(TableMark::Focus);
    for (const TableMark other : {TableMark::DropTarget, TableMark::Hint}) {
        const TableMarkStyle o = MarkStyle(other);
        QVERIFY(o.colour != ring.colour || o.dashed != ring.dashed || o.under != ring.under);
    }
    QVERIFY(MarkStyle(TableMark::DropTarget).colour != MarkStyle(TableMark::Hint).colour);

    fixture_ = std::make_unique<QtStartFixture>(7);
    GameWindow* w = Opened(*fixture_, games::kMonteCarlo);
    QVERIFY(w);
    TableView* view = w->Table();
    const Game& game = *w->GetGame();
    w->resize(w->size() * scale);
    QTRY_VERIFY(std::abs(view->Scale() - scale) < 0.2 || view->Scale() == TableView::kLeastScale);
    // Once the pictures at this scale are drawn (stand-ins show before).
    const auto shot = [&] {
        QImage last;
        for (int tries = 0; tries < 100; ++tries) {
            QTest::qWait(20);
            const QImage now = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
            if (now == last) break;
            last = now;
        }
        return last;
    };
    const QImage without = shot();
    QVERIFY(!view->RingShown());  // not before a key moved it
    QVERIFY(WalkToControl(w, frmMonte::P1(12)));
    QVERIFY(view->RingShown());
    const QImage with = shot();
    const QRect place = view->PlaceRect(*view->Focused());
    const qreal dpr = with.devicePixelRatio();
    // Around the place, outside it: black and white pixels, none before.
    int white = 0, black = 0, changedInside = 0;
    const auto at = [&](const QImage& img, int x, int y) { return img.pixel(qRound(x * dpr), qRound(y * dpr)); };
    for (int x = place.left() - 12; x <= place.right() + 12; ++x) {
        for (int y = place.top() - 12; y <= place.bottom() + 12; ++y) {
            if (x < 0 || y < 0 || x >= view->width() || y >= view->height()) continue;
            if (at(with, x, y) == at(without, x, y)) continue;
            if (place.contains(x, y)) {
                ++changedInside;
                continue;
            }
            const QRgb c = at(with, x, y);
            if (qGray(c) > 230) ++white;
            if (qGray(c) < 25) ++black;
        }
    }
    QCOMPARE(changedInside, 0);
    QVERIFY2(white > place.width() && black > place.width(), qPrintable(QStringLiteral("%1 white, %2 black").arg(white).arg(black)));
    // A mouse click hides it until the next key.
    fixture_->ClickOn(frmMonte::P1(0));
    QVERIFY(!view->RingShown());
    (void)game;
}

void TestKeyboard::wholeDealWonWithTheKeyboard_data() {
    QTest::addColumn<int>("game");
    QTest::newRow("Golf") << games::kGolf;
    QTest::newRow("Monte Carlo") << games::kMonteCarlo;
}

// The search's winning line for a deal, played with the arrow keys, Space and
// Shift+Return alone, up to the win dialog.
void TestKeyboard::wholeDealWonWithTheKeyboard() {
    QFETCH(int, game);
    fixture_ = std::make_unique<QtStartFixture>(11);
    GameWindow* w = Opened(*fixture_, game);
    QVERIFY(w);
    SearchLimits limits;
    limits.maxNodes = 2'000'000;
    SearchResult found = w->GetGame()->Search(limits);
    for (int deals = 0; found.verdict != Verdict::Winnable && deals < 40; ++deals) {
        Key(w, Qt::Key_F2);  // Game > Deal
        QCOMPARE(fixture_->services.CurrentWindow(), w);
        found = w->GetGame()->Search(limits);
    }
    QVERIFY2(found.verdict == Verdict::Winnable, "no winnable deal among the first deals");
    QVERIFY(!found.line.empty());
    SeenDialog win;
    for (std::size_t i = 0; i < found.line.size(); ++i) {
        const Action a = found.line[i];
        if (a.kind == Action::Kind::Command) {
            QVERIFY2(WalkToButton(w, a.target), qPrintable(QStringLiteral("move %1: the button").arg(i)));
        } else {
            QVERIFY2(WalkToControl(w, a.target), qPrintable(QStringLiteral("move %1: %2").arg(i).arg(N(w->GetGame()->ControlName(a.target)))));
        }
        if (i + 1 == found.line.size()) InspectNextDialog(&win);
        if (a.kind == Action::Kind::DblClick)
            Key(w, Qt::Key_Return, Qt::ShiftModifier);
        else
            Key(w, Qt::Key_Space);
    }
    QTRY_VERIFY_WITH_TIMEOUT(win.seen, 10000);
    QVERIFY(fixture_->start.deal.GameWon);
    // The win dialog keeps Qt's defaults: a name, and a default button.
    QVERIFY(!win.title.isEmpty());
    QVERIFY(!win.defaultButton.isEmpty());
}

// F2 deals, Ctrl+R deals the same order again, F1 opens the game's rules,
// Ctrl+Q is File > Exit; each shows beside its menu item.
void TestKeyboard::shortcutsReachTheirCommandsAndShowInMenus() {
    fixture_ = std::make_unique<QtStartFixture>(7);
    GameWindow* w = Opened(*fixture_, games::kGolf);
    QVERIFY(w);
    Game& golf = *w->GetGame();
    struct Case {
        const char* item;
        const char* key;
    };
    for (const Case c : {Case{"mnuGameDeal", "F2"}, Case{"mnuGameRedeal", "Ctrl+R"}, Case{"mnuHelpRules", "F1"},
                         Case{"mnuFileExit", "Ctrl+Q"}})
        QCOMPARE(Item(w, c.item)->shortcut(), QKeySequence(QString::fromLatin1(c.key)));

    const auto dealt = golf.Save();
    Key(w, Qt::Key_Space);  // the ring's first click: a move or none
    QVERIFY(WalkToControl(w, frmGolf::pDeck));
    Key(w, Qt::Key_Space);
    QVERIFY(!golf.Save()->Equals(*dealt));
    Key(w, Qt::Key_R, Qt::ControlModifier);
    QVERIFY(golf.Save()->Equals(*dealt));
    Key(w, Qt::Key_F2);
    QVERIFY(!golf.Save()->Equals(*dealt));

    Key(w, Qt::Key_F1);
    QTRY_VERIFY(fixture_->services.GetHelpWindow() && fixture_->services.GetHelpWindow()->isVisible());
    fixture_->services.GetHelpWindow()->hide();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));

    // Ctrl+Q triggers File > Exit itself (whose question is the exit's own);
    // the item is cut from the program here, so that the test goes on.
    QAction* exit = Item(w, "mnuFileExit");
    QObject::disconnect(exit, &QAction::triggered, nullptr, nullptr);
    QSignalSpy triggered(exit, &QAction::triggered);
    Key(w, Qt::Key_Q, Qt::ControlModifier);
    QCOMPARE(triggered.count(), 1);
}

// Every key of the window's actions runs one command only.
void TestKeyboard::noTwoShortcutsAreEqual() {
    fixture_ = std::make_unique<QtStartFixture>(7);
    for (const int game : {games::kGolf, games::kMonteCarlo}) {
        GameWindow* w = Opened(*fixture_, game);
        QVERIFY(w);
        std::map<QString, QString> owner;
        for (QAction* a : w->findChildren<QAction*>()) {
            for (const QKeySequence& k : a->shortcuts()) {
                const QString key = k.toString(QKeySequence::PortableText);
                const auto [it, fresh] = owner.emplace(key, a->objectName());
                QVERIFY2(fresh, qPrintable(key + QStringLiteral(": ") + it->second + QStringLiteral(" and ") + a->objectName()));
            }
        }
        QVERIFY(owner.count(QStringLiteral("F2")) && owner.count(QStringLiteral("Ctrl+Z")) && owner.count(QStringLiteral("Esc")));
    }
}

// The table's children: every place the ring can stand on, a card place a
// button named by what it shows, with its rectangle at the current scale.
void TestKeyboard::accessibleTreeNamesEveryPlace() {
    fixture_ = std::make_unique<QtStartFixture>(7);
    GameWindow* w = Opened(*fixture_, games::kGolf);
    QVERIFY(w);
    auto& golf = dynamic_cast<frmGolf&>(*w->GetGame());
    TableView* view = w->Table();
    const DealGlobals& deal = fixture_->start.deal;
    // Golf deals P1(i) from DealtDeck(i + 1) and one card onto the waste; 16 stay in the stock.
    const auto expected = [&](int stock) {
        QStringList names;
        for (int i = 0; i < 35; ++i)
            if (golf.Table().Visible(frmGolf::P1(i))) names << N(CardName(deal.DealtDeck[static_cast<std::size_t>(i + 1)]));
        names << QStringLiteral("face-down stock, %1 cards").arg(stock);
        names << QStringLiteral("waste: ") + N(CardName(golf.S().WasteCard));
        names.sort();
        return names;
    };
    QCOMPARE(Names(CardPlacesRead(view)), expected(16));
    QCOMPARE(CardName(7 + 26), std::string("seven of hearts"));  // the words, from rank and suit

    // After turning the stock twice and playing a card.
    QVERIFY(WalkToControl(w, frmGolf::pDeck));
    Key(w, Qt::Key_Space);
    Key(w, Qt::Key_Space);
    QCOMPARE(Names(CardPlacesRead(view)), expected(14));
    int playable = -1;
    for (int c = 0; c < 7 && playable < 0; ++c)
        if (frmGolf::CanPlay(golf.S(), 28 + c, kGolf)) playable = 28 + c;
    if (playable >= 0) {
        QVERIFY(WalkToControl(w, frmGolf::P1(playable)));
        Key(w, Qt::Key_Space);
        QCOMPARE(CardPlacesRead(view).size(), std::size_t{36});
        QCOMPARE(Names(CardPlacesRead(view)), expected(14));
    }

    // The focused one is focused, and the rectangles follow the scale.
    for (const double scale : {1.0, 0.6}) {
        if (scale != 1.0) {
            w->resize(w->size() * scale);
            QTRY_VERIFY(view->Scale() < 0.8);
        }
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(view);
        QVERIFY(table);
        int focused = 0;
        for (int i = 0; i < table->childCount(); ++i) {
            QAccessibleInterface* c = table->child(i);
            if (c->object()) continue;
            if (c->state().focused) {
                ++focused;
                QCOMPARE(c, table->focusChild());
                const QRect place = view->PlaceRect(*view->Focused());
                QCOMPARE(c->rect(), QRect(view->mapToGlobal(place.topLeft()), place.size()));
                QCOMPARE(c->rect().width(), qRound(72 * view->Scale()));
            }
        }
        QCOMPARE(focused, 1);
    }
    // Its press action is the click.
    QAccessibleInterface* stock = nullptr;
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(view);
    for (int i = 0; i < table->childCount(); ++i)
        if (table->child(i)->text(QAccessible::Name).startsWith(QLatin1String("face-down stock"))) stock = table->child(i);
    QVERIFY(stock && stock->actionInterface());
    stock->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(stock->text(QAccessible::Name), QStringLiteral("face-down stock, 13 cards"));
}

// A screen reader hears where the ring goes, a new card on its place and the
// panels' new texts.
void TestKeyboard::accessibleEventsTellFocusNamesAndPanels() {
    fixture_ = std::make_unique<QtStartFixture>(7);
    GameWindow* w = Opened(*fixture_, games::kGolf);
    QVERIFY(w);
    auto& golf = dynamic_cast<frmGolf&>(*w->GetGame());
    std::vector<std::pair<QAccessible::Event, QString>> events;
    QObject::connect(w->Table(), &TableView::Told, w, [&](QAccessible::Event e, const QString& text) { events.emplace_back(e, text); });
    QVERIFY(WalkToControl(w, frmGolf::P1(1)));
    QVERIFY(!events.empty());
    QCOMPARE(events.back(), std::pair(QAccessible::Focus, N(CardName(fixture_->start.deal.DealtDeck[2]))));
    QVERIFY(WalkToControl(w, frmGolf::pWaste));
    events.clear();
    QVERIFY(WalkToControl(w, frmGolf::pDeck));
    Key(w, Qt::Key_Space);
    QVERIFY(WalkToControl(w, frmGolf::pWaste));
    QTRY_VERIFY(std::any_of(events.begin(), events.end(), [&](const auto& e) {
        return e.first == QAccessible::DescriptionChanged && e.second.contains(w->PanelLabel(3)->text());
    }));
    QCOMPARE(events.back(), std::pair(QAccessible::Focus, QStringLiteral("waste: ") + N(CardName(golf.S().WasteCard))));
    // The card under the ring changes: its new name is told.
    events.clear();
    Key(w, Qt::Key_Z, Qt::ControlModifier);
    QTRY_VERIFY(std::any_of(events.begin(), events.end(), [&](const auto& e) {
        return e.first == QAccessible::NameChanged && e.second == QStringLiteral("waste: ") + N(CardName(golf.S().WasteCard));
    }));
    // A card played goes from the tree, and comes back with Undo.
    int playable = -1;
    for (int turns = 0; playable < 0 && turns < 16; ++turns) {
        for (int c = 0; c < 7 && playable < 0; ++c)
            if (frmGolf::CanPlay(golf.S(), 28 + c, kGolf)) playable = 28 + c;
        if (playable < 0) golf.Click(frmGolf::pDeck);
    }
    QVERIFY2(playable >= 0, "no bottom card plays in this deal");
    const QString played = w->Table()->PlaceName(frmGolf::P1(playable));
    QVERIFY(WalkToControl(w, frmGolf::P1(playable)));
    events.clear();
    Key(w, Qt::Key_Space);
    QTRY_VERIFY(std::count(events.begin(), events.end(), std::pair(QAccessible::ObjectHide, played)) == 1);
    Key(w, Qt::Key_Z, Qt::ControlModifier);
    QTRY_VERIFY(std::count(events.begin(), events.end(), std::pair(QAccessible::ObjectShow, played)) == 1);
}

// The Stats dialog and the question box keep Qt's defaults: a title to name
// them and a default button (the win dialog: in the won deals above).
void TestKeyboard::dialogsHaveANameAndADefaultButton() {
    fixture_ = std::make_unique<QtStartFixture>(7);
    GameWindow* w = Opened(*fixture_, games::kGolf);
    QVERIFY(w);
    SeenDialog stats;
    InspectNextDialog(&stats);
    fixture_->start.RunCommand(Command::GameStats);
    QVERIFY(stats.seen);
    QVERIFY(!stats.title.isEmpty() && !stats.defaultButton.isEmpty());
    SeenDialog question;
    InspectNextDialog(&question);
    fixture_->services.AskYesNo("Corvalen", std::string(kUpdateStatsQuestion));
    QVERIFY(question.seen);
    QVERIFY(!question.title.isEmpty() && !question.defaultButton.isEmpty());
}
