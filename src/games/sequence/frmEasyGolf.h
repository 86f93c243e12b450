// Easy Golf: Golf with ranks wrapping round (ace on king, king on ace) and a
// king on the waste that does not block play. Table, deal and stock are Golf's.
#pragma once

#include "sequence/frmGolf.h"

namespace corvalen {

// A card goes one rank above or below the waste's top, ace and king adjacent
// both ways; the stock click writes panel 3 after the win test.
inline constexpr GolfGame kEasyGolf{
    .Fits = [](int rank, int wasteRank) { return OneRankApart(rank, wasteRank, Wrap::AceKing); },
    .DeckPanelAfterWin = true,
    .Wraps = true,
};

class frmEasyGolf : public frmGolf {
public:
    explicit frmEasyGolf(DealContext& context);
};

}  // namespace corvalen
