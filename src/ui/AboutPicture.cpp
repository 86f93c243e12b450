/*
 * Draws a desert sunset with lettering, using only painter calls and no image file.
 * RenderAboutPicture sets up a painter whose units are those of a 375 by 257 picture, whatever the
 * pixel ratio, and runs the Draw functions from back to front: sky, sun, clouds, land, text. Each
 * paints over what came before, so their order is part of the picture. They set the pen and brush
 * they need and do not restore them, so a new step must set its own.
 */
#include "AboutPicture.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>

namespace corvalen {

namespace {

constexpr qreal kW = 375;
constexpr qreal kH = 257;
// The sky gradient ends here, and the sun, its glow and the desert floor are placed relative to
// it.
constexpr qreal kHorizon = 182;
// The part the dialog shows (368 x 243): the lettering is centred on it.
constexpr qreal kShownCentreX = 184;

QLinearGradient Vertical(qreal top, qreal bottom, std::initializer_list<std::pair<qreal, QColor>> stops) {
    // The gradient lies in picture coordinates, not relative to the shape filled, so a colour
    // stays at its height whatever is painted with it.
    QLinearGradient g(0, top, 0, bottom);
    for (const auto& [at, colour] : stops) g.setColorAt(at, colour);
    return g;
}

// A closed silhouette through the given points, down to the picture's bottom.
QPainterPath Skyline(std::initializer_list<QPointF> points) {
    QPainterPath path;
    // Starts and ends on the bottom edge, so the points need only describe the top line, from left
    // to right.
    path.moveTo(0, kH);
    for (const QPointF& pt : points) path.lineTo(pt);
    path.lineTo(kW, kH);
    path.closeSubpath();
    return path;
}

void DrawSky(QPainter& p) {
    p.fillRect(QRectF(0, 0, kW, kH), Vertical(0, kHorizon, {{0.00, QColor(20, 15, 53)},
                                                           {0.30, QColor(59, 31, 92)},
                                                           {0.55, QColor(138, 47, 106)},
                                                           {0.76, QColor(217, 81, 92)},
                                                           {0.90, QColor(245, 143, 74)},
                                                           {1.00, QColor(255, 210, 122)}}));
    // Stars in the dark upper sky, fading towards the glow; a fixed sequence so
    // the picture is the same every time.
    std::uint32_t seed = 20240611u;
    auto next = [&seed] {
        // Unsigned arithmetic wraps at 32 bits, which serves as the modulus of this generator. The
        // upper 24 bits divided by 2^24 give a value from 0 up to but not including 1.
        seed = seed * 1664525u + 1013904223u;
        return static_cast<qreal>(seed >> 8) / static_cast<qreal>(1u << 24);
    };
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 46; ++i) {
        const qreal x = next() * kW;
        // The power crowds the stars towards the top: a draw of 0.5 lands at about 26 rather than
        // 40.
        const qreal y = std::pow(next(), 1.6) * 80;
        const qreal r = 0.35 + next() * 0.55;
        // Dividing by 95 while y stays below 80 keeps the opacity positive, from 220 at the top
        // down to about 34.
        p.setBrush(QColor(255, 245, 230, static_cast<int>(220 * (1 - y / 95))));
        p.drawEllipse(QPointF(x, y), r, r);
    }
}

void DrawSun(QPainter& p) {
    const QPointF centre(250, kHorizon - 12);
    // The glow ends fully transparent at its rim, so no edge shows against the sky.
    QRadialGradient glow(centre, 150);
    glow.setColorAt(0, QColor(255, 214, 140, 150));
    glow.setColorAt(0.45, QColor(255, 150, 100, 50));
    glow.setColorAt(1, QColor(255, 120, 90, 0));
    p.fillRect(QRectF(0, 0, kW, kHorizon + 10), glow);

    constexpr qreal kRadius = 38;
    QPainterPath disc;
    disc.addEllipse(centre, kRadius, kRadius);
    // The lower half is cut by bands that widen towards the horizon.
    QPainterPath bands;
    for (int i = 0; i < 6; ++i) {
        // The first band starts 6 above the centre; each next one is 7.2 lower and 0.75 thicker,
        // from 0.9 up to 4.65.
        const qreal y = centre.y() - 6 + i * 7.2;
        bands.addRect(QRectF(centre.x() - kRadius, y, 2 * kRadius, 0.9 + i * 0.75));
    }
    QRadialGradient fill(centre - QPointF(0, 12), kRadius * 1.25);
    fill.setColorAt(0, QColor(255, 250, 214));
    fill.setColorAt(0.55, QColor(255, 214, 120));
    fill.setColorAt(1, QColor(252, 140, 70));
    // The bands are cut out of the disc rather than painted over it, so the sky and glow show
    // through them.
    p.fillPath(disc.subtracted(bands), fill);
}

void DrawClouds(QPainter& p) {
    p.setPen(Qt::NoPen);
    struct Streak {
        qreal x, y, rx, ry;
        QColor colour;
    };
    const Streak streaks[] = {
        {226, 150, 62, 2.2, QColor(120, 40, 96, 170)},  {300, 160, 54, 1.8, QColor(120, 40, 96, 150)},
        {92, 134, 70, 2.0, QColor(250, 150, 150, 90)},  {150, 141, 46, 1.4, QColor(250, 160, 150, 80)},
        {330, 128, 40, 1.5, QColor(250, 170, 150, 90)}, {40, 150, 36, 1.2, QColor(120, 40, 96, 110)},
    };
    // Very flat ellipses, at most 2.2 in half height; being translucent, they tint the sun and sky
    // behind them.
    for (const Streak& s : streaks) {
        p.setBrush(s.colour);
        p.drawEllipse(QPointF(s.x, s.y), s.rx, s.ry);
    }
}

// Two curved wings meet at the given point, each reaching s to its side. The path is open and
// drawn with the caller's pen; a brush left set would fill it.
void DrawBird(QPainter& p, QPointF at, qreal s) {
    QPainterPath bird;
    bird.moveTo(at + QPointF(-s, -s * 0.25));
    bird.quadTo(at + QPointF(-s * 0.45, -s * 0.65), at);
    bird.quadTo(at + QPointF(s * 0.45, -s * 0.65), at + QPointF(s, -s * 0.25));
    p.drawPath(bird);
}

// A saguaro of trunk width w at x from base up to top; each arm leaves the
// trunk at height y, goes out by dx (negative: left) and rises to tipY.
struct Arm {
    qreal y, dx, tipY;
};
void DrawSaguaro(QPainter& p, qreal x, qreal base, qreal top, qreal w, std::initializer_list<Arm> arms,
                 const QColor& colour) {
    QPainterPath branches;
    for (const Arm& a : arms) {
        // The bend takes 60 percent of the shorter of reach and rise, so the curve fits in both.
        // With dx -18, y 186 and tipY 150 it is 10.8: at x 46 the arm runs left to 38.8, curves to
        // (28, 175.2) and rises to 150.
        const qreal bend = std::min(std::abs(a.dx), a.y - a.tipY) * 0.6;
        const qreal ax = x + a.dx;
        branches.moveTo(x, a.y);
        // copysign gives the bend the direction of the arm, so the line stops short of the corner
        // on either side.
        branches.lineTo(ax - std::copysign(bend, a.dx), a.y);
        branches.quadTo(ax, a.y, ax, a.y - bend);
        branches.lineTo(ax, a.tipY);
    }
    // Without this a brush left from earlier drawing would fill the area inside the arms.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(colour, w * 0.7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(branches);
    p.setPen(QPen(colour, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The round cap adds half the pen's width beyond the end, so the line stops that much lower
    // and the tip comes out at top.
    p.drawLine(QPointF(x, base), QPointF(x, top + w / 2));
}

void DrawLand(QPainter& p) {
    // Far mesas in the haze, then the desert floor and a nearer ridge.
    p.fillPath(Skyline({{0, 168}, {12, 168}, {18, 160}, {64, 158}, {72, 167}, {104, 172}, {150, 172},
                        {158, 152}, {166, 147}, {218, 147}, {226, 156}, {236, 172}, {262, 176},
                        {300, 175}, {375, 177}}),
               QColor(150, 70, 112));
    // The rectangle runs past the bottom edge, where it is clipped; the gradient reaches its
    // darkest at 222 and keeps that colour below.
    p.fillRect(QRectF(0, kHorizon - 6, kW, kH), Vertical(kHorizon - 6, 222, {{0, QColor(124, 54, 96)},
                                                                              {1, QColor(60, 26, 56)}}));
    // Light on the floor under the sun.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 190, 120, 70));
    p.drawEllipse(QPointF(250, kHorizon + 2), 70, 3);
    p.setBrush(QColor(255, 190, 120, 40));
    p.drawEllipse(QPointF(240, kHorizon + 9), 44, 2);
    p.fillPath(Skyline({{0, 196}, {40, 190}, {96, 193}, {150, 198}, {206, 195}, {262, 199}, {306, 196},
                        {318, 166}, {328, 161}, {366, 161}, {372, 170}, {375, 172}}),
               QColor(84, 34, 74));
    // One colour for the ground, plants and birds makes the foreground a single silhouette, with
    // no seams where the shapes overlap.
    const QColor night(30, 12, 30);
    QPainterPath ground;
    ground.moveTo(0, 214);
    ground.cubicTo(70, 204, 150, 216, 230, 212);
    ground.cubicTo(290, 209, 340, 216, 375, 213);
    ground.lineTo(kW, kH);
    ground.lineTo(0, kH);
    ground.closeSubpath();
    p.fillPath(ground, night);

    // The bases lie below the ground's edge, so the rounded feet of the trunks vanish into it.
    DrawSaguaro(p, 46, 240, 108, 11, {{186, -18, 150}, {168, 16, 128}}, night);
    DrawSaguaro(p, 214, 226, 178, 5.5, {{206, 8, 190}, {198, -7, 186}}, night);
    DrawSaguaro(p, 352, 230, 196, 4.5, {{216, -6.5, 204}}, night);
    // Brush along the ground.
    p.setPen(Qt::NoPen);
    p.setBrush(night);
    for (const QPointF at : {QPointF(96, 210), QPointF(104, 208), QPointF(168, 212), QPointF(252, 211),
                             QPointF(262, 210), QPointF(318, 212)})
        p.drawEllipse(at, 6, 3.5);
    // The birds are strokes, so they need a pen again, and no brush, after the filled brush
    // shapes.
    p.setPen(QPen(night, 1.1, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    DrawBird(p, QPointF(302, 116), 4.2);
    DrawBird(p, QPointF(318, 107), 3.2);
    DrawBird(p, QPointF(291, 125), 2.6);
}

// The families are tried in order, and the hint guides the choice when none is installed. Sizes
// are in pixels, not points, so the screen's dots per inch do not change the layout.
QFont Lettering(const QStringList& families, QFont::StyleHint hint, qreal pixels, int weight) {
    QFont font;
    font.setFamilies(families);
    font.setStyleHint(hint, QFont::PreferAntialias);
    font.setPixelSize(static_cast<int>(pixels));
    font.setWeight(static_cast<QFont::Weight>(weight));
    return font;
}

// A line of text centred on the shown part, its baseline at y, shrunk to fit
// maxWidth; returns its outline.
QPainterPath CentredText(const QString& text, QFont font, qreal baseline, qreal maxWidth) {
    QFontMetricsF metrics(font);
    // Goes down a pixel at a time and measures anew, as the width depends on the font found. It
    // stops at 8 pixels even if the text is still too wide.
    while (metrics.horizontalAdvance(text) > maxWidth && font.pixelSize() > 8) {
        font.setPixelSize(font.pixelSize() - 1);
        metrics = QFontMetricsF(font);
    }
    QPainterPath path;
    path.addText(kShownCentreX - metrics.horizontalAdvance(text) / 2, baseline, font, text);
    return path;
}

void DrawLettering(QPainter& p) {
    const QFont nameFont = Lettering({QStringLiteral("DejaVu Serif"), QStringLiteral("Liberation Serif"),
                                      QStringLiteral("Noto Serif"), QStringLiteral("Times New Roman")},
                                     QFont::Serif, 52, QFont::Bold);
    const QPainterPath name = CentredText(QString::fromUtf8(kMakerName), nameFont, 70, 320);
    // The shadow goes first, shifted right and down, so that the letters cover all but its edge.
    p.fillPath(name.translated(2, 3), QColor(12, 6, 24, 130));
    // The gradient spans the outline's own box, so the full range of colours falls on the letters
    // even when the font was shrunk.
    const QRectF box = name.boundingRect();
    p.fillPath(name, Vertical(box.top(), box.bottom(), {{0, QColor(255, 246, 222)},
                                                        {0.6, QColor(255, 220, 150)},
                                                        {1, QColor(250, 176, 96)}}));
    p.strokePath(name, QPen(QColor(70, 24, 54, 170), 0.8));

    // A thin rule with a diamond between the name and the details.
    const qreal ruleY = 86;
    const QColor rule(255, 226, 180, 170);
    p.setPen(QPen(rule, 0.8));
    // Both halves of the rule stop 7 from the centre, leaving a gap of 4 on each side of the
    // diamond.
    p.drawLine(QPointF(kShownCentreX - 78, ruleY), QPointF(kShownCentreX - 7, ruleY));
    p.drawLine(QPointF(kShownCentreX + 7, ruleY), QPointF(kShownCentreX + 78, ruleY));
    QPainterPath diamond;
    diamond.moveTo(kShownCentreX, ruleY - 3);
    diamond.lineTo(kShownCentreX + 3, ruleY);
    diamond.lineTo(kShownCentreX, ruleY + 3);
    diamond.lineTo(kShownCentreX - 3, ruleY);
    diamond.closeSubpath();
    p.fillPath(diamond, rule);

    const QFont detailFont = Lettering({QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans"),
                                        QStringLiteral("Noto Sans"), QStringLiteral("Arial")},
                                       QFont::SansSerif, 13, QFont::DemiBold);
    for (const auto& [text, baseline] : {std::pair{kMakerWeb, 106.0}, std::pair{kMakerMail, 123.0}}) {
        const QPainterPath line = CentredText(QString::fromUtf8(text), detailFont, baseline, 300);
        p.fillPath(line.translated(1, 1.5), QColor(20, 8, 30, 140));
        p.fillPath(line, QColor(255, 236, 210));
    }
}

}  // namespace

// Returns an image of 375 by 257 logical units at the given pixel ratio; a ratio of zero or less
// counts as 1.
QImage RenderAboutPicture(qreal dpr) {
    if (dpr <= 0) dpr = 1;
    QImage image(qRound(kW * dpr), qRound(kH * dpr), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        // Scales by the rounded size rather than by dpr: at 1.5 the image is 563 by 386 pixels,
        // and the drawing still reaches its edges exactly.
        p.scale(image.width() / kW, image.height() / kH);
        DrawSky(p);
        DrawSun(p);
        DrawClouds(p);
        DrawLand(p);
        DrawLettering(p);
    }
    // Set only after painting: a painter opened on an image with a ratio applies it itself, and
    // the drawing would be scaled twice.
    image.setDevicePixelRatio(dpr);
    return image;
}

}  // namespace corvalen
