// Double Auld Lang Syne: Auld Lang Syne with two packs. The eight aces start
// eight foundations, built up to the kings by rank alone from the last cards
// of eight columns; the deal leaves the columns empty for the stock's first row.
#pragma once

#include "foundation/AuldLangSyne.h"

namespace corvalen {

using Auld2State = AuldStateOf<8>;

// Two packs; no row yet: the player's first click on the stock deals it.
inline constexpr AuldGame kAuld2{.Columns = 8, .FirstRowAtDeal = false};

// Controls: pF1(0..7), P1(0..95) (P1(k): row k div 8 of column k mod 8), pDeck.
class frmAuld2 : public AuldColumns<8> {
public:
    explicit frmAuld2(DealContext& context);
};

}  // namespace corvalen
