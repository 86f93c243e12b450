// Writes the program's icon into a hicolor theme tree: a fan of two cards, a
// deck back behind the ace of spades of the win dialog, drawn by the card
// pictures' own code. Each size is drawn afresh at four times its pixels and
// scaled down, so small icons stay sharp rather than being shrunk from 512.
// Also writes the window's icon, built into the program, as raw RGBA pixels
// (RGBA8888, rows top to bottom) at 16 to 64: reading PNG files at start-up
// would load Qt's image plugins, which costs more than the rest of the icon.
// Usage: make_icons OUTPUT-DIR   (writes OUTPUT-DIR/hicolor/SIZE/apps/ID.png
//                                 and OUTPUT-DIR/window/icon-SIZE.rgba)
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "CardPictures.h"
#include "Picture.h"

namespace {

constexpr char kIconName[] = "com.tamberlyn.Corvalen.png";
constexpr int kSizes[] = {16, 24, 32, 48, 64, 128, 256, 512};
constexpr int kWindowSizes[] = {16, 24, 32, 48, 64};
constexpr int kOversample = 4;
constexpr int kDeckBack = 13;  // the deck back a new player sees

// A card on the icon: its picture, the bottom centre it turns about, the turn
// in degrees and its height, in the units of a 100 x 100 square.
struct Placed {
    corvalen::Picture picture;
    QPointF pivot;
    qreal angle;
    qreal height;
};

QSizeF CardSize(const Placed& card) {
    const QSize logical = corvalen::CardPictures::LogicalSize(card.picture);
    return {logical.width() * card.height / logical.height(), card.height};
}

QTransform Placement(const Placed& card) {
    QTransform t;
    t.translate(card.pivot.x(), card.pivot.y());
    t.rotate(card.angle);
    return t;
}

QRectF CardRect(const Placed& card) {
    const QSizeF size = CardSize(card);
    return {-size.width() / 2, -size.height(), size.width(), size.height()};
}

// Draws one card with a soft shadow under it; scale is pixels per unit.
void DrawCard(QPainter& p, const Placed& card, qreal scale) {
    const QRectF place = CardRect(card);
    const QImage image = corvalen::CardPictures::Render(
        card.picture, scale * card.height / corvalen::CardPictures::LogicalSize(card.picture).height());
    p.save();
    p.setTransform(Placement(card), true);
    for (int i = 3; i >= 1; --i) {  // three widening, fainter outlines
        QPainterPath outline;
        const qreal grow = i * 0.6;
        outline.addRoundedRect(place.translated(0.8, 1.0).adjusted(-grow, -grow, grow, grow), 4 + grow, 4 + grow);
        p.fillPath(outline, QColor(0, 0, 0, 28));
    }
    p.drawImage(place, image);
    p.restore();
}

// The icon of a logical size at a scale (1, or 2 for the theme's @2 folders);
// the design follows the logical size, so a 16@2 icon is the 16 one, sharper.
QImage DrawIcon(int size, int scaleFactor) {
    const int pixels = size * scaleFactor;
    const int big = pixels * kOversample;
    std::vector<Placed> cards;
    if (size <= 24) {
        // Too small for a fan: the ace alone, upright and as large as it goes.
        cards = {{corvalen::iCard(40), {0, 0}, 0, 100}};
    } else {
        cards = {{corvalen::iDeck(kDeckBack), {0, 0}, -15, 100}, {corvalen::iCard(40), {24, 2}, 9, 100}};
    }
    // Fit the fan, shadows included, into the square with a small margin.
    QRectF bounds;
    for (const Placed& card : cards) bounds |= Placement(card).mapRect(CardRect(card)).adjusted(-2, -2, 3, 3);
    const qreal margin = size <= 24 ? 0.5 : 2;
    const qreal fit = (100 - 2 * margin) / std::max(bounds.width(), bounds.height());
    for (Placed& card : cards) {
        card.pivot = (card.pivot - bounds.center()) * fit + QPointF(50, 50);
        card.height *= fit;
    }

    QImage image(big, big, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        const qreal scale = big / 100.0;
        p.scale(scale, scale);
        for (const Placed& card : cards) DrawCard(p, card, scale);
    }
    return image.scaled(pixels, pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

bool Write(const QString& root, const QString& folder, const QImage& image) {
    const QString dir = root + QStringLiteral("/hicolor/") + folder + QStringLiteral("/apps");
    if (!QDir().mkpath(dir)) return false;
    return image.save(dir + QLatin1Char('/') + QLatin1String(kIconName), "PNG");
}

bool WriteRaw(const QString& root, int size, const QImage& image) {
    const QString dir = root + QStringLiteral("/window");
    if (!QDir().mkpath(dir)) return false;
    const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
    QFile file(dir + QStringLiteral("/icon-%1.rgba").arg(size));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    for (int y = 0; y < rgba.height(); ++y)
        if (file.write(reinterpret_cast<const char*>(rgba.constScanLine(y)), rgba.width() * 4) != rgba.width() * 4)
            return false;
    return file.flush();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT-DIR\n", argc > 0 ? argv[0] : "make_icons");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);  // the card faces' fonts need it
    const QString root = QString::fromLocal8Bit(argv[1]);
    for (const int size : kSizes) {
        const QString folder = QStringLiteral("%1x%1").arg(size);
        bool ok = Write(root, folder, DrawIcon(size, 1));
        // The theme's 2x folders for high-density screens, up to 256@2.
        if (ok && size <= 256) ok = Write(root, folder + QStringLiteral("@2"), DrawIcon(size, 2));
        if (!ok) {
            std::fprintf(stderr, "%s: cannot write the %d pixel icons under %s\n", argv[0], size, argv[1]);
            return 1;
        }
    }
    for (const int size : kWindowSizes) {
        if (!WriteRaw(root, size, DrawIcon(size, 1))) {
            std::fprintf(stderr, "%s: cannot write the %d pixel window icon under %s\n", argv[0], size, argv[1]);
            return 1;
        }
    }
    return 0;
}
