#include "test_pile_games.h"

#include "QtStartFixture.h"
#include "WindowLookup.h"

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QRegularExpression>
#include <QPainter>
#include <QStatusBar>
#include <QTest>

#include "CardPictures.h"
#include "GameWindow.h"
#include "pairs/frmFive.h"
#include "pairs/frmSuits.h"
#include "support/Harness.h"
#include "TableView.h"

using namespace corvalen;
using testing::Card;
namespace games = testing::games;

Q_DECLARE_METATYPE(std::vector<int>)

namespace {

// The pile games share their stock's id and the first row's places.
static_assert(frmFive::pDeck == frmSuits::pDeck && frmFive::P1(0) == frmSuits::P1(0));
constexpr int kStock = frmFive::pDeck;

}  // namespace

TestPileGames::TestPileGames() = default;
TestPileGames::~TestPileGames() = default;

void TestPileGames::init() { fixture_ = std::make_unique<QtStartFixture>(9); }
void TestPileGames::cleanup() { fixture_.reset(); }

void TestPileGames::pairAndRowUndoneAndRedone_data() {
    QTest::addColumn<int>("game");
    QTest::addColumn<std::vector<int>>("order");
    QTest::addColumn<int>("first");   // the pile of the pair's first card, row 0
    QTest::addColumn<QString>("dealt");  // panel 3 after the deal
    QTest::addColumn<QString>("afterRow");
    // Five Piles deals from DealtDeck(52) down: an ace and a queen on piles 0 and 1.
    QTest::newRow("Five Piles")
        << games::kFivePiles << testing::OrderWith({{52, Card(1, testing::kClubs)}, {51, Card(12, testing::kHearts)}})
        << 0 << QStringLiteral("Cards Left in Deck:  47") << QStringLiteral("Cards Left in Deck:  42");
    // Suits deals from DealtDeck(1) up: two spades on piles 2 and 3.
    QTest::newRow("Suits")
        << games::kSuits << testing::OrderWith({{3, Card(4, testing::kSpades)}, {4, Card(10, testing::kSpades)}})
        << 2 << QStringLiteral("Cards Left in Deck:  48") << QStringLiteral("Cards Left in Deck:  44");
}

void TestPileGames::pairAndRowUndoneAndRedone() {
    QFETCH(int, game);
    QFETCH(std::vector<int>, order);
    QFETCH(int, first);
    QFETCH(QString, dealt);
    QFETCH(QString, afterRow);
    GameWindow* w = fixture_->Open(game, order);
    QVERIFY(w);
    const CardTable& t = w->GetGame()->Table();
    QAction* undo = Item(w, "mnuGameUndo");
    QAction* redo = Item(w, "mnuGameRedo");
    QVERIFY(undo && redo);
    // The game's own panels, the verdict panel beside them.
    QCOMPARE(w->statusBar()->findChildren<QLabel*>(QRegularExpression(QStringLiteral("^Panel\\d+$"))).size(), 3);
    QCOMPARE(w->PanelLabel(3)->text(), dealt);
    const int a = frmFive::P1(first), b = frmFive::P1(first + 1);
    const Picture faceA = t.GetPicture(a), faceB = t.GetPicture(b);

    fixture_->ClickOn(a);
    QCOMPARE(t.GetPicture(a).kind, Picture::Kind::GreyFace);
    fixture_->ClickOn(b);
    QVERIFY(!t.Visible(a) && !t.Visible(b));
    QCOMPARE(w->PanelLabel(2)->text(), QStringLiteral("Score:  2"));
    fixture_->ClickOn(kStock);  // the next row: the emptied piles take it at row 0
    QVERIFY(t.Visible(a) && t.Visible(b));
    QCOMPARE(w->PanelLabel(3)->text(), afterRow);
    const Picture rowA = t.GetPicture(a);

    undo->trigger();  // the row goes back into the stock
    QVERIFY(!t.Visible(a) && !t.Visible(b));
    QCOMPARE(w->PanelLabel(3)->text(), dealt);
    QTest::keyClick(w, Qt::Key_Z, Qt::ControlModifier);  // and the pair back onto its piles, plain
    QVERIFY(t.Visible(a) && t.Visible(b));
    QCOMPARE(t.GetPicture(a), faceA);
    QCOMPARE(t.GetPicture(b), faceB);
    QCOMPARE(w->PanelLabel(2)->text(), QStringLiteral("Score:  0"));
    QVERIFY(!undo->isEnabled() && redo->isEnabled());

    redo->trigger();
    QVERIFY(!t.Visible(a) && !t.Visible(b));
    QCOMPARE(w->PanelLabel(2)->text(), QStringLiteral("Score:  2"));
    QTest::keyClick(w, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(t.GetPicture(a), rowA);
    QCOMPARE(w->PanelLabel(3)->text(), afterRow);
    QVERIFY(undo->isEnabled() && !redo->isEnabled());
}

void TestPileGames::stockShowsTheChosenBack_data() {
    QTest::addColumn<int>("game");
    QTest::addColumn<int>("rows");  // stock clicks that empty the stock
    QTest::newRow("Five Piles") << games::kFivePiles << 10;
    QTest::newRow("Suits") << games::kSuits << 12;
}

void TestPileGames::stockShowsTheChosenBack() {
    QFETCH(int, game);
    QFETCH(int, rows);
    GameWindow* w = fixture_->Open(game, testing::ReverseOrder());
    QVERIFY(w);
    Game& g = *w->GetGame();
    const CardControl& stock = g.Table()[kStock];
    const QPoint inside(TwipsToPixels(stock.left) + 36, TwipsToPixels(stock.top) - w->Table()->OriginY() + 50);
    const auto shownAt = [&] {
        return w->Table()->grab().toImage().pixelColor(inside * w->Table()->devicePixelRatioF());
    };
    const auto backAt = [&](int k) {
        const QImage back = CardPictures::Render(iDeck(k), w->Table()->devicePixelRatioF());
        return back.pixelColor(QPoint(36, 50) * w->Table()->devicePixelRatioF());
    };
    // Two backs that differ where the test looks.
    int first = 0, second = 1;
    while (backAt(first) == backAt(second)) ++second;
    QVERIFY(second < 18);

    fixture_->start.DeckBackIndex = static_cast<std::int16_t>(first);
    g.DeckBackChanged();  // what Options > Deck Back does after its dialog
    QCOMPARE(shownAt(), backAt(first));
    fixture_->start.DeckBackIndex = static_cast<std::int16_t>(second);
    g.DeckBackChanged();
    QCOMPARE(shownAt(), backAt(second));

    // Hidden, the stock still takes the back; the next deal shows it.
    for (int k = 0; k < rows; ++k) fixture_->ClickOn(kStock);
    QVERIFY(!g.Table().Visible(kStock));
    fixture_->start.DeckBackIndex = static_cast<std::int16_t>(first);
    g.DeckBackChanged();
    QVERIFY(shownAt() != backAt(first));
    fixture_->start.RunCommand(Command::GameDeal);
    QCOMPARE(shownAt(), backAt(first));
}

// The table draws a card in bands of scanlines: every pixel as one drawPixmap
// puts it, at the screen ratios in use, over a plain and a see-through ground.
void TestPileGames::cardsDrawnInBandsMatchOneDraw() {
    for (const qreal dpr : {1.0, 1.25, 2.0})
        for (const Picture picture : {iCard(12), iGCard(40), iDeck(13), iDeck(12)})
            for (const QColor ground : {QColor(0, 128, 0), QColor(Qt::transparent)}) {
                const QPixmap pixmap = QPixmap::fromImage(CardPictures::Render(picture, dpr));
                QCOMPARE(pixmap.devicePixelRatio(), dpr);
                QImage banded(QSize(100, 140) * dpr, QImage::Format_ARGB32_Premultiplied);
                banded.setDevicePixelRatio(dpr);
                banded.fill(ground);
                QImage whole = banded;
                {
                    QPainter p(&banded);
                    DrawCardPicture(p, QPoint(7, 11), pixmap);
                }
                {
                    QPainter p(&whole);
                    p.drawPixmap(QPoint(7, 11), pixmap);
                }
                QVERIFY2(banded == whole, qPrintable(QStringLiteral("picture %1/%2 at ratio %3")
                                                         .arg(int(picture.kind)).arg(picture.index).arg(dpr)));
            }
}
