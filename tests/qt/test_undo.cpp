/*
 * Plays Golf and Aces Square deals through the real window and checks what Undo and Redo bring
 * back: card pictures, visibility, panel texts and which menu items are enabled. A test opens a
 * deal in a known order, so the clicked positions hold known cards, then steps back and forward by
 * menu or shortcut. Results are read from three places that must agree: the window's panels, the
 * game's table, and the fixture's start object with its statistics and deal state. A winning click
 * opens a modal dialog, so its closer must be queued beforehand.
 */
#include "test_undo.h"

#include "QtStartFixture.h"
#include "WindowLookup.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "GameWindow.h"
#include "pairs/frmAces.h"
#include "sequence/frmGolf.h"
#include "support/AcesDeals.h"
#include "support/Harness.h"
#include "TableView.h"

using namespace corvalen;
using testing::Card;
namespace games = testing::games;

namespace {

// Closes the win dialog as soon as it opens.
void CloseNextWinDialog(int tries = 200) {
    // Call this before the winning click, as that click may not return while the dialog is up; the
    // timer then fires in the dialog's own event loop. Each look that finds no OK button queues
    // another with one try fewer, so 200 tries make 201 looks over about two seconds, after which
    // it gives up silently.
    QTimer::singleShot(10, [=] {
        QWidget* dialog = QApplication::activeModalWidget();
        auto* ok = dialog ? dialog->findChild<QPushButton*>(QStringLiteral("OKButton")) : nullptr;
        if (!ok) {
            if (tries > 0) CloseNextWinDialog(tries - 1);
            return;
        }
        ok->click();
    });
}

}  // namespace

TestUndo::TestUndo() = default;
TestUndo::~TestUndo() = default;

void TestUndo::init() { fixture_ = std::make_unique<QtStartFixture>(5); }
void TestUndo::cleanup() { fixture_.reset(); }

void TestUndo::undoAndRedoByMenuAndShortcuts() {
    // Golf: waste 5 of clubs, the lowest card of column 0 a 4 of diamonds.
    GameWindow* w = fixture_->Open(games::kGolf, testing::OrderWith({{36, Card(5, 0)}, {29, Card(4, 1)}}));
    QVERIFY(w);
    // A cast to a reference throws if the window holds another game, so no null check is needed.
    auto& golf = dynamic_cast<frmGolf&>(*w->GetGame());
    QAction* undo = Item(w, "mnuGameUndo");
    QAction* redo = Item(w, "mnuGameRedo");
    QVERIFY(undo && redo && !undo->isEnabled() && !redo->isEnabled());
    // Kept for the last check of the test, after all the undoing and redoing.
    const std::int32_t games = fixture_->start.TotalGames;

    // The deal starts at score 1 with 16 cards in the stock. The 4 makes it 2, the stock card
    // makes it 3 and leaves 15; the undo steps below walk back through these numbers.
    fixture_->ClickOn(golf.P1(28));  // 4 onto 5
    fixture_->ClickOn(golf.pDeck);   // a stock card over it
    QCOMPARE(w->PanelLabel(2)->text(), QStringLiteral("Score:  3"));
    QCOMPARE(w->PanelLabel(3)->text(), QStringLiteral("Cards Left in Deck:  15"));
    QVERIFY(undo->isEnabled() && !redo->isEnabled());

    QTest::keyClick(w, Qt::Key_Z, Qt::ControlModifier);  // the stock card goes back
    QCOMPARE(w->PanelLabel(2)->text(), QStringLiteral("Score:  2"));
    QCOMPARE(w->PanelLabel(3)->text(), QStringLiteral("Cards Left in Deck:  16"));
    QCOMPARE(golf.Table().GetPicture(golf.pWaste), iCard(Card(4, 1)));
    undo->trigger();  // and the 4 goes back to its column
    QVERIFY(golf.Table().Visible(golf.P1(28)));
    QCOMPARE(golf.Table().GetPicture(golf.pWaste), iCard(Card(5, 0)));
    QCOMPARE(w->PanelLabel(2)->text(), QStringLiteral("Score:  1"));
    QVERIFY(!undo->isEnabled() && redo->isEnabled());

    QTest::keyClick(w, Qt::Key_Y, Qt::ControlModifier);
    QVERIFY(!golf.Table().Visible(golf.P1(28)));
    // Ctrl+Shift+Z is the second shortcut for Redo. It replays the stock card, which brings the
    // score back to 3 and leaves nothing more to redo.
    QTest::keyClick(w, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(w->PanelLabel(2)->text(), QStringLiteral("Score:  3"));
    QVERIFY(undo->isEnabled() && !redo->isEnabled());

    // A new move clears what could be redone.
    undo->trigger();
    QVERIFY(redo->isEnabled());
    // This turns the very stock card just taken back, yet it counts as a new move and so empties
    // the redo side.
    fixture_->ClickOn(golf.pDeck);
    QVERIFY(!redo->isEnabled());
    // Undo never touches the statistics.
    QCOMPARE(fixture_->start.TotalGames, games);
}

void TestUndo::dealAndRedealClearTheHistory() {
    GameWindow* w = fixture_->Open(games::kGolf, testing::ReverseOrder());
    QVERIFY(w);
    auto& golf = dynamic_cast<frmGolf&>(*w->GetGame());
    QAction* undo = Item(w, "mnuGameUndo");
    QAction* redo = Item(w, "mnuGameRedo");
    for (const Command c : {Command::GameRedeal, Command::GameDeal}) {
        fixture_->ClickOn(golf.pDeck);
        fixture_->ClickOn(golf.pDeck);
        undo->trigger();
        // Two moves and one undo leave a step on each side, so the checks after the command show
        // that both sides were cleared. The golf reference serves both passes, so a redeal must
        // keep the same game object.
        QVERIFY(undo->isEnabled() && redo->isEnabled());
        fixture_->start.RunCommand(c);
        QVERIFY(!undo->isEnabled());
        QVERIFY(!redo->isEnabled());
    }
}

void TestUndo::undoDropsAPickFirst() {
    GameWindow* w = fixture_->Open(games::kAcesSquare, testing::AcesOrder(testing::kSquare, testing::StockOfPairs()));
    QVERIFY(w);
    auto& aces = dynamic_cast<frmAces&>(*w->GetGame());
    QAction* undo = Item(w, "mnuGameUndo");
    fixture_->ClickOn(aces.P1(0));
    fixture_->ClickOn(aces.P1(4));  // the queen and king of clubs
    fixture_->ClickOn(aces.P1(1));  // a pick: Undo is enabled for it
    // iGCard is the picture of a picked card, iCard that of the same card unpicked; the undo must
    // switch it back.
    QCOMPARE(aces.Table().GetPicture(aces.P1(1)), iGCard(Card(2, 0)));
    QVERIFY(undo->isEnabled());
    undo->trigger();  // drops the pick only
    QCOMPARE(aces.Table().GetPicture(aces.P1(1)), iCard(Card(2, 0)));
    QVERIFY(!fixture_->start.deal.PickActive);
    // The score of the pair still stands, so one Undo did not take both the pick and the pair.
    QCOMPARE(w->PanelLabel(2)->text(), QStringLiteral("Score:  2"));
    undo->trigger();  // then the pair, to how the square was before its first click
    QCOMPARE(aces.Table().GetPicture(aces.P1(0)), iCard(Card(12, 0)));
    QCOMPARE(aces.Table().GetPicture(aces.P1(4)), iCard(Card(13, 0)));
    QCOMPARE(w->PanelLabel(2)->text(), QStringLiteral("Score:  0"));
    QCOMPARE(w->PanelLabel(3)->text(), QStringLiteral("Cards Left in Deck: 36"));
    QVERIFY(!undo->isEnabled());
}

void TestUndo::consolidateAndTheLastStockPairUndone() {
    GameWindow* w = fixture_->Open(games::kAcesSquare, testing::AcesOrder(testing::kSquare, testing::StockOfPairs()));
    QVERIFY(w);
    auto& aces = dynamic_cast<frmAces&>(*w->GetGame());
    QAction* undo = Item(w, "mnuGameUndo");
    QAction* consolidate = Item(w, "mnuGameGroup");
    auto* button = w->findChild<QPushButton*>(QStringLiteral("Command1"));
    QVERIFY(consolidate && button);
    // The stock holds 36 cards and each pair taken draws two to refill places 0 and 4, so 18 pairs
    // empty it. Consolidate is enabled only from then on.
    for (int j = 0; j < 18; ++j) {
        fixture_->ClickOn(aces.P1(0));
        fixture_->ClickOn(aces.P1(4));
    }
    QVERIFY(consolidate->isEnabled() && button->isEnabled());
    undo->trigger();  // the pair that emptied the stock: Consolidate greys again
    QVERIFY(!consolidate->isEnabled() && !button->isEnabled());
    QCOMPARE(w->PanelLabel(3)->text(), QStringLiteral("Cards Left in Deck: 2"));
    QTest::keyClick(w, Qt::Key_Y, Qt::ControlModifier);
    QVERIFY(consolidate->isEnabled() && button->isEnabled());

    fixture_->ClickOn(aces.P1(1));
    fixture_->ClickOn(aces.P1(2));  // two and three of clubs: gaps at 1 and 2
    QTest::mouseClick(button, Qt::LeftButton);
    // The square has 16 places and two cards are gone, so closing up the remaining 14 fills place
    // 1 and leaves place 15 empty.
    QVERIFY(aces.Table().Visible(aces.P1(1)));
    QVERIFY(!aces.Table().Visible(aces.P1(15)));
    undo->trigger();  // Consolidate taken back: the gaps are there again
    QVERIFY(!aces.Table().Visible(aces.P1(1)) && !aces.Table().Visible(aces.P1(2)));
    QVERIFY(aces.Table().Visible(aces.P1(15)));
    QVERIFY(consolidate->isEnabled());
}

void TestUndo::aBackChosenMidDealSurvivesUndo() {
    GameWindow* w = fixture_->Open(games::kGolf, testing::ReverseOrder());
    QVERIFY(w);
    auto& golf = dynamic_cast<frmGolf&>(*w->GetGame());
    // Golf's stock has 16 cards, so 15 clicks leave one, and the next click empties it and hides
    // the deck.
    for (int k = 0; k < 15; ++k) fixture_->ClickOn(golf.pDeck);
    // Picks a back that surely differs from the current one: 3 if that is 7, otherwise 7.
    const std::int16_t back = fixture_->start.DeckBackIndex == 7 ? 3 : 7;
    fixture_->start.DeckBackIndex = back;
    golf.DeckBackChanged();  // what Options > Deck Back does after its dialog
    QCOMPARE(golf.Table().GetPicture(golf.pDeck), iDeck(back));
    fixture_->ClickOn(golf.pDeck);  // the last stock card: the stock goes
    QVERIFY(!golf.Table().Visible(golf.pDeck));
    Item(w, "mnuGameUndo")->trigger();
    QVERIFY(golf.Table().Visible(golf.pDeck));
    QCOMPARE(golf.Table().GetPicture(golf.pDeck), iDeck(back));
    // This move was made under the old back. Undoing it must still show the new one, so a back
    // remembered with the move may not return to the table.
    Item(w, "mnuGameUndo")->trigger();
    QCOMPARE(golf.Table().GetPicture(golf.pDeck), iDeck(back));
}

void TestUndo::greyedOnceTheDealIsWon() {
    GameWindow* w = fixture_->Open(games::kAcesSquare, testing::AcesOrder(testing::kSquare, testing::StockOfPairs()));
    QVERIFY(w);
    auto& aces = dynamic_cast<frmAces&>(*w->GetGame());
    QAction* undo = Item(w, "mnuGameUndo");
    QAction* redo = Item(w, "mnuGameRedo");
    const auto pair = [&](int a, int b) {
        fixture_->ClickOn(aces.P1(a));
        fixture_->ClickOn(aces.P1(b));
    };
    // The same 18 pairs as above empty the stock, which Consolidate needs.
    for (int j = 0; j < 18; ++j) pair(0, 4);
    pair(1, 2);
    Item(w, "mnuGameGroup")->trigger();
    // Stops one pair short of the win; writing k + 1 on the left avoids subtracting from an
    // unsigned size.
    for (std::size_t k = 0; k + 1 < testing::kClosingPairs.size(); ++k)
        pair(testing::kClosingPairs[k].first, testing::kClosingPairs[k].second);
    // Undo and Redo still work one pair before the win, so their being disabled afterwards comes
    // from the win itself.
    undo->trigger();
    QVERIFY(redo->isEnabled());
    redo->trigger();
    // Must be queued before the last pair, whose second click wins and opens the dialog.
    CloseNextWinDialog();
    pair(testing::kClosingPairs.back().first, testing::kClosingPairs.back().second);
    QVERIFY(fixture_->start.deal.GameWon);
    QVERIFY(!undo->isEnabled() && !redo->isEnabled());
    // The shortcut must do nothing now. The score stays at 48, which is 24 pairs at 2 points each.
    QTest::keyClick(w, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(w->PanelLabel(2)->text(), QStringLiteral("Score:  48"));
    // Consolidate still closes the gaps after the win, and is no move to undo.
    Item(w, "mnuGameGroup")->trigger();
    // With 48 of the 52 cards gone, the four left close up into places 0 to 3.
    QVERIFY(aces.Table().Visible(aces.P1(0)) && aces.Table().Visible(aces.P1(3)));
    QVERIFY(!undo->isEnabled());
    // The next deal counts the win; Undo never took it back.
    const std::int32_t wins = fixture_->start.TotalWins;
    // The win is added to TotalWins by this deal, not at the winning click, so the count read just
    // before it is still the old one.
    fixture_->start.RunCommand(Command::GameDeal);
    QCOMPARE(fixture_->start.TotalWins, wins + 1);
    QCOMPARE(fixture_->start.HighScore, std::int16_t(48));
}
