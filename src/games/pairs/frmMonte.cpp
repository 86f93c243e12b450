#include "pairs/frmMonte.h"

#include "pairs/Grid.h"

namespace corvalen {

namespace {

// For the search: the rules read the ranks on the grid, never the suits.
void ForgetSuits(Snapshot<MonteState>& position) {
    ForgetPick(position);
    if (position.deal.PickActive) return;
    for (CardNumber& card : position.s.PositionCard)
        if (card != 0) card = static_cast<CardNumber>(CardRank(card));
}

constexpr GameRules<MonteState> kRules{
    .Packs = Packs::One,
    .Deal = &frmMonte::Deal,
    .Act = &frmMonte::Act,
    .Actions = &frmMonte::Actions,
    .Census = &frmMonte::Census,
    .Forget = &ForgetSuits,
};

const WindowFrame kFrame{.Panels = 3,
                          .Commands = {ConsolidateCommand(frmMonte::kConsolidate, 1200, 960)},
                          .ClientHeight = frmMonte::kMonteClientHeight};

}  // namespace

frmMonte::frmMonte(DealContext& context) : GameWith(context, kFrame, kRules) {
    // Position 0 stands 8 twips left of its column, the last row 4 twips right.
    table_.AddArray("P1", P1, [](int i) {
        const int r = i / 5, c = i % 5;
        return std::pair{i == 0 ? 2748 : (r == 4 ? 2760 : 2756) + 1200 * c, 420 + 1500 * r};
    });
}

void frmMonte::Deal(Pos& p) {
    DealGrid(p.deal, 25, [&p](int i) { p.s.PositionCard[i] = TakeStockCard(p.deal); });
}

Outcome frmMonte::Act(Pos& p, Action a) {
    if (a.kind == Action::Kind::Click && P1.Contains(a.target)) return ClickP1(p, P1.IndexOf(a.target));
    if (a.kind == Action::Kind::Command && a.target == kConsolidate) return Consolidate(p);
    return Outcome::None;
}

bool frmMonte::Pairs(const DealGlobals& deal, const MonteState& s, int i) {
    const int card = s.PositionCard[i];
    return deal.PickActive && card != 0 && CardRank(card) == s.PickRank && Neighbours(i, deal.PickIndex);
}

Outcome frmMonte::ClickP1(Pos& p, int i) {
    MonteState& s = p.s;
    const int card = s.PositionCard[i];
    if (card == 0) return Outcome::None;  // a gap takes no click
    if (PicksOrDrops(p.deal, s, i, CardRank(card))) return Outcome::Pick;
    if (!Pairs(p.deal, s, i)) return Outcome::None;  // the first card stays picked
    s.PositionCard[i] = 0;
    s.PositionCard[p.deal.PickIndex] = 0;
    p.deal.PickActive = false;
    s.PickRank = 0;
    p.deal.Score += 2;
    if (p.deal.Score == 52) p.AnnounceWin();
    return Outcome::Move;
}

Outcome frmMonte::Consolidate(Pos& p) {
    MonteState& s = p.s;
    const bool dropped = p.deal.PickActive;
    p.deal.PickActive = false;
    bool changed = CloseGaps(s.PositionCard);
    for (CardNumber& card : s.PositionCard) {
        if (card != 0 || p.deal.StockCount <= 0) continue;
        card = TakeStockCard(p.deal);
        changed = true;
    }
    if (changed) return Outcome::Move;
    return dropped ? Outcome::Pick : Outcome::None;
}

void frmMonte::Actions(const DealGlobals& deal, const MonteState& s, ActionList& out) {
    bool gap = false, changes = deal.PickActive;
    for (int i = 0; i < 25; ++i) {
        if (s.PositionCard[i] == 0) {
            gap = true;
            changes = changes || deal.StockCount > 0;  // a free place to refill
            continue;
        }
        changes = changes || gap;  // a card after a gap moves up
        if (!deal.PickActive || i == deal.PickIndex || Pairs(deal, s, i)) out.Add(ClickOn(P1(i)));
    }
    if (changes) out.Add(CommandOf(kConsolidate));
}

void frmMonte::Census(const DealGlobals& deal, const MonteState& s, CardCensus& out) {
    GridCensus(deal, s.PositionCard, out);
}

void frmMonte::Show(const DealGlobals& deal, const MonteState& s) {
    for (int i = 0; i < 25; ++i) ShowPlace(P1(i), s.PositionCard[i] != 0, FaceAt(deal, i, s.PositionCard[i]));
    SetGameCommandEnabled(kConsolidate, true);
    SetPanel(2, ScoreText(deal.Score));
    SetPanel(3, Labelled(kCardsLeft, deal.StockCount));
}

std::vector<std::string> frmMonte::GamePanelTexts(int n) const {
    if (n == 2) return ScoreTexts(0, 52);
    return LabelledRange(kCardsLeft, 0, 27);
}

}  // namespace corvalen
