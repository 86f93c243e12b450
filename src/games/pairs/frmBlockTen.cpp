#include "games/pairs/frmBlockTen.h"

namespace corvalen {

namespace {

const GameRules<BlockTenState> kRules{Packs::One,          &frmBlockTen::Deal,    &frmBlockTen::Act,
                                      &frmBlockTen::Actions, &frmBlockTen::Census, &ForgetSuitsAndPlaces};

constexpr int kTen = 10;

}  // namespace

frmBlockTen::frmBlockTen(Start& s) : GameWith(s, 3, kRules) {
    table_.AddArray("P1", P1, [](int i) { return std::pair{2752 + 1200 * (i % 5), i < 5 ? 1080 : 2760}; });
}

void frmBlockTen::Deal(Pos& p) {
    p.deal.StockCount = 52;
    p.deal.PickActive = false;
    p.deal.PickIndex = 0;
    p.s.PickRank = 0;
    for (int i = 0; i <= 9; ++i) Refill(p.deal, p.s, i);
    p.deal.Score = 0;
}

Outcome frmBlockTen::Act(Pos& p, Action a) {
    if (a.kind == Action::Kind::Click && P1.Contains(a.target)) return ClickP1(p, P1.IndexOf(a.target));
    return Outcome::None;
}

bool frmBlockTen::Pairs(const DealGlobals& deal, const BlockTenState& s, int i) {
    return deal.PickActive && i != deal.PickIndex && s.PositionCard[i] != 0 && s.PositionRank[i] != kTen &&
           PairTest(s.PickRank, s.PositionRank[i]);
}

Outcome frmBlockTen::ClickP1(Pos& p, int i) {
    BlockTenState& s = p.s;
    // A gap takes no click; a ten does nothing at all, and a pick stays.
    if (s.PositionCard[i] == 0 || s.PositionRank[i] == kTen) return Outcome::None;
    if (!p.deal.PickActive) {
        PickUp(p.deal, i);
        s.PickRank = s.PositionRank[i];
        return Outcome::Pick;
    }
    if (i == p.deal.PickIndex) {
        p.deal.PickActive = false;
        s.PickRank = 0;
        return Outcome::Pick;
    }
    if (!Pairs(p.deal, s, i)) return Outcome::None;  // the first card stays picked
    Refill(p.deal, s, i);  // the card clicked second first
    Refill(p.deal, s, p.deal.PickIndex);
    p.deal.PickActive = false;
    p.deal.Score += 2;
    if (p.deal.Score == 48) p.AnnounceWin();
    return Outcome::Move;
}

void frmBlockTen::Actions(const DealGlobals& deal, const BlockTenState& s, ActionList& out) {
    for (int i = 0; i < 10; ++i) {
        if (s.PositionCard[i] == 0 || s.PositionRank[i] == kTen) continue;
        if (!deal.PickActive || i == deal.PickIndex || Pairs(deal, s, i)) out.Add(ClickOn(P1(i)));
    }
}

void frmBlockTen::Census(const DealGlobals& deal, const BlockTenState& s, CardCensus& out) {
    GridCensus(deal, s.PositionCard, out);
}

void frmBlockTen::Show(const DealGlobals& deal, const BlockTenState& s) {
    for (int i = 0; i < 10; ++i) ShowPlace(P1(i), s.PositionCard[i] != 0, FaceAt(deal, i, s.PositionCard[i]));
    SetPanel(2, ScoreText(deal.Score));
    SetPanel(3, Labelled("Cards Left in Deck:", deal.StockCount));
}

}  // namespace corvalen
