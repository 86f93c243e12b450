// Auld Lang Syne: the four aces start four foundations, built up to the kings
// by rank alone from the last cards of four columns, which the stock feeds a
// row at a time, twelve rows in all.
#pragma once

#include "foundation/AuldLangSyne.h"

namespace corvalen {

using AuldState = AuldStateOf<4>;

// One pack; the first row is dealt at once, as the stock deals it.
inline constexpr AuldGame kAuld{.Columns = 4, .FirstRowAtDeal = true};

// Controls: pF1(0..3), P1(0..47) (P1(k): row k div 4 of column k mod 4), pDeck.
class frmAuld : public AuldColumns<4> {
public:
    explicit frmAuld(DealContext& context);
};

}  // namespace corvalen
