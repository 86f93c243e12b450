/*
 * Sets the four-column table, foundations above the columns and stock at their left; AuldColumns
 * does the play.
 */
#include "foundation/frmAuld.h"

namespace corvalen {

namespace {

const WindowFrame kFrame{.Panels = 3};

}  // namespace

frmAuld::frmAuld(DealContext& context) : AuldColumns(context, kFrame, AuldRules<kAuld>) {
    table_.AddArray("pF1", pF1, [](int i) { return std::pair{3352 + 1200 * i, 840}; });
    // Slot 5 is column 1, row 1: 4552, 2760; slot 0 alone stands 8 further right.
    table_.AddArray("P1", P1, [](int k) {
        return std::pair{k == 0 ? 3360 : 3352 + 1200 * (k % 4), 2520 + 240 * (k / 4)};
    });
    table_.Add("pDeck", pDeck, 1920, 2520);
    table_.SetZOrder(ZOrder());
}

}  // namespace corvalen
