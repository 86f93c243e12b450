// The outlines the table draws around places, one style each, so that no two
// can be taken for one another or for the grey face of a picked card.
#pragma once

#include <QColor>

namespace corvalen {

enum class TableMark {
    DropTarget,  // a dragged card would go there if released
    Hint,        // the cards or the button a hint points at
    Focus,       // the keyboard's ring
};

struct TableMarkStyle {
    QColor colour;
    int width;      // pixels at the table's own size, at least 1 when scaled down
    int outside;    // pixels it lies outside the place
    qreal radius;   // of its corners, at the table's own size
    QColor edge;    // a thin line either side of the ring, to show on any table colour
    int edgeWidth;  // pixels at the table's own size; 0: no edge
    bool dashed;    // in dashes over a solid line of `under`
    QColor under;   // the line under the dashes
};

constexpr TableMarkStyle MarkStyle(TableMark mark) {
    switch (mark) {
        case TableMark::DropTarget: return {QColor(255, 200, 0), 3, 2, 6, QColor(), 0, false, QColor()};  // amber, rounded
        case TableMark::Hint: return {QColor(0, 190, 255), 3, 4, 0, QColor(0, 32, 64), 1, false, QColor()};  // sky blue, edged dark
        // White dashes on black, further out: seen on any table colour.
        case TableMark::Focus: return {QColor(255, 255, 255), 3, 3, 8, QColor(), 0, true, QColor(0, 0, 0)};
    }
    return {QColor(255, 200, 0), 3, 2, 6, QColor(), 0, false, QColor()};
}

}  // namespace corvalen
