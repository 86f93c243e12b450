#include "games/pairs/frmNestor.h"

namespace corvalen {

namespace {

// The reserve, P1(48..51), under columns 2 to 5.
constexpr std::array<ReserveRow, 1> kReserve{{{48, 4, 3352, 4800}}};

const ReservePairsGame kNestor{8, 952, 720, 480, kReserve};

const GameRules<ReservePairsState> kRules{
    Packs::One,
    [](ReservePairs::Pos& p) { ReservePairs::Deal(p, kNestor); },
    [](ReservePairs::Pos& p, Action a) { return ReservePairs::Act(p, a, kNestor); },
    [](const DealGlobals& d, const ReservePairsState& s, ActionList& out) {
        ReservePairs::Actions(d, s, out, kNestor);
    },
    &ReservePairs::Census,
    &ReservePairs::Forget,
    &ReservePairs::Promise,
};

}  // namespace

frmNestor::frmNestor(Start& s) : ReservePairs(s, kRules, kNestor) {}

}  // namespace corvalen
