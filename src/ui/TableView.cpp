#include "TableView.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <algorithm>
#include <span>

#include "CardPictures.h"
#include "Contrast.h"
#include "FadeForm.h"
#include "Game.h"

namespace corvalen {

namespace {

// Qt's raster engine hands a fill or blend of 96 scanlines or more to its
// thread pool; for a card-sized area the handoff costs more than the work
// (and a dealt row pays it for every card). So the table paints in bands of
// fewer scanlines.
constexpr int kBandRows = 64;  // device pixels

// Every outline the table draws: a ring of `width` pixels just outside the
// rectangle in `colour`, edged with `edge` pixels of `edgeColour` either side.
struct OutlineStyle {
    Outline outline;
    QRgb colour;
    int width;
    QRgb edgeColour;
    int edge;
};
constexpr std::array kOutlineStyles{
    // A hint: gold with a dark edge, to show on any table colour and apart from a pick's grey.
    OutlineStyle{Outline::Hint, qRgb(255, 200, 0), 3, qRgb(40, 24, 0), 1},
};

const OutlineStyle& StyleOf(Outline outline) {
    for (const OutlineStyle& s : kOutlineStyles)
        if (s.outline == outline) return s;
    return kOutlineStyles.front();
}

}  // namespace

void DrawCardPicture(QPainter& p, QPoint at, const QPixmap& picture) {
    const qreal dpr = picture.devicePixelRatio();
    for (int y = 0; y < picture.height(); y += kBandRows) {
        const int rows = std::min(kBandRows, picture.height() - y);
        p.drawPixmap(QPointF(at) + QPointF(0, y / dpr), picture, QRectF(0, y, picture.width(), rows));
    }
}

TableView::TableView(Game& game, CardPictures& pictures, int originY, QWidget* parent)
    : QWidget(parent), game_(&game), pictures_(pictures), originY_(originY) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(false);
    game_->Table().SetObserver(this);
}

TableView::~TableView() { Detach(); }

void TableView::Detach() {
    if (game_) game_->Table().SetObserver(nullptr);
    game_ = nullptr;
    router_.Cancel();
}

void TableView::SetBackground(QColor color) {
    if (background_ == color && gradient_.empty()) return;
    background_ = color;
    gradient_.clear();
    gradientRows_.clear();
    gradientHeight_ = -1;
    update();
}

void TableView::SetGradient(std::int32_t color, int clientHeight) {
    if (!gradient_.empty() && gradientColor_ == color && gradientHeight_ == clientHeight) return;
    gradientColor_ = color;
    gradientHeight_ = clientHeight;
    gradientRows_ = GradientColors(color, 0.0f, static_cast<float>(clientHeight));
    gradient_.resize(gradientRows_.size());
    for (std::size_t i = 0; i < gradientRows_.size(); ++i) {
        const std::int32_t c = gradientRows_[i];
        gradient_[i] = qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
    }
    update();
}

void TableView::SetOutlines(Outline style, std::vector<QRect> rects) {
    std::vector<QRect>& now = outlines_[style];
    if (now == rects) return;
    for (const QRect& r : now) update(OutlineArea(style, r));
    now = std::move(rects);
    for (const QRect& r : now) update(OutlineArea(style, r));
}

const std::vector<QRect>& TableView::Outlines(Outline style) const {
    static const std::vector<QRect> none;
    const auto it = outlines_.find(style);
    return it == outlines_.end() ? none : it->second;
}

void TableView::SetTakesClicks(bool takes) {
    takesClicks_ = takes;
    if (!takes) router_.Cancel();
}

QRect TableView::OutlineArea(Outline style, const QRect& rect) {
    const OutlineStyle& s = StyleOf(style);
    const int out = s.width + s.edge;
    return rect.adjusted(-out, -out, out, out);
}

void TableView::PaintOutlines(QPainter& p, const QRect& area) const {
    for (const auto& [outline, rects] : outlines_) {
        const OutlineStyle& s = StyleOf(outline);
        for (const QRect& r : rects) {
            const QRect whole = OutlineArea(outline, r);
            if (!whole.intersects(area)) continue;
            // Outer edge, the ring, inner edge: each a frame of filled bands.
            const auto frame = [&](const QRect& outer, int thickness, QRgb colour) {
                const QColor c(colour);
                p.fillRect(QRect(outer.left(), outer.top(), outer.width(), thickness), c);
                p.fillRect(QRect(outer.left(), outer.bottom() - thickness + 1, outer.width(), thickness), c);
                p.fillRect(QRect(outer.left(), outer.top(), thickness, outer.height()), c);
                p.fillRect(QRect(outer.right() - thickness + 1, outer.top(), thickness, outer.height()), c);
            };
            frame(whole, s.edge, s.edgeColour);
            frame(whole.adjusted(s.edge, s.edge, -s.edge, -s.edge), s.width, s.colour);
            frame(r.adjusted(-s.edge, -s.edge, s.edge, s.edge), s.edge, s.edgeColour);
        }
    }
}

void TableView::PaintBackground(QPainter& p, const QRect& area) const {
    if (gradient_.empty()) {
        const int band = std::max(1, static_cast<int>(kBandRows / devicePixelRatioF()));
        for (int y = area.top(); y <= area.bottom(); y += band)
            p.fillRect(QRect(area.left(), y, area.width(), std::min(band, area.bottom() + 1 - y)), background_);
        return;
    }
    // One fill for each run of rows of one colour.
    const auto last = static_cast<int>(gradient_.size()) - 1;
    const auto row = [&](int y) { return gradient_[static_cast<std::size_t>(std::clamp(y + originY_, 0, last))]; };
    for (int y = area.top(); y <= area.bottom();) {
        const QRgb color = row(y);
        int end = y + 1;
        while (end <= area.bottom() && row(end) == color) ++end;
        p.fillRect(QRect(area.left(), y, area.width(), end - y), QColor(color));
        y = end;
    }
}

QColor TableView::MarkColor(int top, int bottom) const {
    std::int32_t color = 0;
    if (gradientRows_.empty()) {
        color = MarkColorOver(background_.red() | background_.green() << 8 | background_.blue() << 16);
    } else {
        const int last = static_cast<int>(gradientRows_.size()) - 1;
        const int from = std::clamp(top, 0, last), to = std::clamp(bottom, from, last);
        color = MarkColorOver(std::span(gradientRows_).subspan(static_cast<std::size_t>(from),
                                                                static_cast<std::size_t>(to - from + 1)));
    }
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

void TableView::TableChanged(const PixelRect& area) {
    update(QRect(area.x, area.y - originY_, area.width, area.height));
}

void TableView::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    const QRect dirty = event->rect();
    for (const QRect& r : event->region()) PaintBackground(p, r);
    if (game_) {
        const CardTable& table = game_->Table();
        p.translate(0, -originY_);
        const QRect area = dirty.translated(0, originY_);
        for (int id : table.ZOrder()) {
            const CardControl& c = table[id];
            if (!c.visible) continue;
            const PixelRect r = c.Pixels();
            const QRect rect(r.x, r.y, r.width, r.height);
            if (!rect.intersects(area)) continue;
            if (c.picture.kind != Picture::Kind::None) DrawCardPicture(p, rect.topLeft(), pictures_.Get(c.picture));
            if (c.border) {
                // Black on a light table, white on a dark one.
                p.setPen(MarkColor(rect.top(), rect.bottom()));
                p.setBrush(Qt::NoBrush);
                p.drawRect(rect.adjusted(0, 0, -1, -1));
            }
        }
        p.translate(0, originY_);
    }
    PaintOutlines(p, dirty);
}

void TableView::mousePressEvent(QMouseEvent* event) {
    if (!game_ || !takesClicks_ || event->button() != Qt::LeftButton) return;
    const QPoint pos = event->position().toPoint();
    router_.Press(*game_, pos.x(), pos.y() + originY_, false);
}

void TableView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (!game_ || !takesClicks_ || event->button() != Qt::LeftButton) return;
    const QPoint pos = event->position().toPoint();
    router_.Press(*game_, pos.x(), pos.y() + originY_, true);
}

void TableView::mouseReleaseEvent(QMouseEvent* event) {
    if (!game_ || event->button() != Qt::LeftButton) return;
    const QPoint pos = event->position().toPoint();
    router_.Release(*game_, pos.x(), pos.y() + originY_);
}

}  // namespace corvalen
