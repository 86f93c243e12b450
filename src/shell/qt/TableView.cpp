/*
 * Paints the visible cards of a game's table and passes left-button mouse events to the router.
 * The table reports changed areas to TableChanged, which only schedules a repaint; paintEvent then
 * redraws the controls touching that area. Table rows count from the top of the client area, so
 * originY_ is subtracted on the way to the widget and added on the way back.
 */
#include "shell/qt/TableView.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>

#include "shell/Game.h"
#include "shell/qt/CardPictures.h"

namespace corvalen {

TableView::TableView(Game& game, CardPictures& pictures, int originY, QWidget* parent)
    : QWidget(parent), game_(&game), pictures_(pictures), originY_(originY) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(false);
    game_->Table().SetObserver(this);
}

TableView::~TableView() { Detach(); }

// Once game_ is null, painting fills only the background and mouse events are dropped. A second
// call, as from the destructor, skips the observer.
void TableView::Detach() {
    if (game_) game_->Table().SetObserver(nullptr);
    game_ = nullptr;
    router_.Cancel();
}

void TableView::SetBackground(QColor color) {
    if (background_ == color) return;
    background_ = color;
    update();
}

void TableView::TableChanged(const PixelRect& area) {
    // With originY_ 30, table row 130 is widget row 100.
    update(QRect(area.x, area.y - originY_, area.width, area.height));
}

void TableView::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    const QRect dirty = event->rect();
    // WA_OpaquePaintEvent stops Qt from erasing first, so the whole dirty area must be filled
    // here.
    p.fillRect(dirty, background_);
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
            if (c.picture.kind != Picture::Kind::None) p.drawPixmap(rect.topLeft(), pictures_.Get(c.picture));
            if (c.border) {
                p.setPen(Qt::black);
                p.setBrush(Qt::NoBrush);
                // A one-pixel pen draws one pixel beyond the rectangle's width and height, hence
                // the -1.
                p.drawRect(rect.adjusted(0, 0, -1, -1));
            }
        }
    }
    if (!painted_) {
        painted_ = true;
        Q_EMIT FirstPainted();
    }
}

void TableView::mousePressEvent(QMouseEvent* event) {
    if (!game_ || event->button() != Qt::LeftButton) return;
    const QPoint pos = event->position().toPoint();
    router_.Press(*game_, pos.x(), pos.y() + originY_, false);
}

// Qt sends this in place of the second press of a double click.
void TableView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (!game_ || event->button() != Qt::LeftButton) return;
    const QPoint pos = event->position().toPoint();
    router_.Press(*game_, pos.x(), pos.y() + originY_, true);
}

void TableView::mouseReleaseEvent(QMouseEvent* event) {
    if (!game_ || event->button() != Qt::LeftButton) return;
    const QPoint pos = event->position().toPoint();
    router_.Release(*game_, pos.x(), pos.y() + originY_);
}

}  // namespace corvalen
