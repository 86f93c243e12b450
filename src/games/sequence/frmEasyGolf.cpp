#include "games/sequence/frmEasyGolf.h"

namespace corvalen {

namespace {

const GolfVariant kEasyGolf{[](int rank, int wasteRank) { return OneRankApart(rank, wasteRank, Wrap::AceKing); },
                            true};

constexpr GameRules<GolfState> kRules{
    .Packs = Packs::One,
    .Deal = &frmGolf::Deal,
    .Act = [](frmGolf::Pos& p, Action a) { return frmGolf::Act(p, a, kEasyGolf); },
    .Actions = [](const DealGlobals& d, const GolfState& s, ActionList& out) { frmGolf::Actions(d, s, out, kEasyGolf); },
    .Census = &frmGolf::Census,
    .Forget = &frmGolf::Forget,
    .Promise = &frmGolf::Promise,
};

}  // namespace

frmEasyGolf::frmEasyGolf(DealContext& context) : frmGolf(context, kRules) {}

}  // namespace corvalen
