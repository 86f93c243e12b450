/*
 * Sets up Nestor's window: ReservePairs gets the layout of eight columns and a reserve of four in
 * kNestor.
 */
#include "pairs/frmNestor.h"

namespace corvalen {

namespace {

// The reserve, P1(48..51), under columns 2 to 5.
constexpr std::array<ReserveRow, 1> kReserve{{{48, 4, 3352, 4800}}};

constexpr ReservePairsGame kNestor{.Columns = 8, .Left = 952, .Top = 720, .RowStep = 480, .Reserve = kReserve};

// The role takes its range from kReserve, so it follows the reserve's places.
const WindowFrame kFrame{.Panels = 2, .Roles = {{ControlArray(kReserve[0].first, kReserve[0].count), PlaceRole::Reserve}}};

}  // namespace

frmNestor::frmNestor(DealContext& context) : ReservePairs(context, kFrame, ReservePairsRules<kNestor>, kNestor) {}

}  // namespace corvalen
