/*
 * Draws the cards, backs, empty pile and toolbar icons and examines the pixels: size, colours,
 * transparency, and that no two look alike. The static Render is tested first by itself and then
 * serves as the reference for the cached pixmaps of Get, including those a worker drew ahead after
 * Prefetch. Exact colours are compared on images brought to one straight ARGB format, while ink
 * with blended edges is counted by looser colour tests.
 */
#include "test_pictures.h"

#include <QElapsedTimer>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <set>
#include <vector>

#include "CardPictures.h"
#include "Cards.h"
#include "Picture.h"

using corvalen::CardPictures;
using corvalen::Picture;

namespace {

constexpr QRgb kWhite = 0xffffffff;
constexpr QRgb kGrey = 0xffc8c8c8;  // the picked card's ground
constexpr QRgb kRedInk = 0xffcc0000;
constexpr QRgb kBlackInk = 0xff000000;

// Every picture there is: faces, grey faces, backs and the empty pile.
std::vector<Picture> AllPictures() {
    // The order is the same on each call, so an index into one result fits another.
    std::vector<Picture> all;
    for (int n = 0; n < corvalen::kFaceCount; ++n) all.push_back(corvalen::iCard(n));
    for (int n = 0; n < corvalen::kFaceCount; ++n) all.push_back(corvalen::iGCard(n));
    for (int k = 0; k < corvalen::kDeckBackCount; ++k) all.push_back(corvalen::iDeck(k));
    all.push_back(corvalen::EmptyPilePicture());
    return all;
}

// Straight (not premultiplied) pixels, so colours compare by value.
QImage Plain(const QImage& image) { return image.convertToFormat(QImage::Format_ARGB32); }

QImage Face(int n, qreal dpr = 1) { return Plain(CardPictures::Render(corvalen::iCard(n), dpr)); }

// The limits let in slightly blended ink but not a pale edge: half red, half white is about (230,
// 128, 128) and fails on green.
bool IsRed(QRgb c) { return qAlpha(c) == 255 && qRed(c) > 150 && qGreen(c) < 90 && qBlue(c) < 90; }
// Red ink passes too, since (204, 0, 0) has a grey value of 70. This test alone can't tell the
// inks apart.
bool IsDark(QRgb c) { return qAlpha(c) == 255 && qGray(c) < 100; }

// QRect's bottom() and right() are the last row and column inside it, hence the <=. The box must
// lie within the image.
int CountIf(const QImage& image, const QRect& box, bool (*test)(QRgb)) {
    int count = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) count += test(image.pixel(x, y)) ? 1 : 0;
    return count;
}

// ARGB32 takes four bytes a pixel, so rows have no padding and equal pictures give equal bytes.
// The bytes are copied, as the converted image ends with this function.
QByteArray Bytes(const QImage& image) {
    const QImage plain = Plain(image);
    return QByteArray(reinterpret_cast<const char*>(plain.constBits()), plain.sizeInBytes());
}

}  // namespace

void TestPictures::everyPictureAtItsSize_data() {
    QTest::addColumn<qreal>("dpr");
    QTest::newRow("1x") << 1.0;
    // The ratio where rounding matters: the back that is 99 high comes to 148.5 and must be drawn
    // 149 pixels high.
    QTest::newRow("1.5x") << 1.5;
    QTest::newRow("2x") << 2.0;
}

void TestPictures::everyPictureAtItsSize() {
    QFETCH(qreal, dpr);
    std::vector<qint64> times;
    QElapsedTimer timer;
    for (const Picture picture : AllPictures()) {
        const QString what = QStringLiteral("kind %1 index %2").arg(int(picture.kind)).arg(picture.index);
        timer.start();
        const QImage drawn = CardPictures::Render(picture, dpr);
        // Read before the conversion below, so that only the drawing is timed. The times are
        // reported, not checked.
        times.push_back(timer.nsecsElapsed());
        const QImage image = Plain(drawn);
        const bool back12 = picture.kind == Picture::Kind::Back && picture.index == 12;
        const QSize logical(72, back12 ? 99 : 100);
        QCOMPARE(CardPictures::LogicalSize(picture), logical);
        QVERIFY2(!image.isNull(), qPrintable(what));
        QCOMPARE(image.size(), QSize(qRound(logical.width() * dpr), qRound(logical.height() * dpr)));
        QCOMPARE(image.devicePixelRatio(), dpr);
        // Outside the rounded corner: transparent, except the empty pile's green.
        const QRgb corner = image.pixel(0, 0);
        if (picture.kind == Picture::Kind::EmptyPile)
            QCOMPARE(corner, qRgb(0, 128, 0));
        else
            QVERIFY2(qAlpha(corner) == 0, qPrintable(what));
        // The card edge itself is opaque.
        QVERIFY2(qAlpha(image.pixel(image.width() / 2, 0)) == 255, qPrintable(what));
        QVERIFY2(qAlpha(image.pixel(image.width() / 2, image.height() / 2)) == 255, qPrintable(what));
    }
    std::sort(times.begin(), times.end());
    qInfo("dpr %.1f: %zu pictures rendered, median %.0f us, 90th percentile %.0f us, slowest %.0f us",
          dpr, times.size(), times[times.size() / 2] / 1e3, times[times.size() * 9 / 10] / 1e3,
          times.back() / 1e3);
    // No picture, and an index one past the last back, both give a null image.
    QVERIFY(CardPictures::Render(corvalen::NoPicture(), dpr).isNull());
    QVERIFY(CardPictures::Render(corvalen::iDeck(corvalen::kDeckBackCount), dpr).isNull());
}

void TestPictures::greyFaceChangesOnlyTheGround() {
    // Face 0 has no grey look of its own; both calls draw the same card.
    QCOMPARE(Plain(CardPictures::Render(corvalen::iGCard(0), 1)), Face(0));
    for (int n = 1; n <= 52; ++n) {
        const QImage white = Face(n);
        const QImage grey = Plain(CardPictures::Render(corvalen::iGCard(n), 1));
        const QRgb ink = corvalen::IsRedSuit(corvalen::CardSuit(n)) ? kRedInk : kBlackInk;
        QCOMPARE(white.pixel(36, 4), kWhite);
        QCOMPARE(grey.pixel(36, 4), kGrey);
        int inkPixels = 0;
        // The outermost ring of pixels, where the card's edge runs, is left out.
        for (int y = 1; y < 99; ++y) {
            for (int x = 1; x < 71; ++x) {
                const QRgb w = white.pixel(x, y);
                // Only pure ground and pure ink are compared. Blended edges and other colours are
                // passed over, as their grey counterparts follow no single value.
                if (w == kWhite) {
                    QVERIFY2(grey.pixel(x, y) == kGrey, qPrintable(QStringLiteral("card %1 at %2,%3").arg(n).arg(x).arg(y)));
                } else if (w == ink) {
                    ++inkPixels;
                    QVERIFY2(grey.pixel(x, y) == ink, qPrintable(QStringLiteral("card %1 at %2,%3").arg(n).arg(x).arg(y)));
                }
            }
        }
        // Keeps the ink check from passing because no pixel matched the ink.
        QVERIFY2(inkPixels > 40, qPrintable(QString::number(n)));
    }
}

void TestPictures::suitColoursAndBothIndexCorners() {
    const QRect topLeft(1, 1, 16, 30);
    // The exact half-turn of topLeft: columns 1 to 16 become 55 to 70, and rows 1 to 30 become 69
    // to 98.
    const QRect bottomRight(72 - 17, 100 - 31, 16, 30);
    // Columns 17 to 54, just those between the two index boxes.
    const QRect pipArea(17, 8, 38, 84);
    int previousPipInk = 0;
    for (int n = 1; n <= 52; ++n) {
        const QImage image = Face(n);
        const bool red = corvalen::IsRedSuit(corvalen::CardSuit(n));
        const int redPixels = CountIf(image, image.rect(), IsRed);
        if (red)
            QVERIFY2(redPixels > 100, qPrintable(QString::number(n)));
        else
            QVERIFY2(redPixels == 0, qPrintable(QString::number(n)));
        // The index stands in the top-left corner and, turned round, in the bottom-right.
        const auto ink = red ? IsRed : IsDark;
        const int top = CountIf(image, topLeft, ink);
        const int bottom = CountIf(image, bottomRight, ink);
        QVERIFY2(top > 40, qPrintable(QString::number(n)));
        // The turned index may differ by a tenth, since its edges can fall differently on the
        // pixels: with 100 above, 90 to 110 below will do.
        QVERIFY2(std::abs(top - bottom) <= top / 10, qPrintable(QStringLiteral("card %1: %2 vs %3").arg(n).arg(top).arg(bottom)));
        // Each pip more than the rank below adds ink between the indexes.
        const int rank = corvalen::CardRank(n);
        const int pipInk = CountIf(image, pipArea, ink);
        // The value compared is that of card n - 1, so this relies on a suit's cards being
        // numbered in rising rank. A three is measured against the two; aces, twos and court cards
        // are not compared.
        if (rank >= 3 && rank <= 10)
            QVERIFY2(pipInk > previousPipInk, qPrintable(QStringLiteral("card %1: %2 after %3").arg(n).arg(pipInk).arg(previousPipInk)));
        previousPipInk = pipInk;
    }
}

void TestPictures::picturesAreDistinct() {
    std::set<QByteArray> faces, backs;
    for (int n = 0; n < corvalen::kFaceCount; ++n) {
        faces.insert(Bytes(Face(n, 2)));
        // Grey card 0 equals face 0 and would add nothing to the set, which leaves 52 grey faces.
        if (n > 0) faces.insert(Bytes(CardPictures::Render(corvalen::iGCard(n), 2)));
    }
    // A set keeps equal bytes once, so two pictures alike would make it smaller than the number
    // drawn.
    QCOMPARE(int(faces.size()), corvalen::kFaceCount + 52);
    for (int k = 0; k < corvalen::kDeckBackCount; ++k)
        backs.insert(Bytes(CardPictures::Render(corvalen::iDeck(k), 2)));
    backs.insert(Bytes(Face(0, 2)));  // the plain red card is no back
    QCOMPARE(int(backs.size()), corvalen::kDeckBackCount + 1);
}

void TestPictures::emptyPileBands_data() {
    // Inwards from each edge: a black line, three white pixels, a black line, silver.
    QTest::addColumn<int>("depth");
    QTest::addColumn<QRgb>("colour");
    QTest::newRow("outer line") << 0 << qRgb(0, 0, 0);
    QTest::newRow("band 1") << 1 << qRgb(255, 255, 255);
    QTest::newRow("band 2") << 2 << qRgb(255, 255, 255);
    QTest::newRow("band 3") << 3 << qRgb(255, 255, 255);
    QTest::newRow("inner line") << 4 << qRgb(0, 0, 0);
    QTest::newRow("silver") << 5 << qRgb(192, 192, 192);
    // On a picture 72 wide, depth 36 from the left and from the right meet at the middle columns
    // 36 and 35.
    QTest::newRow("centre") << 36 << qRgb(192, 192, 192);
}

void TestPictures::emptyPileBands() {
    QFETCH(int, depth);
    QFETCH(QRgb, colour);
    for (const int dpr : {1, 2}) {
        const QImage pile = Plain(CardPictures::Render(corvalen::EmptyPilePicture(), dpr));
        const int w = pile.width(), h = pile.height();
        // One logical pixel covers dpr device pixels. At ratio 2 the inner line at depth 4 must
        // fill both 8 and 9, so a thin or blurred line fails.
        for (int d = depth * dpr; d < (depth + 1) * dpr; ++d) {
            QCOMPARE(pile.pixel(d, h / 2), colour);
            QCOMPARE(pile.pixel(w - 1 - d, h / 2), colour);
            QCOMPARE(pile.pixel(w / 2, d), colour);
            QCOMPARE(pile.pixel(w / 2, h - 1 - d), colour);
        }
        for (const QPoint corner : {QPoint(0, 0), QPoint(w - 1, 0), QPoint(0, h - 1), QPoint(w - 1, h - 1)})
            QCOMPARE(pile.pixel(corner), qRgb(0, 128, 0));
    }
}

void TestPictures::cacheKeepsPixmapsUntilRatioChanges() {
    CardPictures pictures;
    QCOMPARE(pictures.DevicePixelRatio(), 1.0);
    const QPixmap& first = pictures.Get(corvalen::iCard(7));
    QCOMPARE(first.size(), QSize(72, 100));
    // Copied as a number, because the reference is not to be relied on once the ratio changes and
    // the pixmaps are replaced.
    const qint64 key = first.cacheKey();
    QCOMPARE(pictures.Get(corvalen::iCard(7)).cacheKey(), key);
    // The same address, not just an equal pixmap: a repeated Get hands out the stored entry.
    QCOMPARE(&pictures.Get(corvalen::iCard(7)), &first);
    QVERIFY(pictures.Get(corvalen::iGCard(7)).cacheKey() != key);
    QCOMPARE(pictures.Get(corvalen::iDeck(12)).size(), QSize(72, 99));
    QVERIFY(pictures.Get(corvalen::NoPicture()).isNull());

    pictures.SetDevicePixelRatio(2);
    const QPixmap& sharp = pictures.Get(corvalen::iCard(7));
    QVERIFY(sharp.cacheKey() != key);
    QCOMPARE(sharp.size(), QSize(144, 200));
    QCOMPARE(sharp.devicePixelRatio(), 2.0);
    // Images in different formats compare unequal whatever they show, so the pixmap's image is
    // converted to the format Face returns.
    QCOMPARE(sharp.toImage().convertToFormat(QImage::Format_ARGB32), Face(7, 2));
}

void TestPictures::aceOfSpadesForTheWinDialog() {
    // The size is logical: 53 by 74 at ratio 2 gives 106 by 148 device pixels, and the positions
    // below are device pixels.
    const QPixmap ace = CardPictures::AceOfSpades(QSize(53, 74), 2);
    QCOMPARE(ace.size(), QSize(106, 148));
    QCOMPARE(ace.devicePixelRatio(), 2.0);
    const QImage image = Plain(ace.toImage());
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
    QCOMPARE(image.pixel(53, 6), kWhite);
    // The large spade fills the middle.
    QVERIFY(CountIf(image, QRect(26, 40, 54, 70), [](QRgb c) { return c == kBlackInk; }) > 500);
    QCOMPARE(CountIf(image, image.rect(), IsRed), 0);
    QVERIFY(CardPictures::AceOfSpades(QSize(), 1).isNull());
}

void TestPictures::toolbarIcons() {
    CardPictures pictures;
    std::set<QByteArray> looks;
    for (const char* key : {"select", "deal", "stats", "music", "help"}) {
        const QIcon icon = CardPictures::ToolbarIcon(QString::fromLatin1(key));
        // The worker's drawing of the icon is the same.
        const QIcon drawnAhead = pictures.Icon(QString::fromLatin1(key));
        for (const int px : {16, 32})
            QVERIFY2(Bytes(drawnAhead.pixmap(QSize(px, px)).toImage()) == Bytes(icon.pixmap(QSize(px, px)).toImage()), key);
        QVERIFY2(!icon.isNull(), key);
        const QList<QSize> sizes = icon.availableSizes();
        QVERIFY2(sizes.contains(QSize(16, 16)) && sizes.contains(QSize(32, 32)), key);
        const QImage small = Plain(icon.pixmap(QSize(16, 16)).toImage());
        QCOMPARE(small.size(), QSize(16, 16));
        // More than 12 opaque pixels of 256 shows that something is drawn, while the corner check
        // below shows that the ground is see-through.
        QVERIFY2(CountIf(small, small.rect(), [](QRgb c) { return qAlpha(c) == 255; }) > 12, key);
        QVERIFY2(qAlpha(small.pixel(0, 0)) < 255, key);
        looks.insert(Bytes(small));
    }
    QCOMPARE(int(looks.size()), 5);
    // Keys are matched by case: "Select" yields a null icon where "select" yields a picture, and
    // unknown keys do the same.
    for (const char* key : {"Select", "", "quit"}) {
        QVERIFY2(CardPictures::ToolbarIcon(QString::fromLatin1(key)).isNull(), key);
        QVERIFY2(pictures.Icon(QString::fromLatin1(key)).isNull(), key);
    }
}

void TestPictures::prefetchedPicturesMatchDirectDrawing() {
    using namespace corvalen;
    CardPictures pictures(2.0);
    // The repeated card and the empty entry are deliberate: Prefetch must take both, and Get must
    // still answer for each.
    const std::vector<Picture> table{iCard(1), iCard(52), iGCard(13), iDeck(13), iDeck(12), EmptyPilePicture(),
                                     iCard(1), NoPicture()};
    pictures.Prefetch(table);
    pictures.Prefetch(table);  // asking twice draws nothing twice
    for (const Picture& p : table) {
        const QPixmap& got = pictures.Get(p);
        if (p.kind == Picture::Kind::None) {
            QVERIFY(got.isNull());
            continue;
        }
        QCOMPARE(got.devicePixelRatio(), 2.0);
        QCOMPARE(got.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
                 CardPictures::Render(p, 2.0).convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }
    // Every picture drawn by the worker while this thread draws them too.
    CardPictures all(2.0);
    all.Prefetch(AllPictures());
    std::vector<QImage> here;
    // All are drawn here before the first Get below, so that this work can overlap the worker's.
    // State shared between two drawings would show as differing bytes.
    for (const Picture& p : AllPictures()) here.push_back(CardPictures::Render(p, 2.0));
    for (std::size_t i = 0; i < here.size(); ++i)
        QVERIFY2(Bytes(all.Get(AllPictures()[i]).toImage()) == Bytes(here[i]), qPrintable(QString::number(i)));
    // A ratio change drops what was being drawn at the old ratio.
    pictures.Prefetch({iCard(7)});
    pictures.SetDevicePixelRatio(1.0);
    // A drawing left over from ratio 2 would measure 144 by 200.
    QCOMPARE(pictures.Get(iCard(7)).size(), QSize(72, 100));
}
