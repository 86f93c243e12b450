#include "pairs/frmAces.h"

#include "pairs/Grid.h"

namespace corvalen {

namespace {

constexpr GameRules<AcesState> kRules{
    .Packs = Packs::One,
    .Deal = &frmAces::Deal,
    .Act = &frmAces::Act,
    .Actions = &frmAces::Actions,
    .Census = &frmAces::Census,
};

const WindowFrame kFrame{.Panels = 3, .Commands = {ConsolidateCommand(frmAces::kConsolidate, 1920, 840)}};

bool IsAce(int card) { return CardRank(card) == 1; }

}  // namespace

frmAces::frmAces(DealContext& context) : GameWith(context, kFrame, kRules) {
    table_.AddArray("P1", P1, [](int i) {
        return std::pair{i == 0 ? 3352 : 3360 + 1200 * (i % 4), 840 + 1560 * (i / 4)};
    });
}

void frmAces::Deal(Pos& p) {
    DealGrid(p.deal, 16, [&p](int i) { p.s.PositionCard[i] = TakeStockCard(p.deal); });
}

Outcome frmAces::Act(Pos& p, Action a) {
    if (a.kind == Action::Kind::Click && P1.Contains(a.target)) return ClickP1(p, P1.IndexOf(a.target));
    if (a.kind == Action::Kind::Command && a.target == kConsolidate && ConsolidateEnabled(p.deal))
        return Consolidate(p);
    return Outcome::None;
}

bool frmAces::Pairs(const DealGlobals& deal, const AcesState& s, int i) {
    const int card = s.PositionCard[i];
    return deal.PickActive && i != deal.PickIndex && card != 0 && !IsAce(card) && CardSuit(card) == s.PickSuit &&
           (i / 4 == s.PickRow || i % 4 == s.PickColumn);
}

Outcome frmAces::ClickP1(Pos& p, int i) {
    AcesState& s = p.s;
    const int card = s.PositionCard[i];
    if (card == 0 || IsAce(card)) return Outcome::None;  // a gap takes no click; aces never leave
    if (!p.deal.PickActive) {
        PickUp(p.deal, i);
        s.PickSuit = static_cast<std::int16_t>(CardSuit(card));
        s.PickColumn = static_cast<std::int16_t>(i % 4);
        s.PickRow = static_cast<std::int16_t>(i / 4);
        return Outcome::Pick;
    }
    if (i == p.deal.PickIndex) {
        p.deal.PickActive = false;
        return Outcome::Pick;
    }
    if (!Pairs(p.deal, s, i)) return Outcome::None;  // the first card stays picked
    const int first = p.deal.PickIndex;
    s.PositionCard[i] = 0;
    s.PositionCard[first] = 0;
    p.deal.PickActive = false;
    p.deal.Score += 2;
    if (p.deal.Score == 48) p.AnnounceWin();
    if (p.deal.StockCount > 0) {
        s.PositionCard[i] = TakeStockCard(p.deal);
        s.PositionCard[first] = TakeStockCard(p.deal);
    }
    return Outcome::Move;
}

Outcome frmAces::Consolidate(Pos& p) {
    AcesState& s = p.s;
    const bool dropped = p.deal.PickActive;
    p.deal.PickActive = false;
    if (CloseGaps(s.PositionCard)) return Outcome::Move;
    return dropped ? Outcome::Pick : Outcome::None;
}

void frmAces::Actions(const DealGlobals& deal, const AcesState& s, ActionList& out) {
    bool gap = false, closes = false;
    for (int i = 0; i < 16; ++i) {
        const int card = s.PositionCard[i];
        if (card == 0) {
            gap = true;
            continue;
        }
        if (gap) closes = true;  // a card after a gap moves up
        if (IsAce(card)) continue;
        if (!deal.PickActive || i == deal.PickIndex || Pairs(deal, s, i)) out.Add(ClickOn(P1(i)));
    }
    if (ConsolidateEnabled(deal) && (closes || deal.PickActive)) out.Add(CommandOf(kConsolidate));
}

void frmAces::Census(const DealGlobals& deal, const AcesState& s, CardCensus& out) {
    GridCensus(deal, s.PositionCard, out);
}

void frmAces::Show(const DealGlobals& deal, const AcesState& s) {
    for (int i = 0; i < 16; ++i) {
        const int card = s.PositionCard[i];
        ShowPlace(P1(i), card != 0, FaceAt(deal, i, card));
    }
    SetGameCommandEnabled(kConsolidate, ConsolidateEnabled(deal));
    SetPanel(2, ScoreText(deal.Score));
    SetPanel(3, Labelled(kCardsLeftNoBlank, deal.StockCount));
}

std::vector<std::string> frmAces::GamePanelTexts(int n) const {
    if (n == 2) return ScoreTexts(0, 52);
    return LabelledRange(kCardsLeftNoBlank, 0, 36);
}

}  // namespace corvalen
