/*
 * Plays games that clear cards from a grid through a real window, and checks the menus and card
 * layout of every game in the catalogue. There is no init: Open builds a new fixture on each call,
 * so one test can go through many windows, and whatever was obtained from the previous window must
 * not be used afterwards. Moves are made certain by placing chosen cards with OrderWith and At.
 * Undo and Redo are judged by comparing Seen snapshots taken before and after a move.
 */
#include "test_grid_games.h"

#include "QtStartFixture.h"
#include "WindowLookup.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRandomGenerator>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>

#include "Catalogue.h"
#include "GameWindow.h"
#include "pairs/frmBlockTen.h"
#include "pairs/frmMonte.h"
#include "pairs/frmPairs.h"
#include "pairs/frmThirteen.h"
#include "support/Harness.h"
#include "TableView.h"

using namespace corvalen;
using testing::Card;
using testing::OrderWith;
namespace games = testing::games;

namespace {

// The part of a control that shows is looked for from its middle.
constexpr auto kFromCentre = QtStartFixture::Scan::FromCentre;

// Deal position (1-based) of grid place i.
constexpr int At(int i) { return 52 - i; }

// What a table shows: each card's face, or a gap (a hidden place keeps a
// picture no one sees).
std::vector<std::string> Seen(const CardTable& t) {
    // One entry per control in id order, so equal lists mean that every place shows the same.
    // Visible cards give the picture's kind and index, such as "1/37"; hidden ones give just
    // "gap", so a leftover picture cannot make two equal tables differ.
    std::vector<std::string> lines;
    for (int id = 0; id < t.Count(); ++id)
        lines.push_back(t.Visible(id) ? std::to_string(static_cast<int>(t[id].picture.kind)) + "/" +
                                            std::to_string(t[id].picture.index)
                                      : "gap");
    return lines;
}

// Top of a child widget in the client area, below the menu bar.
int ClientTop(GameWindow* w, QWidget* child) { return child->mapTo(w, QPoint(0, 0)).y() - w->menuBar()->height(); }

}  // namespace

TestGridGames::TestGridGames() = default;
TestGridGames::~TestGridGames() = default;

void TestGridGames::cleanup() { fixture_.reset(); }

GameWindow* TestGridGames::Open(int gameIndex, const std::vector<int>& order) {
    // Destroys the old fixture before the new one is built. Assignment alone would construct the
    // second while the first was still alive.
    fixture_.reset();
    fixture_ = std::make_unique<QtStartFixture>(7);
    return fixture_->Open(gameIndex, order);
}

// Pairs alone names its Deck Back item without an access key; the item is
// found by its name, whatever it reads.
void TestGridGames::optionsMenuOfEveryWindow() {
    int windows = 0;
    for (int index = 0; index < static_cast<int>(Catalogue().size()); ++index) {
        ++windows;
        const QString name = QString::fromUtf8(Catalogue()[static_cast<std::size_t>(index)].name.data());
        GameWindow* w = Open(index);
        QVERIFY2(w, qPrintable(name));
        const QString deck = index == games::kPairs ? QStringLiteral("Deck Back") : QStringLiteral("&Deck Back");
        QMenu* options = w->menuBar()->actions()[2]->menu();
        QCOMPARE(Captions(options), (QStringList{"&Background", deck, "-", "&Music On/Off", "&Select Music", "-",
                                                 "Dra&g Cards", "&Animations", "&Full Screen", "-",
                                                 "Show &Whether Winnable", "Deal Winnable Deals &Only",
                                                 "&Keep Deal on Exit"}));
        QAction* item = Item(w, "mnuOptionsDeck");
        QVERIFY2(item && item->text() == deck, qPrintable(name));
        // Only the first eight entries are common to all games; some add a separator and a command
        // of their own after them, as Monte Carlo does with Consolidate.
        QCOMPARE(Captions(w->menuBar()->actions()[1]->menu()).mid(0, 8),
                 (QStringList{"&Deal", "&Redeal", "Deal &Number...", "&Undo", "Red&o", "&Hint", "-", "&Stats"}));
    }
    // Pins the size of the catalogue, so adding or removing a game fails here until the number is
    // changed.
    QCOMPARE(windows, 25);
}

// After the deal every card of every window lies whole in the client area,
// below a docked toolbar and above the status bar, as the window lays them out.
void TestGridGames::everyCardLiesAboveTheStatusBar() {
    for (int index = 0; index < static_cast<int>(Catalogue().size()); ++index) {
        const std::string name(Catalogue()[static_cast<std::size_t>(index)].name);
        GameWindow* w = Open(index);
        QVERIFY2(w, name.c_str());
        const Game& g = *w->GetGame();
        TableView* view = w->Table();
        // The menu bar is part of the window's height but not of the client area, so it is taken
        // off before comparing with the game's own height.
        QCOMPARE(w->height() - w->menuBar()->height(), TwipsToPixels(g.ClientHeight()));
        const int statusTop = ClientTop(w, w->statusBar());
        const int tableTop = ClientTop(w, view);
        // Without a docked toolbar the limit is 0, the top of the client area.
        const int top = g.ToolbarDocked() ? ClientTop(w, w->ToolBar()) + w->ToolBar()->height() : 0;
        for (int id = 0; id < g.Table().Count(); ++id) {
            const PixelRect r = g.Table()[id].Pixels();
            const int y = tableTop + r.y - view->OriginY();  // where the view draws it
            const std::string what = name + ", " + g.ControlName(id);
            // The message names the game and the control, since one failure ends the loop over all
            // windows.
            QVERIFY2(r.x >= 0 && r.x + r.width <= w->width(), what.c_str());
            QVERIFY2(y >= top && y + r.height <= statusTop, what.c_str());
        }
        // 7920 / 15 = 528 and 7530 / 15 = 502, so Monte Carlo's status bar sits 26 pixels lower
        // than in every other window.
        if (index == games::kMonteCarlo) {
            QCOMPARE(statusTop, 528);  // 7920 twips: where row 4 ends
        } else {
            QCOMPARE(statusTop, 502);  // 7530 twips
        }
    }
}

void TestGridGames::monteCarloConsolidateButtonAndItem() {
    // At(1) is 52 - 1 = 51 and At(7) is 45, so the two fives are dealt to places 1 and 7, where
    // they can be removed as a pair.
    GameWindow* w = Open(games::kMonteCarlo, OrderWith({{At(1), Card(5, 0)}, {At(7), Card(5, 2)}}));
    QVERIFY(w);
    auto& monte = dynamic_cast<frmMonte&>(*w->GetGame());
    QCOMPARE(Captions(w->menuBar()->actions()[1]->menu()),
             (QStringList{"&Deal", "&Redeal", "Deal &Number...", "&Undo", "Red&o", "&Hint", "-", "&Stats", "-", "&Consolidate"}));
    QAction* item = Item(w, "mnuGameGroup");
    auto* button = w->findChild<QPushButton*>(QStringLiteral("Command1"));
    QVERIFY(item && button);
    QCOMPARE(button->text(), QStringLiteral("Consolidate"));
    // At (1200, 960) twips in the client area, 1215 x 375.
    QCOMPARE(button->mapTo(w, QPoint(0, 0)) - QPoint(0, w->menuBar()->height()), QPoint(80, 64));
    // In pixels the place is 1200 / 15 = 80 and 960 / 15 = 64, the size 1215 / 15 = 81 and 375 /
    // 15 = 25.
    QCOMPARE(button->size(), QSize(81, 25));
    QVERIFY(item->isEnabled() && button->isEnabled());
    QCOMPARE(w->PanelLabel(3)->text(), QStringLiteral("Cards Left in Deck:  27"));

    // The real button runs Consolidate: the pair's gaps close, the stock refills.
    fixture_->ClickOn(monte.P1(1), kFromCentre);
    fixture_->ClickOn(monte.P1(7), kFromCentre);
    // Removing the pair leaves both places empty; they are not refilled until Consolidate runs.
    QVERIFY(!monte.Table().Visible(monte.P1(1)) && !monte.Table().Visible(monte.P1(7)));
    QTest::mouseClick(button, Qt::LeftButton);
    for (int i = 0; i < 25; ++i) QVERIFY(monte.Table().Visible(monte.P1(i)));
    // Two gaps take two cards from the stock: 27 - 2 = 25.
    QCOMPARE(w->PanelLabel(3)->text(), QStringLiteral("Cards Left in Deck:  25"));

    // Random clicks and Consolidates never disable it.
    QRandomGenerator random(11);
    TableView* view = w->Table();
    // The generator has a fixed seed, so each run repeats the same steps. Every tenth one, k = 9,
    // 19 and so on, is a Consolidate, which makes 30 of them among 270 clicks.
    for (int k = 0; k < 300; ++k) {
        if (k % 10 == 9) {
            item->trigger();
        } else {
            // bounded(n) gives 0 to n - 1, so each point lies inside the view, on a card or beside
            // one.
            QTest::mouseClick(view, Qt::LeftButton, {},
                              QPoint(random.bounded(view->width()), random.bounded(view->height())));
        }
        QVERIFY(item->isEnabled() && button->isEnabled());
    }
}

// One move of each game through the window, taken back and played again.
void TestGridGames::undoAndRedoOfAMoveOfEachGame() {
    {
        // Each block has its own scope because the next Open destroys the window that w and g
        // refer to. At(3) is 49, which puts the king on place 3.
        GameWindow* w = Open(games::kThirteens, OrderWith({{At(3), Card(13, 3)}}));
        QVERIFY(w);
        auto& g = dynamic_cast<frmThirteen&>(*w->GetGame());
        const std::vector<std::string> dealt = Seen(g.Table());
        fixture_->ClickOn(g.P1(3), kFromCentre);  // the king alone
        QCOMPARE(w->PanelLabel(2)->text(), QStringLiteral("Score:  1"));
        Item(w, "mnuGameUndo")->trigger();
        QCOMPARE(Seen(g.Table()), dealt);
        QCOMPARE(w->PanelLabel(2)->text(), QStringLiteral("Score:  0"));
        QCOMPARE(w->PanelLabel(3)->text(), QStringLiteral("Cards Left in Deck: 42"));
        QTest::keyClick(w, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(w->PanelLabel(3)->text(), QStringLiteral("Cards Left in Deck: 41"));
        // The stock is dealt from its high end down: with 42 cards left the next one is at
        // position 42, and it fills the king's place, leaving 41.
        QCOMPARE(g.Table().GetPicture(g.P1(3)), iCard(fixture_->start.deal.DealtDeck[42]));
    }
    {
        // Three and seven add up to ten. At(0) is 52 and At(9) is 43, the first and last of the
        // ten places dealt.
        GameWindow* w = Open(games::kBlockTen, OrderWith({{At(0), Card(3, 0)}, {At(9), Card(7, 1)}}));
        QVERIFY(w);
        auto& g = dynamic_cast<frmBlockTen&>(*w->GetGame());
        const std::vector<std::string> dealt = Seen(g.Table());
        fixture_->ClickOn(g.P1(0), kFromCentre);
        fixture_->ClickOn(g.P1(9), kFromCentre);
        // Taken before Undo, so that Redo can be held to exactly this table, refilled cards
        // included.
        const std::vector<std::string> after = Seen(g.Table());
        QCOMPARE(w->PanelLabel(2)->text(), QStringLiteral("Score:  2"));
        QTest::keyClick(w, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Seen(g.Table()), dealt);
        QCOMPARE(w->PanelLabel(3)->text(), QStringLiteral("Cards Left in Deck: 42"));
        Item(w, "mnuGameRedo")->trigger();
        QCOMPARE(Seen(g.Table()), after);
        QCOMPARE(w->PanelLabel(3)->text(), QStringLiteral("Cards Left in Deck: 40"));
    }
    {
        GameWindow* w = Open(games::kPairs, OrderWith({{At(2), Card(9, 0)}, {At(6), Card(9, 3)}}));
        QVERIFY(w);
        auto& g = dynamic_cast<frmPairs&>(*w->GetGame());
        fixture_->ClickOn(g.P1(2), kFromCentre);
        fixture_->ClickOn(g.P1(6), kFromCentre);
        const std::vector<std::string> after = Seen(g.Table());
        fixture_->ClickOn(g.P1(4), kFromCentre);  // a pick: Undo drops it first, then takes back the pair
        Item(w, "mnuGameUndo")->trigger();
        // The pick changed a picture, so matching the earlier snapshot shows that the first Undo
        // dropped only the pick and left the pair removed.
        QCOMPARE(Seen(g.Table()), after);
        Item(w, "mnuGameUndo")->trigger();
        // The second Undo brings back both nines at their own places and returns the refill cards
        // to the stock.
        QCOMPARE(g.Table().GetPicture(g.P1(2)), iCard(Card(9, 0)));
        QCOMPARE(g.Table().GetPicture(g.P1(6)), iCard(Card(9, 3)));
        QCOMPARE(w->PanelLabel(3)->text(), QStringLiteral("Cards Left in Deck: 43"));
        // Ctrl+Shift+Z is Redo's other key; the blocks for Thirteens and Monte Carlo use Ctrl+Y.
        QTest::keyClick(w, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(Seen(g.Table()), after);
    }
    {
        GameWindow* w = Open(games::kMonteCarlo, OrderWith({{At(1), Card(5, 0)}, {At(7), Card(5, 2)}}));
        QVERIFY(w);
        auto& g = dynamic_cast<frmMonte&>(*w->GetGame());
        fixture_->ClickOn(g.P1(1), kFromCentre);
        fixture_->ClickOn(g.P1(7), kFromCentre);
        // Taken after the pair is gone but before Consolidate, so places 1 and 7 are recorded as
        // gaps.
        const std::vector<std::string> gaps = Seen(g.Table());
        Item(w, "mnuGameGroup")->trigger();
        QCOMPARE(w->PanelLabel(3)->text(), QStringLiteral("Cards Left in Deck:  25"));
        Item(w, "mnuGameUndo")->trigger();  // Consolidate taken back: the gaps again, the stock full
        // Consolidate is a move of its own: this Undo must bring the gaps back, not the pair of
        // fives.
        QCOMPARE(Seen(g.Table()), gaps);
        QCOMPARE(w->PanelLabel(3)->text(), QStringLiteral("Cards Left in Deck:  27"));
        QTest::keyClick(w, Qt::Key_Y, Qt::ControlModifier);
        // Place 24 is the last of the 25, so it shows a card only if the stock refilled the end of
        // the grid after the others closed up.
        QVERIFY(g.Table().Visible(g.P1(24)));
        QCOMPARE(w->PanelLabel(3)->text(), QStringLiteral("Cards Left in Deck:  25"));
    }
}
