#include "games/pairs/frmNestor.h"

namespace corvalen {

namespace {

// The reserve, P1(48..51), under columns 2 to 5.
constexpr std::array<ReserveRow, 1> kReserve{{{48, 4, 3352, 4800}}};

const ReservePairsGame kNestor{8, 952, 720, 480, kReserve};

const WindowFrame kFrame{.Panels = 2};

const ReservePairs::Rules kRules = ReservePairs::RulesOf<kNestor>();

}  // namespace

frmNestor::frmNestor(DealContext& context) : ReservePairs(context, kFrame, kRules, kNestor) {}

}  // namespace corvalen
