#include "games/sequence/frmEasyGolf.h"

namespace corvalen {

namespace {

const GolfVariant kEasyGolf{[](int rank, int wasteRank) { return OneRankApart(rank, wasteRank, Wrap::AceKing); },
                            true};

const GameRules<GolfState> kRules{
    Packs::One,
    &frmGolf::Deal,
    [](frmGolf::Pos& p, Action a) { return frmGolf::Act(p, a, kEasyGolf); },
    [](const DealGlobals& d, const GolfState& s, ActionList& out) { frmGolf::Actions(d, s, out, kEasyGolf); },
    &frmGolf::Census,
    &frmGolf::Forget,
    &frmGolf::Promise,
    &frmGolf::PruneWrapping,
    nullptr,
    &frmGolf::Key,
};

}  // namespace

frmEasyGolf::frmEasyGolf(Start& s) : frmGolf(s, kRules) {}

}  // namespace corvalen
