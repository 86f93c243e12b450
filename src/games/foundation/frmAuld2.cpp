#include "games/foundation/frmAuld2.h"

namespace corvalen {

namespace {

constexpr GameRules<Auld2State> kRules{
    .Packs = Packs::Two,
    .Deal = &frmAuld2::Deal,
    .Act = &frmAuld2::Act,
    .Actions = &frmAuld2::Actions,
    .Census = &frmAuld2::Census,
    .Forget = &frmAuld2::Forget,
    .Promise = &frmAuld2::Promise,
};

}  // namespace

frmAuld2::frmAuld2(DealContext& context) : AuldWindow(context, kRules) {
    table_.AddArray("pF1", pF1, [](int i) { return std::pair{1552 + 1200 * i, 600}; });
    table_.AddArray("P1", P1, [](int k) { return std::pair{1552 + 1200 * (k % 8), 2280 + 240 * (k / 8)}; });
    table_.Add("pDeck", pDeck, 352, 2280);
    table_.SetZOrder(ZOrder());
}

void frmAuld2::Deal(Pos& p) {
    DealFoundations(p);
    // No row yet: the player's first click on the stock deals it.
}

}  // namespace corvalen
