/*
 * Sets the eight-column table, the stock left of the columns; the play is all in AuldColumns.
 */
#include "foundation/frmAuld2.h"

namespace corvalen {

namespace {

const WindowFrame kFrame{.Panels = 3};

}  // namespace

frmAuld2::frmAuld2(DealContext& context) : AuldColumns(context, kFrame, AuldRules<kAuld2>) {
    table_.AddArray("pF1", pF1, [](int i) { return std::pair{1552 + 1200 * i, 600}; });
    // Slot 13 is column 5, row 1, so it stands at 7552, 2520.
    table_.AddArray("P1", P1, [](int k) { return std::pair{1552 + 1200 * (k % 8), 2280 + 240 * (k / 8)}; });
    table_.Add("pDeck", pDeck, 352, 2280);
    table_.SetZOrder(ZOrder());
}

}  // namespace corvalen
