#include "games/pairs/frmVertical.h"

namespace corvalen {

namespace {

// The reserve, P1(42..46) and P1(47..51), in two rows under columns 1 to 5.
constexpr std::array<ReserveRow, 2> kReserve{{{42, 5, 2752, 4080}, {47, 5, 2752, 5760}}};

const ReservePairsGame kVertical{7, 1552, 600, 360, kReserve};

// The toolbar lies at the client area's top-left and keeps its width.
const WindowFrame kFrame{.Panels = 2, .ToolbarDocked = false};

const ReservePairs::Rules kRules = ReservePairs::RulesOf<kVertical>();

}  // namespace

frmVertical::frmVertical(DealContext& context) : ReservePairs(context, kFrame, kRules, kVertical) {}

}  // namespace corvalen
