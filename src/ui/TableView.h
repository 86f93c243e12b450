// Draws a game's card table over the window's background and routes the mouse
// to its controls. Only the changed parts of the table are repainted.
#pragma once

#include <QColor>
#include <QWidget>
#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "CardTable.h"
#include "PointerRouter.h"

class QPainter;

namespace corvalen {

class CardPictures;
class Game;

// The outlines the table draws over its cards, each in a style of its own
// (kOutlineStyles in TableView.cpp), none like the grey face of a pick.
enum class Outline { Hint };

// Draws a card picture with its top-left corner at `at`, as drawPixmap does,
// in bands that Qt's raster engine paints without its thread pool.
void DrawCardPicture(QPainter& p, QPoint at, const QPixmap& picture);

class TableView final : public QWidget, public TableObserver {
    Q_OBJECT
public:
    // originY: client-area pixel row of this widget's top (the toolbar's height).
    TableView(Game& game, CardPictures& pictures, int originY, QWidget* parent = nullptr);
    ~TableView() override;

    void Detach();
    // A plain background colour.
    void SetBackground(QColor color);
    // The gradient from color (0x00BBGGRR) at the client area's top to black
    // at its bottom, clientHeight pixels below; this widget starts OriginY()
    // pixels down it.
    void SetGradient(std::int32_t color, int clientHeight);
    bool HasGradient() const { return !gradient_.empty(); }
    int OriginY() const { return originY_; }
    // Outlines around these rectangles of this widget (none to clear them),
    // drawn over the cards.
    void SetOutlines(Outline style, std::vector<QRect> rects);
    const std::vector<QRect>& Outlines(Outline style) const;
    // While false, presses on the table do nothing.
    void SetTakesClicks(bool takes);
    bool TakesClicks() const { return takesClicks_; }

    void TableChanged(const PixelRect& area) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void PaintBackground(QPainter& p, const QRect& area) const;
    void PaintOutlines(QPainter& p, const QRect& area) const;
    // The part of the widget an outline around rect covers.
    static QRect OutlineArea(Outline style, const QRect& rect);
    // A frame's colour over the ground under the table rows top..bottom.
    QColor MarkColor(int top, int bottom) const;

    Game* game_;
    CardPictures& pictures_;
    PointerRouter router_;
    QColor background_;
    // The colour of each client-area row while the gradient is on, else empty.
    std::vector<QRgb> gradient_;
    std::vector<std::int32_t> gradientRows_;  // the same colours, 0x00BBGGRR
    std::int32_t gradientColor_ = 0;
    int gradientHeight_ = -1;
    int originY_;
    std::map<Outline, std::vector<QRect>> outlines_;
    bool takesClicks_ = true;
};

}  // namespace corvalen
