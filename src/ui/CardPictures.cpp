/*
 * Draws card faces, backs, the empty pile and toolbar icons with QPainter in small logical
 * coordinates, and caches the card pictures as pixmaps by picture and card size. One worker thread
 * takes queued jobs and paints QImages with a FaceKit of its own; the calling thread paints with
 * kit_ and turns images into pixmaps. At looks in the cache, then at the futures in pending_, and
 * may hand out another size until Ready is emitted. mutex_ guards jobs_, stopping_, readyPosted_
 * and wanted_; cache_, pending_, sizesOf_ and recentSizes_ are used without it and belong to the
 * calling thread.
 */
#include "CardPictures.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>
#include <algorithm>
#include <chrono>
#include <array>
#include <cmath>
#include <initializer_list>
#include <iterator>
#include <optional>

#include "Cards.h"

namespace corvalen {
namespace {

// The design size of a card. The face code places everything in these units, and ToLogical scales
// them to the real pixels, so the positions below hold at any size or device pixel ratio.
constexpr qreal kCardW = 72;
constexpr qreal kCardH = 100;
constexpr qreal kCornerRadius = 5;

const QColor kInk(0, 0, 0);
const QColor kRedInk(204, 0, 0);
const QColor kWhiteGround(255, 255, 255);
const QColor kGreyGround(200, 200, 200);
const QColor kPlainDarkRed(128, 0, 0);
const QColor kPileSilver(192, 192, 192);
const QColor kPileGreen(0, 128, 0);

QColor SuitColour(int suit) { return IsRedSuit(suit) ? kRedInk : kInk; }

// ---------------------------------------------------------------- suit signs

// The four suit signs, 1 unit high and centred on the origin, as polygons.
// Made once and only read afterwards, so any thread may build paths of them.
const std::vector<QPolygonF>& SuitPolygons(int suit) {
    // A function-local static is initialised once even when the worker and the calling thread
    // arrive together; the later one waits for the lambda to finish.
    static const std::array<std::vector<QPolygonF>, 4> polygons = [] {
        std::array<std::vector<QPolygonF>, 4> made;
        // Drawn on a 100 x 100 grid, then moved and shrunk to the unit box.
        QPainterPath club;
        club.setFillRule(Qt::WindingFill);
        club.addEllipse(QPointF(50, 26), 23, 23);
        club.addEllipse(QPointF(25, 58), 23, 23);
        club.addEllipse(QPointF(75, 58), 23, 23);
        club.addEllipse(QPointF(50, 52), 12, 12);
        QPainterPath clubStem;
        clubStem.moveTo(47, 55);
        clubStem.cubicTo(47, 80, 42, 92, 30, 100);
        clubStem.lineTo(70, 100);
        clubStem.cubicTo(58, 92, 53, 80, 53, 55);
        clubStem.closeSubpath();
        club.addPath(clubStem);

        QPainterPath diamond;
        diamond.moveTo(50, 0);
        diamond.quadTo(62, 28, 86, 50);
        diamond.quadTo(62, 72, 50, 100);
        diamond.quadTo(38, 72, 14, 50);
        diamond.quadTo(38, 28, 50, 0);
        diamond.closeSubpath();

        QPainterPath heart;
        heart.moveTo(50, 100);
        heart.cubicTo(36, 82, 0, 62, 0, 30);
        heart.cubicTo(0, 11, 13, 2, 26, 2);
        heart.cubicTo(39, 2, 47, 10, 50, 22);
        heart.cubicTo(53, 10, 61, 2, 74, 2);
        heart.cubicTo(87, 2, 100, 11, 100, 30);
        heart.cubicTo(100, 62, 64, 82, 50, 100);
        heart.closeSubpath();

        QPainterPath spade;
        // The stem starts at y 66, inside the body, whose notch lies at y 70. Both outlines run
        // the same way round, so the winding rule keeps their overlap filled, where the odd-even
        // rule would cut it out.
        spade.setFillRule(Qt::WindingFill);
        spade.moveTo(50, 0);
        spade.cubicTo(40, 22, 0, 40, 0, 62);
        spade.cubicTo(0, 78, 12, 86, 25, 86);
        spade.cubicTo(36, 86, 44, 80, 50, 70);
        spade.cubicTo(56, 80, 64, 86, 75, 86);
        spade.cubicTo(88, 86, 100, 78, 100, 62);
        spade.cubicTo(100, 40, 60, 22, 50, 0);
        spade.closeSubpath();
        QPainterPath spadeStem;
        spadeStem.moveTo(47, 66);
        spadeStem.cubicTo(47, 84, 42, 93, 30, 100);
        spadeStem.lineTo(70, 100);
        spadeStem.cubicTo(58, 93, 53, 84, 53, 66);
        spadeStem.closeSubpath();
        spade.addPath(spadeStem);

        // Curves are flattened once, finely enough for the ace at 2x, so that
        // filling a sign never flattens them again.
        constexpr qreal kFine = 3;
        // QTransform applies the call made last to a point first, so a point is moved and then
        // shrunk. The spade's tip (50, 0) is (150, 0) on the fine grid, goes to (0, -150) and ends
        // at (0, -0.5), the top of the unit box.
        QTransform toUnit;
        toUnit.scale(0.01 / kFine, 0.01 / kFine);
        toUnit.translate(-50 * kFine, -50 * kFine);
        const QTransform fine = QTransform::fromScale(kFine, kFine);
        // This order fixes the suit numbers: 0 club, 1 diamond, 2 heart, 3 spade. DrawAce and
        // DrawDeckIcon rely on it.
        const QPainterPath* grid[4] = {&club, &diamond, &heart, &spade};
        // toSubpathPolygons gives one polygon for each closed outline, so the stem of a club or
        // spade stays separate from the body.
        for (int i = 0; i < 4; ++i)
            for (const QPolygonF& polygon : grid[i]->toSubpathPolygons(fine)) made[i].push_back(toUnit.map(polygon));
        return made;
    }();
    return polygons[static_cast<std::size_t>(suit % 4)];
}

QString RankText(int rank) {
    switch (rank) {
        case 1: return QStringLiteral("A");
        case 11: return QStringLiteral("J");
        case 12: return QStringLiteral("Q");
        case 13: return QStringLiteral("K");
        default: return QString::number(rank);
    }
}

// The application's sans-serif font, bold.
QFont RankFont(int pixelSize) {
    QFont font = QGuiApplication::font();
    font.setBold(true);
    // The size is in pixels of the logical design, not in points, so the painter's scale enlarges
    // the letters together with the rest of the card.
    font.setPixelSize(pixelSize);
    return font;
}

}  // namespace

// What drawing the faces takes, made on first use and kept by the thread that
// draws: the suit signs as paths, and the rank fonts with each rank's text and
// its width. Fonts and painter paths fill caches of their own as they are used,
// so a kit is never shared between threads.
class FaceKit {
public:
    // A measured text. A negative width marks a slot that Measured has still to fill.
    struct Text {
        QString text;
        qreal width = -1;  // not measured yet
    };

    // Builds the path on the first request and hands out a reference into the kit, valid as long
    // as the kit lives. An empty path is the mark for not built yet.
    const QPainterPath& Suit(int suit) {
        QPainterPath& path = suits_[static_cast<std::size_t>(suit % 4)];
        if (path.isEmpty()) {
            // Polygons carry no fill rule, so the rule has to be set again on the path put
            // together from them.
            path.setFillRule(Qt::WindingFill);
            for (const QPolygonF& polygon : SuitPolygons(suit)) {
                path.addPolygon(polygon);
                path.closeSubpath();
            }
        }
        return path;
    }
    // The corner rank, 13 pixels high.
    const QFont& IndexFont() { return Font(indexFont_, 13); }
    // The width is measured with the same font the text is later drawn in, which the centring and
    // squeezing in DrawRankText depend on.
    const Text& IndexText(int rank) { return Measured(indexTexts_, rank, IndexFont()); }
    // The court card's letter, 20 pixels high.
    const QFont& CourtFont() { return Font(courtFont_, 20); }
    const Text& CourtLetter(int rank) { return Measured(courtLetters_, rank, CourtFont()); }

    // Sets up everything, so that the first faces drawn find it ready.
    void Prepare() {
        // The results are dropped on purpose: each call leaves its path, font or width in the kit.
        // The constructor queues this for the worker's kit, while kit_ fills up as faces are drawn
        // with it.
        for (int suit = 0; suit < 4; ++suit) Suit(suit);
        for (int rank = 1; rank <= 13; ++rank) IndexText(rank);
        for (int rank = 11; rank <= 13; ++rank) CourtLetter(rank);
    }

private:
    // Fills the given slot on the first call. The pixel size counts for that call alone, so each
    // slot has to be asked for with one fixed size.
    static const QFont& Font(std::optional<QFont>& font, int pixelSize) {
        if (!font) font = RankFont(pixelSize);
        return *font;
    }
    // The array has 14 slots so that ranks 1 to 13 can serve as indexes without an offset. A rank
    // outside 0 to 13 would read past the array.
    static const Text& Measured(std::array<Text, 14>& texts, int rank, const QFont& font) {
        Text& t = texts[static_cast<std::size_t>(rank)];
        if (t.width < 0) {
            t.text = RankText(rank);
            t.width = QFontMetricsF(font).horizontalAdvance(t.text);
        }
        return t;
    }

    std::array<QPainterPath, 4> suits_;
    std::optional<QFont> indexFont_, courtFont_;
    std::array<Text, 14> indexTexts_, courtLetters_;
};

namespace {

// The sign is one unit high and centred on the origin, so scaling by height gives its size in
// logical pixels and the translation puts its middle at centre.
void DrawSuit(QPainter& p, FaceKit& kit, int suit, QPointF centre, qreal height, bool upsideDown,
              const QBrush& brush) {
    p.save();
    p.translate(centre);
    // Turning about the origin after the translation turns the sign about its own middle, so its
    // position does not change.
    if (upsideDown) p.rotate(180);
    p.scale(height, height);
    p.fillPath(kit.Suit(suit), brush);
    p.restore();
}

// ---------------------------------------------------------------- card shape

QPainterPath Rounded(const QRectF& r, qreal radius) {
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    return path;
}

// A black-edged card filled with a ground colour; the edge is one logical pixel.
void DrawCardBase(QPainter& p, const QSizeF& size, const QBrush& ground) {
    const QRectF outer(QPointF(0, 0), size);
    p.fillPath(Rounded(outer, kCornerRadius), kInk);
    // The inner shape is one unit smaller on each side and its radius one less, 4 instead of 5, so
    // the black edge keeps its width round the corners.
    p.fillPath(Rounded(outer.adjusted(1, 1, -1, -1), kCornerRadius - 1), ground);
}

// ---------------------------------------------------------------- faces

// Text centred on x and standing on the baseline, squeezed sideways when it is
// wider than maxWidth ("10").
void DrawRankText(QPainter& p, const FaceKit::Text& text, const QFont& font, qreal x, qreal baseline,
                  qreal maxWidth, const QColor& colour) {
    // A text 15 wide with maxWidth 12.5 gets a factor of 12.5 / 15 = 0.83. Narrower text keeps a
    // factor of 1 and is not stretched.
    const qreal squeeze = text.width > maxWidth ? maxWidth / text.width : 1.0;
    p.save();
    p.setFont(font);
    p.setPen(colour);
    // The origin goes to the centre of the baseline first, so the sideways scale works about x and
    // squeezed text stays centred.
    p.translate(x, baseline);
    p.scale(squeeze, 1.0);
    p.drawText(QPointF(-text.width / 2, 0), text.text);
    p.restore();
}

constexpr qreal kIndexX = 9;          // centre of the corner index column
constexpr qreal kIndexBaseline = 14;  // baseline of the corner rank
constexpr qreal kIndexSuitY = 21.5;   // centre of the corner suit sign
constexpr qreal kIndexSuitSize = 9;

// Draws the upper left index. DrawFace calls it a second time with the painter turned round for
// the lower right one.
void DrawIndex(QPainter& p, FaceKit& kit, int rank, int suit) {
    const QColor colour = SuitColour(suit);
    DrawRankText(p, kit.IndexText(rank), kit.IndexFont(), kIndexX, kIndexBaseline, 12.5, colour);
    DrawSuit(p, kit, suit, QPointF(kIndexX, kIndexSuitY), kIndexSuitSize, false, colour);
}

// A place in the pip grid; DrawPips turns it into logical pixels.
struct Pip {
    qint8 column;  // -1 left, 0 middle, 1 right
    qint8 row;     // 0 (top) .. 12 (bottom)
};

// The array has room for the ten pips of the highest rank, and count says how many of them are
// used.
struct PipLayout {
    int count;
    Pip pips[10];
};

// Classic pip layouts of ranks 2..10; rows are twelfths of the pip area's height.
constexpr PipLayout kPipLayouts[] = {
    {2, {{0, 0}, {0, 12}}},
    {3, {{0, 0}, {0, 6}, {0, 12}}},
    {4, {{-1, 0}, {1, 0}, {-1, 12}, {1, 12}}},
    {5, {{-1, 0}, {1, 0}, {0, 6}, {-1, 12}, {1, 12}}},
    {6, {{-1, 0}, {1, 0}, {-1, 6}, {1, 6}, {-1, 12}, {1, 12}}},
    {7, {{-1, 0}, {1, 0}, {0, 3}, {-1, 6}, {1, 6}, {-1, 12}, {1, 12}}},
    {8, {{-1, 0}, {1, 0}, {0, 3}, {-1, 6}, {1, 6}, {0, 9}, {-1, 12}, {1, 12}}},
    {9, {{-1, 0}, {1, 0}, {-1, 4}, {1, 4}, {0, 6}, {-1, 8}, {1, 8}, {-1, 12}, {1, 12}}},
    {10, {{-1, 0}, {1, 0}, {0, 2}, {-1, 4}, {1, 4}, {-1, 8}, {1, 8}, {0, 10}, {-1, 12}, {1, 12}}},
};

void DrawPips(QPainter& p, FaceKit& kit, int rank, int suit) {
    constexpr qreal kColumnGap = 12.5;
    constexpr qreal kTop = 18.5;
    constexpr qreal kBottom = 81.5;
    constexpr qreal kPipSize = 12;
    const QColor colour = SuitColour(suit);
    // The table begins with rank 2, so rank must be 2 to 10. DrawFace sends the ace and the court
    // cards elsewhere before coming here.
    const PipLayout& layout = kPipLayouts[rank - 2];
    for (int i = 0; i < layout.count; ++i) {
        const Pip& pip = layout.pips[i];
        // Row 0 gives 18.5, row 3 gives 18.5 + 63 * 3 / 12 = 34.25, row 6 gives the middle at 50
        // and row 12 gives 81.5. The columns lie at x 23.5, 36 and 48.5.
        const qreal y = kTop + (kBottom - kTop) * pip.row / 12.0;
        // Pips below the middle stand upside down, as on a printed card.
        DrawSuit(p, kit, suit, QPointF(kCardW / 2 + pip.column * kColumnGap, y), kPipSize, pip.row > 6,
                 colour);
    }
}

void DrawAce(QPainter& p, FaceKit& kit, int suit) {
    const QPointF centre(kCardW / 2, kCardH / 2);
    // Suit 3 is the spade in SuitPolygons. The other three aces get a plain sign 30 high.
    if (suit != 3) {
        DrawSuit(p, kit, suit, centre, 30, false, SuitColour(suit));
        return;
    }
    // The ace of spades gets a large sign with a thin ring of ornament.
    p.setPen(QPen(kInk, 0.8));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, 21, 21);
    p.drawEllipse(centre, 19, 19);
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    for (int i = 0; i < 12; ++i) {
        // The twelve dots stand 30 degrees apart, starting at 15, on a circle of radius 20,
        // halfway between the two rings of radius 19 and 21.
        const qreal a = qDegreesToRadians(i * 30.0 + 15);
        p.drawEllipse(centre + QPointF(std::cos(a), std::sin(a)) * 20, 1.1, 1.1);
    }
    // The sign is 32 high and reaches 16 above and below the centre, which leaves a gap to the
    // inner ring at 19.
    DrawSuit(p, kit, suit, centre, 32, false, kInk);
}

// Head-dress over the letter of a court card; centred on x, standing on y.
void DrawHeadDress(QPainter& p, int rank, qreal x, qreal y, const QColor& jewel) {
    // The height y is the lower rim, and the shapes rise from there towards smaller values. Rank
    // 13 and rank 12 have their own branches; any other rank gets the jack's cap.
    const QColor gold(222, 170, 40);
    const QColor metal(240, 196, 70);
    const QColor goldEdge(130, 90, 10);
    p.setPen(QPen(goldEdge, 0.6));
    p.setBrush(metal);
    QPainterPath shape;
    if (rank == 13) {  // king: three-pointed crown
        shape.moveTo(x - 9, y);
        shape.lineTo(x - 9, y - 8.5);
        shape.lineTo(x - 4.5, y - 4.5);
        shape.lineTo(x, y - 10);
        shape.lineTo(x + 4.5, y - 4.5);
        shape.lineTo(x + 9, y - 8.5);
        shape.lineTo(x + 9, y);
        shape.closeSubpath();
        p.drawPath(shape);
        p.setBrush(gold);
        // The balls sit half a unit above the crown's three points, so they cover the tips.
        for (const QPointF tip : {QPointF(x - 9, y - 9), QPointF(x, y - 10.5),
                                  QPointF(x + 9, y - 9)})
            p.drawEllipse(tip, 1.2, 1.2);
        p.drawLine(QPointF(x - 9, y - 3), QPointF(x + 9, y - 3));
    } else if (rank == 12) {  // queen: scalloped tiara
        shape.moveTo(x - 8, y);
        shape.lineTo(x - 8, y - 6);
        // Four scallops, each 4 wide, run from x - 8 to x + 8. The two in the middle have a higher
        // control point, so the tiara rises towards its centre.
        for (int i = 0; i < 4; ++i) {
            const qreal left = x - 8 + i * 4;
            shape.quadTo(left + 2, y - (i == 1 || i == 2 ? 12 : 10), left + 4, y - 5.5);
        }
        shape.lineTo(x + 8, y);
        shape.closeSubpath();
        p.drawPath(shape);
        p.setBrush(QColor(255, 250, 235));
        // A pearl stands over the middle of each scallop. An inner scallop peaks at y - (5.5 + 2 *
        // 12 + 5.5) / 4 = y - 8.75, so its pearl at y - 9.8 sits just above it. Changing the
        // scallops means moving the pearls.
        for (int i = 0; i < 4; ++i)
            p.drawEllipse(QPointF(x - 6 + i * 4, y - (i == 1 || i == 2 ? 9.8 : 8.5)), 0.9, 0.9);
    } else {  // jack: a round cap with a feather
        QPainterPath feather;
        feather.moveTo(x + 3, y - 6);
        feather.cubicTo(x + 9, y - 12, x + 13, y - 11, x + 12, y - 9);
        feather.cubicTo(x + 9, y - 9, x + 6, y - 7, x + 3, y - 5);
        feather.closeSubpath();
        // The feather is drawn before the cap so that the cap covers its root.
        p.drawPath(feather);
        shape.moveTo(x - 9, y);
        shape.cubicTo(x - 9, y - 10, x + 9, y - 10, x + 9, y);
        shape.closeSubpath();
        p.setBrush(jewel);
        p.drawPath(shape);
        p.setBrush(metal);
        p.drawRect(QRectF(x - 9.5, y - 2.5, 19, 2.5));
    }
    // King and queen carry the jewel colour as a stone on the rim. The jack has it as the colour
    // of the whole cap already.
    if (rank != 11) {
        p.setPen(Qt::NoPen);
        p.setBrush(jewel);
        p.drawEllipse(QPointF(x, y - 1.6), 1.4, 1.1);
    }
}

// Draws the frame, then one half of the figure twice, the second time turned by 180 degrees about
// the card's centre, and last the suit sign in the middle.
void DrawCourt(QPainter& p, FaceKit& kit, int rank, int suit) {
    const QColor colour = SuitColour(suit);
    // Black suits wear blue, red suits red.
    const QColor accent = IsRedSuit(suit) ? kRedInk : QColor(30, 60, 150);
    // Solid fills only: the raster engine hands large gradient fills to other
    // threads, which costs more than the fill itself at this size.
    const QRectF frame(18.5, 7.5, 35, 85);
    // The frame's edges lie on half units, so at scale 1 a pen one unit wide covers whole pixels:
    // the left edge at 18.5 fills 18 to 19. The frame is centred on (36, 50), so both halves fit
    // it alike.
    p.setPen(QPen(accent, 1));
    p.setBrush(QColor(250, 232, 176));
    p.drawRect(frame);
    p.setPen(QPen(QColor(200, 150, 40), 0.6));
    p.setBrush(QColor(255, 246, 218));
    p.drawRect(frame.adjusted(2, 2, -2, -2));

    // Two ends, the lower one turned round, meeting at a suit sign in the middle.
    for (int end = 0; end < 2; ++end) {
        p.save();
        if (end == 1) {
            // The two calls together map (x, y) to (72 - x, 100 - y). The letter's baseline at y
            // 40 thus lands at y 60 for the lower end.
            p.translate(kCardW, kCardH);
            p.rotate(180);
        }
        DrawHeadDress(p, rank, kCardW / 2, 22.5, accent);
        DrawRankText(p, kit.CourtLetter(rank), kit.CourtFont(), kCardW / 2, 40, 30, colour);
        DrawSuit(p, kit, suit, QPointF(frame.left() + 5, frame.top() + 22), 5, false, colour);
        DrawSuit(p, kit, suit, QPointF(frame.right() - 5, frame.top() + 22), 5, false, colour);
        p.restore();
    }
    DrawSuit(p, kit, suit, QPointF(kCardW / 2, kCardH / 2), 12, false, colour);
}

// Draws card n on a white or grey ground: first the base, then both corner indexes, then the
// middle by rank. The worker and the calling thread may run it together, as long as each brings
// its own kit.
void DrawFace(QPainter& p, FaceKit& kit, int n, bool grey) {
    const QSizeF size(kCardW, kCardH);
    // Index 0 passes IsValid and gives a plain dark red card with no index or signs.
    if (n <= 0) {
        DrawCardBase(p, size, kPlainDarkRed);
        return;
    }
    DrawCardBase(p, size, grey ? kGreyGround : kWhiteGround);
    const int rank = CardRank(n);
    const int suit = CardSuit(n);
    // The second round turns the card by 180 degrees, so the rank at (9, 14) appears upside down
    // at (63, 86).
    for (int corner = 0; corner < 2; ++corner) {
        p.save();
        if (corner == 1) {
            p.translate(kCardW, kCardH);
            p.rotate(180);
        }
        DrawIndex(p, kit, rank, suit);
        p.restore();
    }
    if (rank == 1)
        DrawAce(p, kit, suit);
    else if (rank <= 10)
        DrawPips(p, kit, rank, suit);
    else
        DrawCourt(p, kit, rank, suit);
}

// ---------------------------------------------------------------- backs

// An arm leaves the trunk at height y, goes out by dx (negative: left) and
// rises to height tipY.
struct Arm {
    // Heights grow downwards as in the painter, so tipY must be smaller than y for the arm to
    // rise.
    qreal y, dx, tipY;
};

// A saguaro of trunk width w standing at x from base up to top; with detail,
// ribs lit from the left.
void DrawSaguaro(QPainter& p, qreal x, qreal base, qreal top, qreal w,
                 std::initializer_list<Arm> arms, const QColor& body, bool detail) {
    // Arms are thinner than the trunk. Both are drawn as thick strokes with round caps along a
    // centre line, not as filled outlines.
    const qreal armW = w * 0.72;
    QPainterPath trunk;
    trunk.moveTo(x, base);
    // The round cap adds half the width, so the line stops that much short. With top 12 and w 12
    // it ends at 18 and the plant reaches exactly 12.
    trunk.lineTo(x, top + w / 2);
    QPainterPath branches;
    for (const Arm& a : arms) {
        // The bend takes 0.6 of the smaller of reach and rise, so that it fits into both. An arm
        // with y 58, dx -14 and tipY 32 has min(14, 26) * 0.6 = 8.4.
        const qreal bend = std::min(std::abs(a.dx), a.y - a.tipY) * 0.6;
        const qreal ax = x + a.dx;
        branches.moveTo(x, a.y);
        // copysign gives the bend the direction of dx, so the level part stops short of the elbow
        // on either side of the trunk.
        branches.lineTo(ax - std::copysign(bend, a.dx), a.y);
        branches.quadTo(ax, a.y, ax, a.y - bend);
        branches.lineTo(ax, a.tipY + armW / 2);
    }
    // The paths are open lines, and a brush would fill the area between their ends. The empty
    // brush and the last pen stay set on the painter when this returns.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(body, armW, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(branches);
    p.setPen(QPen(body, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(trunk);
    // Small or distant plants and silhouettes stay in one flat colour.
    if (!detail) return;
    const QColor light = body.lighter(145);
    const QColor dark = body.darker(140);
    // The lower limit keeps the ribs visible on a thin trunk: at w 3.4 a tenth would be 0.34, so
    // 0.45 is used.
    const qreal ribW = std::max<qreal>(0.45, w * 0.1);
    // The offset is a fraction of the trunk's width from its centre line. The outer ribs end lower
    // than the inner one to stay within the rounded top.
    auto rib = [&](qreal offset, const QColor& c, qreal to) {
        p.setPen(QPen(c, ribW, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(x + offset * w, base), QPointF(x + offset * w, to));
    };
    rib(-0.28, light, top + w * 0.7);
    rib(0.05, dark, top + w * 0.55);
    rib(0.3, dark, top + w * 0.7);
    for (const Arm& a : arms) {
        const qreal ax = x + a.dx;
        // The same bend as above, so that the light and dark lines start where the arm becomes
        // upright. A change to one formula has to be made in both.
        const qreal bend = std::min(std::abs(a.dx), a.y - a.tipY) * 0.6;
        p.setPen(QPen(light, ribW, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(ax - armW * 0.25, a.y - bend), QPointF(ax - armW * 0.25, a.tipY + armW * 0.6));
        p.setPen(QPen(dark, ribW, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(ax + armW * 0.22, a.y - bend), QPointF(ax + armW * 0.22, a.tipY + armW * 0.6));
    }
}

// Sizes and offsets are multiplied by s and counted from base, the foot of the plant, with
// negative y upwards.
void DrawPricklyPear(QPainter& p, QPointF base, qreal s, bool flowers) {
    const QColor pad(80, 140, 70);
    p.setPen(QPen(pad.darker(150), 0.4));
    p.setBrush(pad);
    struct Pad {
        qreal x, y, rx, ry, angle;
    };
    const Pad pads[] = {{0, -5, 3.2, 4.6, 0},     {-4.2, -9.5, 2.6, 3.6, -25},
                        {4.2, -10.5, 2.6, 3.8, 20}, {0.5, -13.5, 2.2, 3.2, 5}};
    // Each pad is moved to its place and then tilted about its own centre; the pads listed later
    // cover the earlier ones.
    for (const Pad& pd : pads) {
        p.save();
        p.translate(base + QPointF(pd.x, pd.y) * s);
        p.rotate(pd.angle);
        p.drawEllipse(QPointF(0, 0), pd.rx * s, pd.ry * s);
        p.restore();
    }
    if (!flowers) return;
    // With flowers the painter is left without a pen. The barrel cactus in DrawDesertCacti is
    // painted right after this and relies on it for having no outline.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(240, 90, 150));
    for (const QPointF f : {QPointF(-5, -13), QPointF(5.5, -14.5), QPointF(0.5, -17)})
        p.drawEllipse(base + f * s, 1.1 * s, 1.0 * s);
    p.setBrush(QColor(255, 220, 90));
    // The same three points as for the petals, so each yellow centre sits in its flower.
    for (const QPointF f : {QPointF(-5, -13), QPointF(5.5, -14.5), QPointF(0.5, -17)})
        p.drawEllipse(base + f * s, 0.4 * s, 0.4 * s);
}

// Strokes two wings that meet at the given point, each reaching s to the side. The caller sets the
// pen and must switch the brush off, or the open path would be filled.
void DrawBird(QPainter& p, QPointF at, qreal s) {
    QPainterPath bird;
    bird.moveTo(at + QPointF(-s, -s * 0.3));
    bird.quadTo(at + QPointF(-s * 0.5, -s * 0.6), at);
    bird.quadTo(at + QPointF(s * 0.5, -s * 0.6), at + QPointF(s, -s * 0.3));
    p.drawPath(bird);
}

// Three overlapping ellipses, each blended by itself. With a translucent colour the overlaps come
// out denser, which gives the cloud some body.
void DrawCloud(QPainter& p, QPointF at, qreal s, const QColor& c) {
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawEllipse(at, 6 * s, 2.2 * s);
    p.drawEllipse(at + QPointF(-2.5 * s, -1.4 * s), 3 * s, 2.2 * s);
    p.drawEllipse(at + QPointF(1.8 * s, -2 * s), 3.2 * s, 2.6 * s);
}

// The top and bottom are heights in the scene, not in the shape being filled. From 0 to 62 a stop
// at 0.45 lies at y 27.9; beyond the ends the outermost colour goes on.
QLinearGradient Vertical(qreal top, qreal bottom, std::initializer_list<std::pair<qreal, QColor>> stops) {
    QLinearGradient g(0, top, 0, bottom);
    for (const auto& [at, colour] : stops) g.setColorAt(at, colour);
    return g;
}

// The back scenes are drawn on a 64 x 92 field.
constexpr qreal kFieldW = 64;
// This is the card less a border of 4 on each side, 72 - 8 by 100 - 8, so most backs are drawn
// unscaled within the design. Back 12 is 99 high and its scene is squeezed by 91 / 92.
constexpr qreal kFieldH = 92;

// Painted from back to front: each part covers what was drawn before it, so the order of the
// blocks is part of the picture.
void DrawPuppy(QPainter& p) {
    p.fillRect(QRectF(0, 0, kFieldW, kFieldH),
               Vertical(0, kFieldH, {{0, QColor(150, 205, 240)}, {1, QColor(225, 242, 252)}}));
    // Faint paw prints behind.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 110));
    for (const QPointF at : {QPointF(9, 10), QPointF(55, 16), QPointF(8, 62), QPointF(57, 60)}) {
        p.drawEllipse(at, 2.4, 2.0);
        // The middle toe is at 2.9 above the pad and the outer two at 2.4, which makes the arc of
        // a paw.
        for (const int toe : {-1, 0, 1})
            p.drawEllipse(at + QPointF(toe * 1.9, -2.9 + std::abs(toe) * 0.5), 0.9, 1.0);
    }
    QPainterPath grass;
    grass.moveTo(0, 78);
    grass.cubicTo(20, 73, 44, 75, 64, 77);
    grass.lineTo(64, 92);
    grass.lineTo(0, 92);
    grass.closeSubpath();
    p.fillPath(grass, Vertical(74, 92, {{0, QColor(120, 190, 90)}, {1, QColor(80, 150, 60)}}));

    const QColor fur(214, 168, 108);
    const QColor furDark(140, 88, 48);
    const QColor cream(250, 240, 222);
    // Tail, body, legs.
    p.setPen(QPen(fur, 4, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath tail;
    tail.moveTo(44, 74);
    tail.quadTo(55, 70, 54, 58);
    p.drawPath(tail);
    p.setPen(Qt::NoPen);
    p.setBrush(fur);
    p.drawEllipse(QPointF(32, 72), 15, 13);
    p.setPen(QPen(furDark.lighter(130), 0.5));
    p.drawRoundedRect(QRectF(23.5, 68, 6.5, 16), 3, 3);
    p.drawRoundedRect(QRectF(34, 68, 6.5, 16), 3, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(cream);
    p.drawEllipse(QPointF(32, 63), 5.5, 6);
    p.setBrush(cream);
    p.drawEllipse(QPointF(26.8, 84.5), 4.2, 2.6);
    p.drawEllipse(QPointF(37.2, 84.5), 4.2, 2.6);
    p.setPen(QPen(furDark, 0.5));
    for (const qreal x : {25.6, 28.0, 36.0, 38.4}) p.drawLine(QPointF(x, 83.6), QPointF(x, 86));
    // Collar and tag.
    p.setPen(QPen(QColor(210, 40, 50), 3, Qt::SolidLine, Qt::RoundCap));
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. From 200
    // over 140 degrees leaves the lower part of the ellipse, the side of the collar that shows
    // under the head.
    p.drawArc(QRectF(20, 44, 24, 14), 200 * 16, 140 * 16);
    p.setPen(QPen(QColor(150, 110, 10), 0.5));
    p.setBrush(QColor(245, 200, 60));
    p.drawEllipse(QPointF(32, 59.5), 2.2, 2.2);
    // Head.
    p.setPen(Qt::NoPen);
    p.setBrush(fur);
    // The head comes after the collar and covers what reaches up behind it.
    p.drawEllipse(QPointF(32, 38), 16, 14.5);
    p.setBrush(furDark);
    p.drawEllipse(QPointF(39, 35), 5.5, 5);  // patch round one eye
    // Floppy ears.
    for (const int side : {-1, 1}) {
        QPainterPath ear;
        // The factor side is -1 or 1 and mirrors the ear about x 32, the middle of the head.
        ear.moveTo(32 + side * 8, 25);
        ear.cubicTo(32 + side * 20, 22, 32 + side * 22, 38, 32 + side * 19, 48);
        ear.cubicTo(32 + side * 17, 53, 32 + side * 12, 50, 32 + side * 12.5, 44);
        ear.cubicTo(32 + side * 13, 36, 32 + side * 11, 30, 32 + side * 8, 25);
        ear.closeSubpath();
        p.fillPath(ear, furDark);
    }
    // Muzzle, nose, mouth and tongue.
    p.setBrush(QColor(240, 110, 130));
    // The tongue is drawn before the muzzle, whose two ellipses hide its upper end.
    p.drawRoundedRect(QRectF(29.6, 45, 4.8, 6.5), 2.4, 2.4);
    p.setBrush(cream);
    p.drawEllipse(QPointF(28.5, 44), 5.5, 4.5);
    p.drawEllipse(QPointF(35.5, 44), 5.5, 4.5);
    p.setBrush(QColor(25, 20, 20));
    QPainterPath nose;
    nose.moveTo(28.5, 40);
    nose.quadTo(32, 38.6, 35.5, 40);
    nose.quadTo(35.5, 42.6, 32, 43.6);
    nose.quadTo(28.5, 42.6, 28.5, 40);
    p.drawPath(nose);
    p.setBrush(QColor(255, 255, 255, 180));
    p.drawEllipse(QPointF(30.8, 40.4), 1.1, 0.6);
    p.setPen(QPen(QColor(60, 40, 30), 0.6, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(32, 43.6), QPointF(32, 45.4));
    // Eyes with a shine, and brows.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(25, 20, 20));
    p.drawEllipse(QPointF(25.5, 34.5), 2.6, 2.9);
    p.drawEllipse(QPointF(38.5, 34.5), 2.6, 2.9);
    p.setBrush(Qt::white);
    // Both shines are shifted the same way, right and up, as if one light fell on both eyes.
    p.drawEllipse(QPointF(26.4, 33.4), 0.95, 0.95);
    p.drawEllipse(QPointF(39.4, 33.4), 0.95, 0.95);
    p.setBrush(QColor(245, 140, 140, 110));
    p.drawEllipse(QPointF(21.5, 42), 2.6, 1.6);
    p.drawEllipse(QPointF(42.5, 42), 2.6, 1.6);
}

void DrawDesertCacti(QPainter& p) {
    // The sky goes down to 62 although the sand starts at 58, so no gap can show between them. The
    // feet of the mountains and the mesa end behind the sand in the same way.
    p.fillRect(QRectF(0, 0, kFieldW, 62), Vertical(0, 62, {{0, QColor(24, 46, 112)},
                                                           {0.45, QColor(76, 136, 204)},
                                                           {0.8, QColor(238, 196, 150)},
                                                           {1, QColor(250, 172, 110)}}));
    QRadialGradient glow(QPointF(47, 22), 16);
    glow.setColorAt(0, QColor(255, 245, 200, 200));
    glow.setColorAt(1, QColor(255, 245, 200, 0));
    // The rectangle holds the whole glow: radius 16 about (47, 22) spans x 31 to 63 and y 6 to 38.
    // At that radius the colour is fully transparent, so the rectangle's edge does not show.
    p.fillRect(QRectF(28, 4, 36, 36), glow);
    p.setPen(Qt::NoPen);
    // The gradient's centre lies one unit up and left of the disc's, so the brightest spot is off
    // centre.
    QRadialGradient sun(QPointF(46, 21), 6);
    sun.setColorAt(0, QColor(255, 253, 235));
    sun.setColorAt(1, QColor(255, 222, 130));
    p.setBrush(sun);
    p.drawEllipse(QPointF(47, 22), 5.5, 5.5);
    p.setPen(QPen(QColor(40, 40, 70), 0.6, Qt::SolidLine, Qt::RoundCap));
    // DrawBird strokes an open path and needs the brush off.
    p.setBrush(Qt::NoBrush);
    DrawBird(p, QPointF(14, 14), 2.2);
    DrawBird(p, QPointF(21, 19), 1.6);
    p.setPen(Qt::NoPen);

    QPainterPath far;
    far.moveTo(0, 52);
    for (const QPointF pt : {QPointF(5, 47), QPointF(11, 49), QPointF(19, 42), QPointF(27, 48),
                             QPointF(35, 45), QPointF(43, 50), QPointF(51, 43), QPointF(58, 46),
                             QPointF(64, 44)})
        far.lineTo(pt);
    far.lineTo(64, 62);
    far.lineTo(0, 62);
    far.closeSubpath();
    p.fillPath(far, Vertical(42, 62, {{0, QColor(140, 110, 165)}, {1, QColor(200, 150, 160)}}));
    QPainterPath mesa;
    mesa.moveTo(33, 61);
    mesa.lineTo(38, 52);
    mesa.lineTo(39, 50.5);
    mesa.lineTo(55, 50.5);
    mesa.lineTo(56, 52);
    mesa.lineTo(62, 61);
    mesa.closeSubpath();
    p.fillPath(mesa, Vertical(50, 61, {{0, QColor(205, 120, 80)}, {1, QColor(180, 100, 80)}}));

    p.fillRect(QRectF(0, 58, kFieldW, 34),
               Vertical(58, 92, {{0, QColor(240, 200, 140)}, {1, QColor(214, 150, 86)}}));
    QPainterPath dune;
    dune.moveTo(0, 72);
    dune.cubicTo(20, 64, 40, 76, 64, 67);
    dune.lineTo(64, 92);
    dune.lineTo(0, 92);
    dune.closeSubpath();
    p.fillPath(dune, Vertical(66, 92, {{0, QColor(230, 172, 104)}, {1, QColor(196, 128, 70)}}));

    // Shadows, then the cacti.
    p.setBrush(QColor(120, 70, 30, 70));
    // The shadows need the painter without a pen, so they come before DrawSaguaro, which sets one.
    p.drawEllipse(QPointF(22, 86.5), 9, 1.8);
    p.drawEllipse(QPointF(52, 66), 4, 0.9);
    p.drawEllipse(QPointF(47, 85.5), 7, 1.5);
    // The two distant plants come before the tall one in front, so nearer shapes cover farther
    // ones. The smallest is drawn without ribs.
    DrawSaguaro(p, 50, 66, 47, 3.4, {{58, -3.5, 53}, {55.5, 3.2, 50.5}}, QColor(70, 120, 70), true);
    DrawSaguaro(p, 9, 63.5, 53, 2.0, {{58, 2.5, 55}}, QColor(100, 130, 90), false);
    DrawSaguaro(p, 20, 86, 32, 8.5, {{64, -9.5, 46}, {56, 9, 40}}, QColor(48, 122, 62), true);
    DrawPricklyPear(p, QPointF(47, 86), 1.0, true);
    // A barrel cactus.
    QLinearGradient barrel(3, 0, 11, 0);
    barrel.setColorAt(0, QColor(110, 170, 90));
    barrel.setColorAt(1, QColor(50, 100, 50));
    p.setBrush(barrel);
    p.drawEllipse(QPointF(7, 85), 4, 4.5);
    p.setBrush(QColor(250, 210, 60));
    p.drawEllipse(QPointF(7, 80.8), 1.6, 1.0);
    // Pebbles.
    p.setBrush(QColor(170, 120, 80));
    p.drawEllipse(QPointF(33, 88), 1.4, 0.8);
    p.drawEllipse(QPointF(58, 89), 1.1, 0.7);
    p.drawEllipse(QPointF(37, 77), 0.9, 0.5);
}

// One large cactus fills the scene. Hills and ground reach below the edge of the layer in front or
// behind, so the curved outlines leave no gaps.
void DrawSaguaroBack(QPainter& p) {
    p.fillRect(QRectF(0, 0, kFieldW, 72), Vertical(0, 72, {{0, QColor(56, 118, 206)},
                                                           {0.6, QColor(150, 200, 240)},
                                                           {1, QColor(250, 228, 196)}}));
    DrawCloud(p, QPointF(13, 14), 1.0, QColor(255, 255, 255, 210));
    DrawCloud(p, QPointF(52, 24), 0.8, QColor(255, 255, 255, 190));
    QPainterPath hills;
    hills.moveTo(0, 68);
    hills.cubicTo(12, 61, 22, 64, 32, 66);
    hills.cubicTo(42, 62, 54, 60, 64, 65);
    hills.lineTo(64, 74);
    hills.lineTo(0, 74);
    hills.closeSubpath();
    p.fillPath(hills, QColor(150, 140, 180));
    QPainterPath ground;
    ground.moveTo(0, 72);
    ground.cubicTo(20, 69, 44, 70, 64, 72);
    ground.lineTo(64, 92);
    ground.lineTo(0, 92);
    ground.closeSubpath();
    p.fillPath(ground, Vertical(69, 92, {{0, QColor(232, 186, 124)}, {1, QColor(190, 128, 76)}}));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(110, 60, 30, 80));
    p.drawEllipse(QPointF(38, 87.5), 14, 2.2);
    // The trunk's top is at (32, 12), and the arms' tips are at (18, 32) and (46, 24). The
    // blossoms below use the same places, so the two have to be changed together.
    DrawSaguaro(p, 32, 88, 12, 12, {{58, -14, 32}, {48, 14, 24}}, QColor(52, 128, 66), true);
    // White blossoms on the tips.
    p.setPen(Qt::NoPen);
    for (const QPointF tip : {QPointF(32, 12.6), QPointF(18, 32.4), QPointF(46, 24.4)}) {
        // Three petals in a row; the outer two hang 2.4 * 0.3 = 0.72 lower, following the rounded
        // tip.
        for (const qreal dx : {-2.4, 0.0, 2.4}) {
            p.setBrush(QColor(255, 252, 240));
            p.drawEllipse(tip + QPointF(dx, std::abs(dx) * 0.3), 1.5, 1.3);
        }
        p.setBrush(QColor(250, 200, 60));
        p.drawEllipse(tip, 0.7, 0.6);
    }
    p.setBrush(QColor(90, 130, 60));
    for (const QPointF tuft : {QPointF(6, 80), QPointF(58, 82), QPointF(12, 89), QPointF(54, 76)})
        p.drawEllipse(tuft, 2.6, 1.4);
}

void DrawMesaBack(QPainter& p) {
    p.fillRect(QRectF(0, 0, kFieldW, 66), Vertical(0, 66, {{0, QColor(40, 104, 196)},
                                                           {1, QColor(168, 210, 242)}}));
    DrawCloud(p, QPointF(48, 12), 1.1, QColor(255, 255, 255, 220));
    DrawCloud(p, QPointF(14, 22), 0.7, QColor(255, 255, 255, 180));
    // A far butte.
    QPainterPath butte;
    butte.moveTo(48, 64);
    butte.lineTo(52, 50);
    butte.lineTo(60, 50);
    butte.lineTo(64, 58);
    butte.lineTo(64, 64);
    butte.closeSubpath();
    p.fillPath(butte, QColor(210, 150, 130));
    // The mesa, with rock bands and a shaded side.
    QPainterPath mesa;
    mesa.moveTo(-1, 72);
    mesa.cubicTo(3, 62, 6, 56, 7, 48);
    mesa.lineTo(9, 34);
    mesa.lineTo(11, 32);
    mesa.lineTo(42, 32);
    mesa.lineTo(44, 34);
    mesa.lineTo(46, 48);
    mesa.cubicTo(48, 58, 54, 64, 60, 72);
    mesa.closeSubpath();
    p.fillPath(mesa, Vertical(32, 72, {{0, QColor(214, 104, 56)}, {1, QColor(176, 78, 46)}}));
    p.save();
    // The rock bands span the whole field and are cut to the mesa's outline by this clip. It
    // replaces the clip set in DrawBack, which the restore below brings back.
    p.setClipPath(mesa);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(240, 170, 110, 150));
    p.drawRect(QRectF(0, 35, 64, 2));
    p.drawRect(QRectF(0, 43, 64, 1.2));
    p.setBrush(QColor(120, 50, 30, 110));
    p.drawRect(QRectF(0, 39, 64, 1.4));
    p.drawRect(QRectF(0, 47, 64, 2.2));
    QPainterPath shade;
    // A translucent dark shape over the right side lets the bands show through, so it has to come
    // after them.
    shade.moveTo(34, 32);
    shade.lineTo(44, 32);
    shade.lineTo(60, 72);
    shade.lineTo(40, 72);
    shade.cubicTo(38, 60, 36, 48, 34, 32);
    p.fillPath(shade, QColor(90, 30, 20, 90));
    p.restore();
    QPainterPath ground;
    ground.moveTo(0, 70);
    ground.cubicTo(22, 66, 44, 70, 64, 66);
    ground.lineTo(64, 92);
    ground.lineTo(0, 92);
    ground.closeSubpath();
    // The ground's edge runs between 66 and 70 and hides the mesa's straight foot at 72.
    p.fillPath(ground, Vertical(66, 92, {{0, QColor(226, 166, 104)}, {1, QColor(190, 118, 70)}}));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(100, 130, 70));
    const QPointF scrub[] = {{6, 76},  {16, 80}, {30, 74}, {44, 79}, {56, 75},
                             {10, 87}, {24, 86}, {38, 89}, {52, 86}, {60, 90}};
    for (const QPointF& s : scrub) {
        // Each bush is a wide ellipse with a smaller one up and to the right.
        p.drawEllipse(s, 2.0, 1.1);
        p.drawEllipse(s + QPointF(1.2, -0.6), 1.2, 0.9);
    }
}

void DrawValleyBack(QPainter& p) {
    p.fillRect(QRectF(0, 0, kFieldW, 50), Vertical(0, 50, {{0, QColor(100, 150, 215)},
                                                           {1, QColor(252, 222, 180)}}));
    DrawCloud(p, QPointF(44, 10), 0.9, QColor(255, 245, 235, 200));
    // Fills from a ridge line down to the bottom of the field. The points must go from x 0 to x 64
    // in order, or the ridge would not span the picture.
    auto range = [&](std::initializer_list<QPointF> pts, const QBrush& brush) {
        QPainterPath path;
        path.moveTo(0, 92);
        for (const QPointF pt : pts) path.lineTo(pt);
        path.lineTo(64, 92);
        path.closeSubpath();
        p.fillPath(path, brush);
    };
    // The farther range is drawn first and in a paler colour, then the nearer one over it.
    range({{0, 40}, {8, 36}, {16, 39}, {24, 34}, {32, 40}, {40, 37}, {50, 33}, {58, 38}, {64, 35}},
          QColor(176, 160, 196));
    range({{0, 44}, {10, 40}, {20, 46}, {27, 49}, {36, 49}, {44, 44}, {54, 40}, {64, 43}},
          QColor(160, 126, 150));
    // The valley floor and its river.
    p.fillRect(QRectF(0, 49, 64, 43),
               Vertical(49, 92, {{0, QColor(150, 160, 100)}, {1, QColor(100, 140, 70)}}));
    QPainterPath river;
    // The outline goes down the left bank and back up the right. The river widens from 1.5 at y 50
    // to 16 at y 92, which gives the valley its depth.
    river.moveTo(31, 50);
    river.cubicTo(34, 56, 26, 60, 30, 68);
    river.cubicTo(34, 76, 22, 82, 24, 92);
    river.lineTo(40, 92);
    river.cubicTo(36, 82, 42, 76, 36, 68);
    river.cubicTo(31, 60, 36, 56, 32.5, 50);
    river.closeSubpath();
    p.fillPath(river, Vertical(50, 92, {{0, QColor(190, 220, 240)}, {1, QColor(70, 140, 205)}}));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 100, 50));
    const QPointF trees[] = {{27, 56}, {36, 58}, {24, 66}, {40, 65}, {20, 78}, {43, 77}};
    for (const QPointF& t : trees) p.drawEllipse(t, 1.6, 1.2);
    // Near slopes on both sides.
    QPainterPath left;
    left.moveTo(0, 46);
    left.cubicTo(10, 48, 18, 60, 20, 92);
    left.lineTo(0, 92);
    left.closeSubpath();
    p.fillPath(left, Vertical(46, 92, {{0, QColor(206, 128, 78)}, {1, QColor(160, 90, 56)}}));
    QPainterPath right;
    right.moveTo(64, 50);
    right.cubicTo(54, 54, 46, 66, 46, 92);
    right.lineTo(64, 92);
    right.closeSubpath();
    p.fillPath(right, Vertical(50, 92, {{0, QColor(176, 98, 62)}, {1, QColor(126, 68, 44)}}));
    p.setPen(QPen(QColor(230, 160, 110, 150), 0.6));
    p.setBrush(Qt::NoBrush);
    // Three lines of rock on the left slope, starting 9 apart at y 56, 65 and 74. Their ends move
    // right by 1.5 each time to follow the slope.
    for (int i = 0; i < 3; ++i) {
        QPainterPath strata;
        strata.moveTo(0, 56 + i * 9);
        strata.quadTo(10, 58 + i * 9, 16 + i * 1.5, 68 + i * 8);
        p.drawPath(strata);
    }
    DrawSaguaro(p, 8, 90, 70, 3.4, {{82, 3.6, 76}}, QColor(60, 110, 60), true);
    DrawSaguaro(p, 56, 88, 74, 2.6, {{82, -3, 77}}, QColor(60, 110, 60), true);
}

void DrawSunsetBack(QPainter& p) {
    p.fillRect(QRectF(0, 0, kFieldW, 70), Vertical(0, 70, {{0, QColor(40, 20, 86)},
                                                           {0.35, QColor(130, 40, 116)},
                                                           {0.65, QColor(236, 92, 72)},
                                                           {0.9, QColor(252, 176, 72)},
                                                           {1, QColor(255, 210, 110)}}));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 200));
    for (const QPointF star : {QPointF(8, 6), QPointF(22, 11), QPointF(40, 5), QPointF(55, 13),
                               QPointF(31, 18)})
        p.drawEllipse(star, 0.45, 0.45);
    QRadialGradient sun(QPointF(32, 64), 15);
    sun.setColorAt(0, QColor(255, 246, 170));
    sun.setColorAt(1, QColor(255, 176, 64));
    p.setBrush(sun);
    // The sun reaches down to y 78. Its lower part disappears when the ground, which begins near y
    // 70, is painted later.
    p.drawEllipse(QPointF(32, 64), 14, 14);
    p.setBrush(QColor(244, 128, 72));
    // The bars lie 3.2 apart and grow thicker downwards, from 0.7 to 1.75.
    for (int i = 0; i < 4; ++i) p.drawRect(QRectF(16, 56.5 + i * 3.2, 32, 0.7 + i * 0.35));
    p.setBrush(QColor(150, 50, 110, 150));
    p.drawEllipse(QPointF(16, 36), 14, 1.4);
    p.drawEllipse(QPointF(48, 44), 12, 1.2);
    p.setBrush(QColor(250, 140, 120, 140));
    p.drawEllipse(QPointF(44, 30), 10, 1.0);

    const QColor night(34, 16, 34);
    QPainterPath ground;
    ground.moveTo(0, 70);
    ground.cubicTo(16, 67, 30, 71, 44, 69);
    ground.cubicTo(52, 68, 58, 70, 64, 69);
    ground.lineTo(64, 92);
    ground.lineTo(0, 92);
    ground.closeSubpath();
    p.fillPath(ground, night);
    DrawSaguaro(p, 14, 80, 30, 6.5, {{60, -7, 44}, {52, 7.5, 38}}, night, false);
    DrawSaguaro(p, 52, 74, 56, 3, {{66, 3.6, 61}}, night, false);
    p.setBrush(night);
    p.drawEllipse(QPointF(40, 71), 3, 2.4);
    p.drawEllipse(QPointF(37.5, 68.5), 1.8, 2.4);
    p.setPen(QPen(night, 0.7, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    DrawBird(p, QPointF(42, 24), 2.2);
    DrawBird(p, QPointF(49, 28), 1.6);
    DrawBird(p, QPointF(36, 29), 1.3);
}

const QColor& PlainBackColour(int k) {
    // Holds backs 0 to 11, which is the range DrawBack lets through. The table is built once even
    // if two threads ask for it first, and is read-only afterwards.
    static const QColor colours[12] = {
        QColor(128, 0, 0),     // dark red
        QColor(210, 20, 20),   // red
        QColor(240, 210, 0),   // yellow
        QColor(0, 140, 40),    // green
        QColor(47, 79, 79),    // dark slate green
        QColor(0, 128, 128),   // teal
        QColor(20, 50, 160),   // dark blue
        QColor(0, 0, 110),     // navy
        QColor(88, 80, 210),   // violet-blue
        QColor(130, 70, 20),   // brown
        QColor(128, 0, 128),   // purple
        QColor(182, 150, 224), // lavender
    };
    return colours[k];
}

void DrawBack(QPainter& p, int k, const QSizeF& size) {
    DrawCardBase(p, size, kWhiteGround);
    // The white border is 4 wide on each side. The field's size comes from size and not from
    // constants, because back 12 is 99 high.
    const QRectF field(4, 4, size.width() - 8, size.height() - 8);
    const QPainterPath fieldShape = Rounded(field, 2.5);
    // Plain backs need neither clip nor scene: the rounded field is filled directly.
    if (k < 12) {
        p.fillPath(fieldShape, PlainBackColour(k));
        return;
    }
    // The scene is cut square (a cheap clip) and the white edge then drawn over
    // its corners to round them.
    p.save();
    p.setClipRect(field);
    p.translate(field.topLeft());
    // Fits the 64 by 92 scene to the field. For a 72 by 100 back both factors are 1.
    p.scale(field.width() / kFieldW, field.height() / kFieldH);
    switch (k) {
        case 12: DrawPuppy(p); break;
        case 13: DrawDesertCacti(p); break;
        case 14: DrawSaguaroBack(p); break;
        case 15: DrawMesaBack(p); break;
        case 16: DrawValleyBack(p); break;
        // Takes every remaining number; IsValid has already kept the index below kDeckBackCount.
        default: DrawSunsetBack(p); break;
    }
    p.restore();
    QPainterPath edge;
    // With the odd-even rule the inner shape becomes a hole in the outer one. What is filled is
    // the ring between them, including the field's square corners outside its rounding.
    edge.setFillRule(Qt::OddEvenFill);
    edge.addPath(Rounded(QRectF(QPointF(0, 0), size).adjusted(1, 1, -1, -1), kCornerRadius - 1));
    edge.addPath(fieldShape);
    p.fillPath(edge, kWhiteGround);
}

// ---------------------------------------------------------------- empty pile

void DrawEmptyPile(QPainter& p) {
    const QRectF outer(0, 0, kCardW, kCardH);
    // The green fills the square corners as well, so this picture is opaque right to its edges,
    // unlike a card.
    p.fillRect(outer, kPileGreen);
    p.fillPath(Rounded(outer, kCornerRadius), kInk);
    p.fillPath(Rounded(outer.adjusted(1, 1, -1, -1), kCornerRadius - 1), kWhiteGround);
    // Black at 4 units in and silver at 5 leave a black line one unit wide inside the white
    // border.
    p.fillPath(Rounded(outer.adjusted(4, 4, -4, -4), 2), kInk);
    p.fillPath(Rounded(outer.adjusted(5, 5, -5, -5), 1.5), kPileSilver);
}

// ---------------------------------------------------------------- toolbar

void DrawFolderIcon(QPainter& p, FaceKit&) {
    // The icons are designed on a 16 by 16 grid. The back of the folder, the sheet of paper and
    // the front flap are painted in that order, so the flap hides the lower part of the sheet.
    const QColor edge(130, 90, 10);
    p.setPen(QPen(edge, 0.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath back;
    back.moveTo(1.5, 13.5);
    back.lineTo(1.5, 3);
    back.lineTo(5.5, 3);
    back.lineTo(7, 4.5);
    back.lineTo(13, 4.5);
    back.lineTo(13, 13.5);
    back.closeSubpath();
    p.setBrush(QColor(214, 160, 40));
    p.drawPath(back);
    p.setPen(QPen(QColor(150, 150, 150), 0.6));
    p.setBrush(QColor(255, 255, 250));
    p.drawRect(QRectF(3.5, 5.5, 8, 5));
    p.setPen(QPen(edge, 0.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath front;
    front.moveTo(1.5, 13.5);
    front.lineTo(4, 7.5);
    front.lineTo(15.3, 7.5);
    front.lineTo(13, 13.5);
    front.closeSubpath();
    QLinearGradient g(0, 7.5, 0, 13.5);
    g.setColorAt(0, QColor(255, 226, 120));
    g.setColorAt(1, QColor(240, 186, 50));
    p.setBrush(g);
    p.drawPath(front);
}

// The tilted card, the upright card and the box are painted in that order. The box starts at y 8
// and covers the lower end of both cards. The kit supplies the heart on the card and the spade on
// the box.
void DrawDeckIcon(QPainter& p, FaceKit& kit) {
    // A card standing out of an open box.
    p.setPen(QPen(QColor(60, 60, 60), 0.7));
    p.setBrush(Qt::white);
    p.save();
    p.translate(8.5, 6);
    p.rotate(12);
    p.drawRoundedRect(QRectF(-3.5, -5, 7, 9), 1, 1);
    p.restore();
    p.drawRoundedRect(QRectF(3, 1.5, 7, 9), 1, 1);
    DrawSuit(p, kit, 2, QPointF(6.5, 4.6), 3.6, false, kRedInk);
    const QColor edge(20, 30, 90);
    p.setPen(QPen(edge, 0.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath side;
    side.moveTo(12.5, 8);
    side.lineTo(15, 6);
    side.lineTo(15, 12.5);
    side.lineTo(12.5, 14.5);
    side.closeSubpath();
    p.setBrush(QColor(30, 60, 140));
    p.drawPath(side);
    QLinearGradient g(0, 8, 0, 14.5);
    g.setColorAt(0, QColor(90, 130, 220));
    g.setColorAt(1, QColor(45, 80, 170));
    p.setBrush(g);
    p.drawRect(QRectF(1.5, 8, 11, 6.5));
    DrawSuit(p, kit, 3, QPointF(7, 11.3), 3.6, false, QColor(255, 255, 255));
}

void DrawSigmaIcon(QPainter& p, FaceKit&) {
    QPainterPath sigma;
    sigma.moveTo(12.5, 4.8);
    sigma.lineTo(12.5, 2.5);
    sigma.lineTo(3.5, 2.5);
    sigma.lineTo(8.5, 8);
    sigma.lineTo(3.5, 13.5);
    sigma.lineTo(12.5, 13.5);
    sigma.lineTo(12.5, 11.2);
    p.setBrush(Qt::NoBrush);
    // Square caps lengthen both open ends by half the pen's width, and mitred joins keep the
    // corners sharp.
    p.setPen(QPen(QColor(20, 40, 110), 1.8, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.drawPath(sigma);
}

void DrawNoteIcon(QPainter& p, FaceKit&) {
    const QColor ink(30, 30, 60);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    for (const QPointF head : {QPointF(4.3, 12.6), QPointF(11.3, 11.1)}) {
        p.save();
        p.translate(head);
        p.rotate(-22);
        p.drawEllipse(QPointF(0, 0), 2.6, 1.8);
        p.restore();
    }
    p.setPen(QPen(ink, 1.1, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(6.4, 12.2), QPointF(6.4, 3.6));
    p.drawLine(QPointF(13.4, 10.7), QPointF(13.4, 2.1));
    QPainterPath beam;
    // The beam's ends match the outer sides of the stems: 6.4 - 0.55 = 5.85 and 13.4 + 0.55 =
    // 13.95, with 0.55 being half the stem's width.
    beam.moveTo(5.85, 3.6);
    beam.lineTo(13.95, 1.6);
    beam.lineTo(13.95, 4.3);
    beam.lineTo(5.85, 6.3);
    beam.closeSubpath();
    p.fillPath(beam, ink);
}

void DrawHelpIcon(QPainter& p, FaceKit&) {
    // The gradient is centred up and left of the disc's middle at (8, 8), which makes it look like
    // a lit ball.
    QRadialGradient g(QPointF(6, 5), 10);
    g.setColorAt(0, QColor(100, 160, 240));
    g.setColorAt(1, QColor(20, 70, 170));
    p.setPen(QPen(QColor(15, 45, 120), 0.8));
    p.setBrush(g);
    p.drawEllipse(QRectF(1, 1, 14, 14));
    QPainterPath mark;
    mark.moveTo(5.6, 6.3);
    mark.cubicTo(5.6, 3.4, 10.4, 3.4, 10.4, 6.2);
    mark.cubicTo(10.4, 8.2, 8, 8, 8, 10);
    p.setPen(QPen(Qt::white, 1.9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(mark);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(8, 12.4), 1.15, 1.15);
}

using IconDrawer = void (*)(QPainter&, FaceKit&);

// Returns null for an unknown key. The constructor's job calls the result without testing it, so
// each key in kIconKeys must have a line here.
IconDrawer IconFor(const QString& key) {
    if (key == QLatin1String("select")) return DrawFolderIcon;
    if (key == QLatin1String("deal")) return DrawDeckIcon;
    if (key == QLatin1String("stats")) return DrawSigmaIcon;
    if (key == QLatin1String("music")) return DrawNoteIcon;
    if (key == QLatin1String("help")) return DrawHelpIcon;
    return nullptr;
}

// ---------------------------------------------------------------- rendering

// A transparent image of logical size at dpr, with a painter set to draw in
// logical coordinates.
QImage BlankImage(const QSizeF& logical, qreal dpr) {
    // The image keeps a device pixel ratio of 1 while it is painted, so the painter counts real
    // pixels and ToLogical does the whole scaling.
    QImage image(qRound(logical.width() * dpr), qRound(logical.height() * dpr),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

void ToLogical(QPainter& p, const QImage& image, const QSizeF& logical) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The factor comes from the rounded image size, not from dpr. A height of 99 at 1.25 gives
    // 123.75, rounded to 124, and the factor 124 / 99 stretches the drawing to the last row.
    p.scale(image.width() / logical.width(), image.height() / logical.height());
}

// The check made before drawing or looking up a picture. DrawFace and DrawBack take their index
// without testing its upper end themselves.
bool IsValid(Picture picture) {
    switch (picture.kind) {
        case Picture::Kind::Face:
        case Picture::Kind::GreyFace: return picture.index >= 0 && picture.index < kFaceCount;
        case Picture::Kind::Back: return picture.index >= 0 && picture.index < kDeckBackCount;
        case Picture::Kind::EmptyPile: return true;
        case Picture::Kind::None: break;
    }
    return false;
}

// The least inset (logical pixels) at which the picture is opaque across the
// rows below and above it and down the columns within it: all of it but the
// corners. -1 when no inset of a few corner radii will do.
int OpaqueInset(const QImage& image) {
    // A null image has no usable inset, while a format without alpha is opaque everywhere.
    if (image.isNull() || !image.hasAlphaChannel()) return image.isNull() ? -1 : 0;
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int w = argb.width(), h = argb.height();
    const auto opaque = [&](int x, int y) { return qAlpha(reinterpret_cast<const QRgb*>(argb.constScanLine(y))[x]) == 255; };
    // The limit in device pixels: for 72 by 100 at ratio 1 it is the least of 24, 33 and 20, so
    // 20.
    const int most = std::min({w / 3, h / 3, static_cast<int>(4 * kCornerRadius * image.devicePixelRatio())});
    int inset = 0;
    // Grows while a pixel of the middle cross is not opaque.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The cross is the image without its four corner squares of side inset. At inset 0 it
            // is the whole image.
            const bool cross = (x >= inset && x < w - inset) || (y >= inset && y < h - inset);
            if (!cross || opaque(x, y)) continue;
            // A pixel leaves the cross when it is within the inset both across and down, so the
            // larger distance counts. A clear pixel at (2, 1) needs inset 3. Growing just shrinks
            // the cross, so pixels already passed stay good and one pass is enough.
            inset = std::max({inset, std::min(x, w - 1 - x) + 1, std::min(y, h - 1 - y) + 1});
            if (inset > most) return -1;
        }
    // Rounded up to whole logical pixels, so the result does not reach into a corner: 7 device
    // pixels at ratio 1.5 are 4.67, which becomes 5.
    return static_cast<int>(std::ceil(inset / image.devicePixelRatio()));
}

// A picture drawn at `size` (logical pixels): its design, LogicalSize, scaled to fill it.
QImage RenderWith(Picture picture, QSize size, qreal dpr, FaceKit& kit) {
    // An invalid picture, ratio or size gives a null image, which Exact and At read as nothing
    // drawn.
    if (!IsValid(picture) || dpr <= 0 || size.isEmpty()) return {};
    const QSizeF logical = CardPictures::LogicalSize(picture);
    QImage image = BlankImage(QSizeF(size), dpr);
    {
        // The painter lives in a block of its own so that it has finished before the ratio is set
        // on the image.
        QPainter p(&image);
        ToLogical(p, image, logical);
        switch (picture.kind) {
            case Picture::Kind::Face: DrawFace(p, kit, picture.index, false); break;
            case Picture::Kind::GreyFace: DrawFace(p, kit, picture.index, true); break;
            case Picture::Kind::Back: DrawBack(p, picture.index, logical); break;
            case Picture::Kind::EmptyPile: DrawEmptyPile(p); break;
            case Picture::Kind::None: break;
        }
    }
    // Set after painting. With it set earlier, the painter would scale by the ratio on top of
    // ToLogical's factor.
    image.setDevicePixelRatio(dpr);
    // Found where it is drawn, on the worker for the most part.
    image.setText(QStringLiteral("opaque-inset"), QString::number(OpaqueInset(image)));
    return image;
}

// The toolbar keys in the order the worker draws their pictures.
constexpr const char* kIconKeys[] = {"select", "deal", "stats", "music", "help"};
// Images are stored key by key with the two sizes side by side. Icon and IconOf count on that
// layout.
constexpr int kIconSizes[] = {16, 32};

QImage IconImage(IconDrawer draw, int px, FaceKit& kit) {
    QImage image = BlankImage(QSizeF(px, px), 1.0);
    {
        QPainter p(&image);
        // Both sizes use the same 16 by 16 drawing; at 32 pixels everything is doubled.
        ToLogical(p, image, QSizeF(16, 16));
        draw(p, kit);
    }
    return image;
}

// Reads one image for each entry of kIconSizes, so the pointer must lead to at least that many.
QIcon IconOf(const QImage* images) {
    QIcon icon;
    for (std::size_t i = 0; i < std::size(kIconSizes); ++i) icon.addPixmap(QPixmap::fromImage(images[i]));
    return icon;
}

}  // namespace

// A ratio of zero or less is taken as 1. The worker starts in the body, when the members are
// already constructed, and waits until the first job is queued.
CardPictures::CardPictures(qreal devicePixelRatio)
    : dpr_(devicePixelRatio > 0 ? devicePixelRatio : 1.0), kit_(std::make_unique<FaceKit>()) {
    worker_ = std::thread([this] { Work(); });
    // First what the window needs first, then the fonts of the faces.
    auto icons = std::make_shared<std::promise<std::vector<QImage>>>();
    icons_ = icons->get_future().share();
    // A promise can be moved but not copied, so a shared pointer holds it and the lambda stays
    // copyable.
    Queue([icons](FaceKit& kit) {
        std::vector<QImage> images;
        for (const char* key : kIconKeys)
            for (const int px : kIconSizes) images.push_back(IconImage(IconFor(QLatin1String(key)), px, kit));
        icons->set_value(std::move(images));
    });
    // Runs after the icons, since jobs are taken in order. Faces queued later then find their
    // fonts and widths ready.
    Queue([](FaceKit& kit) { kit.Prepare(); });
}

// Jobs still waiting are dropped, but one already running is finished, because Work tests
// stopping_ between jobs. The join comes before the members go, since a running job may use them.
CardPictures::~CardPictures() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_one();
    worker_.join();
}

// Jobs run in the order they are queued. The lock is released before the wake-up, so the worker
// need not wait for it.
void CardPictures::Queue(Job job) {
    {
        const std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void CardPictures::Work() {
    // Lives on the worker's stack and is passed to each job, so it stays apart from kit_.
    FaceKit kit;
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            // The condition is tested before sleeping, so a job queued earlier is not missed, and
            // again after a wake-up without cause.
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // Run without the lock, so the calling thread can queue more jobs while a picture is being
        // drawn. The job may also take mutex_ itself.
        job(kit);
    }
}

namespace {

// Pictures at this size are drawn or waited for at once and stay cached until the ratio changes.
// They do not count among the kept sizes.
constexpr QSize kDefaultCardSize(72, 100);
// Card sizes kept besides the default one: those of a resize's last steps.
constexpr std::size_t kKeptSizes = 3;

}  // namespace

// Back 12 at scale 1.5 is 108 by 149, as 148.5 is rounded up, while a picture of 72 by 100 becomes
// 108 by 150.
QSize CardPictures::Size(Picture picture, double scale) {
    const QSize logical = LogicalSize(picture);
    if (scale == 1.0) return logical;
    return {static_cast<int>(std::lround(logical.width() * scale)), static_cast<int>(std::lround(logical.height() * scale))};
}

// The key holds the size of iCard(1) at this scale, not that of the picture. Back 12, one pixel
// lower than the others, thus shares a card size with them and is kept or dropped along with them.
CardPictures::Key CardPictures::KeyOf(Picture picture, double scale) {
    const QSize card = Size(iCard(1), scale);
    return {picture, card.width(), card.height()};
}

// The reference leads into cache_, or to an empty pixmap for an invalid picture.
// SetDevicePixelRatio empties the cache, so it must not be held across that call.
const QPixmap& CardPictures::Get(Picture picture) { return *At(picture, 1.0).pixmap; }

// Returns the picture at its true size, even if that takes time: from the cache, from the worker
// by waiting for its future, or else drawn here with kit_.
const CardPictures::Entry& CardPictures::Exact(const Key& key, double scale) {
    auto found = cache_.find(key);
    if (found != cache_.end()) return found->second;
    QImage image;
    if (const auto p = pending_.find(key); p != pending_.end()) {
        image = p->second.get();
        pending_.erase(p);
    }
    // Reached when no job was pending, or when the worker skipped the job and delivered a null
    // image.
    if (image.isNull()) image = RenderWith(key.picture, Size(key.picture, scale), dpr_, *kit_);
    // Each cached size is listed here once, since a cached key has returned above. At depends on
    // cache_ and this list agreeing.
    sizesOf_[key.picture].push_back(QSize(key.width, key.height));
    bool read = false;
    // RenderWith left the inset in the image's text. It has to be read before the image is moved
    // into the pixmap below.
    int inset = image.text(QStringLiteral("opaque-inset")).toInt(&read);
    if (!read) inset = OpaqueInset(image);
    return cache_.emplace(key, Entry{QPixmap::fromImage(std::move(image)), inset}).first->second;
}

// Gives the pixmap to draw, whether it has the wanted size, and its opaque inset. Outside the
// default size it tries not to hold up the caller and queues the drawing if another size can be
// shown meanwhile.
CardPictures::Drawn CardPictures::At(Picture picture, double scale) {
    static const QPixmap none;
    if (!IsValid(picture)) return {&none, true};
    const Key key = KeyOf(picture, scale);
    const QSize card(key.width, key.height);
    const auto exact = [](const Entry& e) { return Drawn{&e.pixmap, true, e.opaqueInset}; };
    if (card == kDefaultCardSize) return exact(Exact(key, 1.0));
    // Comes before the lookups because it can erase entries of an older size from cache_ and
    // pending_.
    UseCardSize(card);
    if (const auto found = cache_.find(key); found != cache_.end()) return exact(found->second);
    auto pending = pending_.find(key);
    // A wait of zero seconds asks whether the worker is done without blocking.
    if (pending != pending_.end() && pending->second.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        if (!pending->second.get().isNull()) return exact(Exact(key, scale));
        pending_.erase(pending);  // skipped while the size was out of use: asked again below
        pending = pending_.end();
    }
    // Another size stands in while the worker draws this one: the nearest.
    const QPixmap* standIn = nullptr;
    int nearest = 0;
    for (const QSize other : sizesOf_[picture]) {
        const int distance = std::abs(other.width() - card.width());
        // The nearest width wins and the first one found wins a tie. With 72 and 108 cached and 95
        // wanted, the distances are 23 and 13, so 108 is shown.
        if (standIn && distance >= nearest) continue;
        standIn = &cache_.at({picture, other.width(), other.height()}).pixmap;
        nearest = distance;
    }
    // With nothing to show in its place, the picture is waited for or drawn on the spot.
    if (!standIn) return exact(Exact(key, scale));
    // A job already under way is not queued twice, however often the same picture is asked for.
    if (pending == pending_.end()) {
        auto done = std::make_shared<std::promise<QImage>>();
        pending_.emplace(key, done->get_future().share());
        const QSize size = Size(picture, scale);
        // The ratio is copied into the job, because dpr_ may change on the calling thread while
        // the job waits.
        Queue([this, done, picture, size, card, dpr = dpr_](FaceKit& kit) {
            // Tested when the job starts, not when it is queued. During a resize, sizes passed
            // over in the meantime are skipped with a null image. The result is set before Ready
            // is posted, so a repaint finds it.
            done->set_value(Wanted(card) ? RenderWith(picture, size, dpr, kit) : QImage());
            {
                const std::lock_guard lock(mutex_);
                // One Ready is on its way already and will cover this picture too, so several
                // finished jobs lead to a single signal.
                if (readyPosted_) return;
                readyPosted_ = true;
            }
            QMetaObject::invokeMethod(
                this,
                [this] {
                    {
                        const std::lock_guard lock(mutex_);
                        // Cleared before the signal goes out. A picture finished while Ready is
                        // being handled then posts another one and is not lost.
                        readyPosted_ = false;
                    }
                    Q_EMIT Ready();
                },
                Qt::QueuedConnection);
        });
    }
    // Marked as not exact, and with inset -1, since no opaque area is claimed for a picture of
    // another size.
    return {standIn, false, -1};
}

// Keeps the card sizes in order of last use, newest first. After widths 80, 90 and 100, a card 110
// wide pushes out 80 with its pixmaps, futures and list entries.
void CardPictures::UseCardSize(QSize size) {
    if (!recentSizes_.empty() && recentSizes_.front() == size) return;
    // Removing the size first moves a known one to the front instead of listing it twice.
    std::erase(recentSizes_, size);
    recentSizes_.push_front(size);
    if (recentSizes_.size() > kKeptSizes) {
        const QSize dropped = recentSizes_.back();
        recentSizes_.pop_back();
        std::erase_if(cache_, [dropped](const auto& e) { return QSize(e.first.width, e.first.height) == dropped; });
        std::erase_if(pending_, [dropped](const auto& e) { return QSize(e.first.width, e.first.height) == dropped; });
        // Must go together with the cache entries, or At would look up a size that cache_ no
        // longer has.
        for (auto& [picture, sizes] : sizesOf_) std::erase(sizes, dropped);
    }
    // The worker reads the copy in wanted_ under the lock, so recentSizes_ itself needs none.
    const std::lock_guard lock(mutex_);
    wanted_.assign(recentSizes_.begin(), recentSizes_.end());
}

// Called on the worker. It takes the lock itself, so the job calls it before locking mutex_.
bool CardPictures::Wanted(QSize size) {
    const std::lock_guard lock(mutex_);
    return std::find(wanted_.begin(), wanted_.end(), size) != wanted_.end();
}

// Queues pictures at the default size ahead of need. No Ready follows: At collects them through
// Exact, which waits if the worker has not finished.
void CardPictures::Prefetch(const std::vector<Picture>& pictures) {
    for (const Picture& picture : pictures) {
        const Key key = KeyOf(picture, 1.0);
        // Skips invalid pictures and those cached or under way. A picture listed twice is queued
        // once, since the first round puts it in pending_.
        if (!IsValid(picture) || cache_.count(key) || pending_.count(key)) continue;
        auto done = std::make_shared<std::promise<QImage>>();
        pending_.emplace(key, done->get_future().share());
        Queue([done, picture, dpr = dpr_](FaceKit& kit) {
            done->set_value(RenderWith(picture, LogicalSize(picture), dpr, kit));
        });
    }
}

// Pixmap pointers handed out earlier are no longer valid after this. Jobs in the queue still run
// at the old ratio, but their futures are gone, so the images are discarded.
void CardPictures::SetDevicePixelRatio(qreal dpr) {
    dpr_ = dpr > 0 ? dpr : 1.0;
    cache_.clear();
    pending_.clear();  // images at the old ratio
    sizesOf_.clear();
}

// The first call may wait for the constructor's first job. The pixmaps are made here, since the
// worker delivers plain images. An unknown key gives an empty icon.
QIcon CardPictures::Icon(const QString& key) {
    for (std::size_t k = 0; k < std::size(kIconKeys); ++k)
        if (key == QLatin1String(kIconKeys[k])) return IconOf(&icons_.get()[k * std::size(kIconSizes)]);
    return {};
}

QSize CardPictures::LogicalSize(Picture picture) {
    // The one back that is a pixel lower; DrawBack fits its scene to the smaller field.
    if (picture.kind == Picture::Kind::Back && picture.index == 12) return {72, 99};
    return {72, 100};
}

// Draws on the calling thread with a kit of its own and touches neither cache nor queue. An
// invalid picture gives a null image.
QImage CardPictures::Render(Picture picture, qreal dpr, double scale) {
    FaceKit kit;
    return RenderWith(picture, Size(picture, scale), dpr, kit);
}

// The card fills the given size on both axes, so a size not in the ratio 72 to 100 stretches it.
QPixmap CardPictures::AceOfSpades(QSize logical, qreal dpr) {
    if (logical.isEmpty() || dpr <= 0) return {};
    QImage image = BlankImage(logical, dpr);
    {
        FaceKit kit;
        QPainter p(&image);
        ToLogical(p, image, QSizeF(kCardW, kCardH));
        DrawFace(p, kit, 40, false);
    }
    // The painter's block has ended, so the ratio no longer affects the drawing.
    image.setDevicePixelRatio(dpr);
    return QPixmap::fromImage(image);
}

// Draws both sizes on the spot with a fresh kit, where Icon uses the worker's images. An unknown
// key gives an empty icon.
QIcon CardPictures::ToolbarIcon(const QString& key) {
    const IconDrawer draw = IconFor(key);
    if (!draw) return {};
    FaceKit kit;
    QImage images[std::size(kIconSizes)];
    for (std::size_t i = 0; i < std::size(kIconSizes); ++i) images[i] = IconImage(draw, kIconSizes[i], kit);
    return IconOf(images);
}

}  // namespace corvalen
