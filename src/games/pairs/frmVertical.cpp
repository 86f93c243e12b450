#include "pairs/frmVertical.h"

namespace corvalen {

namespace {

// The reserve, P1(42..46) and P1(47..51), in two rows under columns 1 to 5.
constexpr std::array<ReserveRow, 2> kReserve{{{42, 5, 2752, 4080}, {47, 5, 2752, 5760}}};

constexpr ReservePairsGame kVertical{.Columns = 7, .Left = 1552, .Top = 600, .RowStep = 360, .Reserve = kReserve};

// The toolbar lies at the client area's top-left and keeps its width.
const WindowFrame kFrame{.Panels = 2,
                         .ToolbarDocked = false,
                         .Roles = {{ControlArray(kReserve[0].first, kReserve[0].count), PlaceRole::Reserve},
                                   {ControlArray(kReserve[1].first, kReserve[1].count), PlaceRole::Reserve}}};

}  // namespace

frmVertical::frmVertical(DealContext& context) : ReservePairs(context, kFrame, ReservePairsRules<kVertical>, kVertical) {}

}  // namespace corvalen
