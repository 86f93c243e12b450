#include "pairs/frmNestor.h"

namespace corvalen {

namespace {

// The reserve, P1(48..51), under columns 2 to 5.
constexpr std::array<ReserveRow, 1> kReserve{{{48, 4, 3352, 4800}}};

constexpr ReservePairsGame kNestor{.Columns = 8, .Left = 952, .Top = 720, .RowStep = 480, .Reserve = kReserve};

const WindowFrame kFrame{.Panels = 2};

}  // namespace

frmNestor::frmNestor(DealContext& context) : ReservePairs(context, kFrame, ReservePairsRules<kNestor>, kNestor) {}

}  // namespace corvalen
