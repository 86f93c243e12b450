#include "games/foundation/frmAuld.h"

namespace corvalen {

namespace {

constexpr GameRules<AuldState> kRules{
    .Packs = Packs::One,
    .Deal = &frmAuld::Deal,
    .Act = &frmAuld::Act,
    .Actions = &frmAuld::Actions,
    .Census = &frmAuld::Census,
    .Forget = &frmAuld::Forget,
    .Promise = &frmAuld::Promise,
};

}  // namespace

frmAuld::frmAuld(DealContext& context) : AuldWindow(context, kRules) {
    table_.AddArray("pF1", pF1, [](int i) { return std::pair{3352 + 1200 * i, 840}; });
    table_.AddArray("P1", P1, [](int k) {
        return std::pair{k == 0 ? 3360 : 3352 + 1200 * (k % 4), 2520 + 240 * (k / 4)};
    });
    table_.Add("pDeck", pDeck, 1920, 2520);
    table_.SetZOrder(ZOrder());
}

void frmAuld::Deal(Pos& p) {
    DealFoundations(p);
    DealRow(p);  // the first row at once, as the stock deals it
}

}  // namespace corvalen
