/*
 * Drives three pyramid games with mouse events and menu actions, then checks the pictures on the
 * table, the deck count in the panel and whether a pick is active. Each test opens its game on a
 * chosen card order, so the card at a given place is known beforehand. The window comes from the
 * fixture, which init() makes afresh and cleanup() destroys, so nothing carries over from one test
 * to the next.
 */
#include "test_pyramids.h"

#include "QtStartFixture.h"
#include "WindowLookup.h"

#include <QAction>
#include <QLabel>
#include <QTest>

#include "GameWindow.h"
#include "pyramid/frmPyramid.h"
#include "pyramid/frmPyramid2.h"
#include "pyramid/frmTriangle.h"
#include "support/Harness.h"
#include "TableView.h"

using namespace corvalen;
using testing::Card;
namespace games = testing::games;

namespace {

// The part of a control that shows is looked for from its middle.
constexpr auto kFromCentre = QtStartFixture::Scan::FromCentre;

// A double click as the windowing system delivers it, through the window:
// press, release, press (a double click), release.
void DoubleClick(GameWindow* w, QPoint onTable) {
    // Events sent to the window handle use the window's coordinates, so the point is mapped from
    // the table first; unmapped, the click would miss by the table's offset in the window.
    QTest::mouseDClick(w->windowHandle(), Qt::LeftButton, {}, w->Table()->mapTo(w, onTable));
}

}  // namespace

// Constructor and destructor are defined here because the header only declares QtStartFixture, and
// unique_ptr needs the complete type to delete it.
TestPyramids::TestPyramids() = default;
TestPyramids::~TestPyramids() = default;

void TestPyramids::init() { fixture_ = std::make_unique<QtStartFixture>(9); }
void TestPyramids::cleanup() { fixture_.reset(); }

void TestPyramids::doubleClickMovesTheStockCardAndUndoRedoFollow() {
    // A five of hearts on the stock, a nine of clubs under it.
    GameWindow* w = fixture_->Open(games::kPyramid, testing::OrderWith({{23, Card(5, 2)}, {22, Card(9, 0)}, {24, Card(2, 1)}}));
    QVERIFY(w);
    auto& g = dynamic_cast<frmPyramid&>(*w->GetGame());
    const CardTable& t = g.Table();
    QLabel* deck = w->PanelLabel(3);
    QCOMPARE(deck->text(), QStringLiteral("Cards Left in Deck:  23"));

    const QPoint stock = fixture_->PointOn(g.P1(frmPyramid::kStock), kFromCentre);
    QVERIFY(stock.x() >= 0);
    DoubleClick(w, stock);
    QCOMPARE(t.GetPicture(g.P1(frmPyramid::kWaste)), iCard(Card(5, 2)));  // plain, not the picked face
    QCOMPARE(t.GetPicture(g.P1(frmPyramid::kStock)), iCard(Card(9, 0)));
    QCOMPARE(deck->text(), QStringLiteral("Cards Left in Deck:  22"));
    QVERIFY(!fixture_->start.deal.PickActive);

    QAction* undo = Item(w, "mnuGameUndo");
    QAction* redo = Item(w, "mnuGameRedo");
    QVERIFY(undo && redo && undo->isEnabled());
    undo->trigger();
    // Position 24 lay on the waste from the deal, so undo uncovers Card(2, 1) again and the count
    // goes from 22 back to 23.
    QCOMPARE(t.GetPicture(g.P1(frmPyramid::kWaste)), iCard(Card(2, 1)));
    QCOMPARE(t.GetPicture(g.P1(frmPyramid::kStock)), iCard(Card(5, 2)));
    QCOMPARE(deck->text(), QStringLiteral("Cards Left in Deck:  23"));
    // The double click counts as one move: a single undo empties the history.
    QVERIFY(!undo->isEnabled() && redo->isEnabled());
    redo->trigger();
    QCOMPARE(t.GetPicture(g.P1(frmPyramid::kWaste)), iCard(Card(5, 2)));
    QCOMPARE(deck->text(), QStringLiteral("Cards Left in Deck:  22"));
}

void TestPyramids::aDoubleClickOnAPyramidCardLeavesItPicked() {
    // Place 21 is dealt from position 52 - 21 = 31, so the chosen card lies where the double click
    // goes.
    GameWindow* w = fixture_->Open(games::kPyramid, testing::OrderWith({{52 - 21, Card(4, 0)}}));
    QVERIFY(w);
    auto& g = dynamic_cast<frmPyramid&>(*w->GetGame());
    DoubleClick(w, fixture_->PointOn(g.P1(21), kFromCentre));
    // iGCard gives the picked face, iCard the plain one. The second press must not drop the pick.
    QCOMPARE(g.Table().GetPicture(g.P1(21)), iGCard(Card(4, 0)));
    QVERIFY(fixture_->start.deal.PickActive);
    QCOMPARE(w->PanelLabel(3)->text(), QStringLiteral("Cards Left in Deck:  23"));
}

void TestPyramids::stockClicksUndoneAndRedone() {
    struct Case {
        int game;
        int pDeck;
        int firstPlace;  // where the first stock card shows
        const char* dealt;
        const char* turned;
    };
    // One click takes a single card from Pyramid 2's stock (23 to 22) but two from Triangle's (24
    // to 22).
    for (const Case& c : {Case{games::kPyramid2, frmPyramid2::pDeck, frmPyramid2::kWaste, "Cards Left in Deck:  23",
                               "Cards Left in Deck:  22"},
                          Case{games::kTriangle, frmTriangle::pDeck, frmTriangle::P1(28), "Cards Left in Deck:  24",
                               "Cards Left in Deck:  22"}}) {
        // Qt Test calls init() once for the whole slot, so the loop renews the fixture itself, the
        // old one going before the new one is made.
        cleanup();
        init();
        GameWindow* w = fixture_->Open(c.game, testing::ReverseOrder());  // DealtDeck(n) = 53 - n
        QVERIFY(w);
        const CardTable& t = w->GetGame()->Table();
        QLabel* deck = w->PanelLabel(3);
        QCOMPARE(deck->text(), QString::fromLatin1(c.dealt));
        QTest::mouseClick(w->Table(), Qt::LeftButton, {}, fixture_->PointOn(c.pDeck, kFromCentre));
        QCOMPARE(deck->text(), QString::fromLatin1(c.turned));
        // Triangle turns position 24 first, 53 - 24 = 29; Pyramid 2 has dealt that one already and
        // turns 23, 53 - 23 = 30.
        QCOMPARE(t.GetPicture(c.firstPlace), iCard(53 - (c.game == games::kTriangle ? 24 : 23)));
        QVERIFY(t.Visible(c.firstPlace));
        Item(w, "mnuGameUndo")->trigger();
        QCOMPARE(deck->text(), QString::fromLatin1(c.dealt));
        QCOMPARE(t.Visible(c.firstPlace), c.game != games::kTriangle);  // Pyramid 2's waste shows DealtDeck(24)
        Item(w, "mnuGameRedo")->trigger();
        QCOMPARE(deck->text(), QString::fromLatin1(c.turned));
        QVERIFY(t.Visible(c.firstPlace));
    }
}
