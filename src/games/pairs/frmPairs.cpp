#include "games/pairs/frmPairs.h"

namespace corvalen {

namespace {

const GameRules<PairsState> kRules{Packs::One,        &frmPairs::Deal,    &frmPairs::Act,
                                   &frmPairs::Actions, &frmPairs::Census, &ForgetSuitsAndPlaces};

}  // namespace

frmPairs::frmPairs(Start& s) : GameWith(s, 3, kRules) {
    table_.AddArray("P1", P1, [](int i) { return std::pair{3960 + 1200 * (i % 3), 1080 + 1560 * (i / 3)}; });
}

std::string_view frmPairs::MenuCaption(const MenuItemSpec& item) const {
    return item.name == "mnuOptionsDeck" ? std::string_view("Deck Back") : item.caption;
}

void frmPairs::Deal(Pos& p) {
    p.deal.StockCount = 52;
    p.deal.PickActive = false;
    p.deal.PickIndex = 0;
    p.s.PickRank = 0;
    for (int i = 0; i <= 8; ++i) Refill(p.deal, p.s, i);
    p.deal.Score = 0;
}

Outcome frmPairs::Act(Pos& p, Action a) {
    if (a.kind == Action::Kind::Click && P1.Contains(a.target)) return ClickP1(p, P1.IndexOf(a.target));
    return Outcome::None;
}

bool frmPairs::Pairs(const DealGlobals& deal, const PairsState& s, int i) {
    return deal.PickActive && i != deal.PickIndex && s.PositionCard[i] != 0 && s.PositionRank[i] == s.PickRank;
}

Outcome frmPairs::ClickP1(Pos& p, int i) {
    PairsState& s = p.s;
    if (s.PositionCard[i] == 0) return Outcome::None;  // a gap takes no click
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
    if (p.deal.Score == 52) p.AnnounceWin();
    return Outcome::Move;
}

void frmPairs::Actions(const DealGlobals& deal, const PairsState& s, ActionList& out) {
    for (int i = 0; i < 9; ++i) {
        if (s.PositionCard[i] == 0) continue;
        if (!deal.PickActive || i == deal.PickIndex || Pairs(deal, s, i)) out.Add(ClickOn(P1(i)));
    }
}

void frmPairs::Census(const DealGlobals& deal, const PairsState& s, CardCensus& out) {
    GridCensus(deal, s.PositionCard, out);
}

void frmPairs::Show(const DealGlobals& deal, const PairsState& s) {
    for (int i = 0; i < 9; ++i) ShowPlace(P1(i), s.PositionCard[i] != 0, FaceAt(deal, i, s.PositionCard[i]));
    SetPanel(2, ScoreText(deal.Score));
    SetPanel(3, Labelled("Cards Left in Deck:", deal.StockCount));
}

}  // namespace corvalen
