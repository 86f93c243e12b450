// The outlines the table draws around places, one style each, so that no two
// can be taken for one another or for the grey face of a picked card.
#pragma once

#include <QColor>

namespace corvalen {

enum class TableMark {
    DropTarget,  // a dragged card would go there if released
};

struct TableMarkStyle {
    QColor colour;
    int width;     // pixels at the table's own size, at least 1 when scaled down
    int outside;   // pixels it lies outside the place
    qreal radius;  // of its corners, at the table's own size
};

constexpr TableMarkStyle MarkStyle(TableMark mark) {
    switch (mark) {
        case TableMark::DropTarget: return {QColor(255, 200, 0), 3, 2, 6};  // amber, solid
    }
    return {QColor(255, 200, 0), 3, 2, 6};
}

}  // namespace corvalen
