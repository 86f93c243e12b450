// The outlines the table draws around places, one style each, so that no two
// can be taken for one another or for the grey face of a picked card.
#pragma once

#include <QColor>

namespace corvalen {

enum class TableMark {
    DropTarget,  // a dragged card would go there if released
    Hint,        // the cards or the button a hint points at
};

struct TableMarkStyle {
    QColor colour;
    int width;      // pixels at the table's own size, at least 1 when scaled down
    int outside;    // pixels it lies outside the place
    qreal radius;   // of its corners, at the table's own size
    QColor edge;    // a thin line either side of the ring, to show on any table colour
    int edgeWidth;  // pixels at the table's own size; 0: no edge
};

constexpr TableMarkStyle MarkStyle(TableMark mark) {
    switch (mark) {
        case TableMark::DropTarget: return {QColor(255, 200, 0), 3, 2, 6, QColor(), 0};  // amber, rounded
        case TableMark::Hint: return {QColor(0, 190, 255), 3, 4, 0, QColor(0, 32, 64), 1};  // sky blue, edged dark
    }
    return {QColor(255, 200, 0), 3, 2, 6, QColor(), 0};
}

}  // namespace corvalen
