// Auld Lang Syne: the four aces start four foundations, built up to the kings
// by rank alone from the last cards of four columns, which the stock feeds a
// row at a time, twelve rows in all.
#pragma once

#include "games/foundation/AuldLangSyne.h"

namespace corvalen {

using AuldState = AuldStateOf<4>;

// Controls: pF1(0..3), P1(0..47) (P1(k): row k div 4 of column k mod 4), pDeck.
class frmAuld : public AuldWindow<4> {
public:
    explicit frmAuld(DealContext& context);

    // The first row is dealt at once, as the stock deals it.
    static void Deal(Pos& p);
};

}  // namespace corvalen
