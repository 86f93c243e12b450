// The outlines the table draws around places, one style each, so that no two
// can be taken for one another or for the grey face of a picked card.
#pragma once

#include <QColor>

namespace corvalen {

enum class TableMark {
    DropTarget,  // a dragged card would go there if released
    Hint,        // the move a hint shows
    Focus,       // the keyboard's ring
};

struct TableMarkStyle {
    QColor colour;
    int width;     // pixels at the table's own size, at least 1 when scaled down
    int outside;   // pixels it lies outside the place
    qreal radius;  // of its corners, at the table's own size
    bool dashed;   // in dashes over a solid line of `under`
    QColor under;  // the line under the dashes
};

constexpr TableMarkStyle MarkStyle(TableMark mark) {
    switch (mark) {
        case TableMark::DropTarget: return {QColor(255, 200, 0), 3, 2, 6, false, QColor()};  // amber, solid
        case TableMark::Hint: return {QColor(40, 220, 90), 3, 2, 6, false, QColor()};        // green, solid
        // White dashes on black, further out: seen on any table colour.
        case TableMark::Focus: return {QColor(255, 255, 255), 3, 3, 8, true, QColor(0, 0, 0)};
    }
    return {QColor(255, 200, 0), 3, 2, 6, false, QColor()};
}

}  // namespace corvalen
