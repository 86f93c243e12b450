/*
 * Places nine cards in a grid and recaptions one menu item.
 */
#include "games/pairs/frmPairs.h"

namespace corvalen {

frmPairs::frmPairs(Start& s) : RefilledPairs(s) {
    // P1(5) is column 2, row 1: left 6360, top 2640.
    table_.AddArray("P1", P1, [](int i) { return std::pair{3960 + 1200 * (i % 3), 1080 + 1560 * (i / 3)}; });
}

std::string_view frmPairs::MenuCaption(const MenuItemSpec& item) const {
    return item.name == "mnuOptionsDeck" ? std::string_view("Deck Back") : item.caption;
}

}  // namespace corvalen
