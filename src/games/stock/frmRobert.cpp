#include "stock/frmRobert.h"

namespace corvalen {

namespace {

constexpr GameRules<RobertState> kRules{
    .Packs = Packs::One,
    .Deal = &frmRobert::Deal,
    .Act = &frmRobert::Act,
    .Actions = &frmRobert::Actions,
    .Census = &frmRobert::Census,
    .Forget = &frmRobert::Forget,
};

const WindowFrame kFrame{.Panels = 4};

}  // namespace

frmRobert::frmRobert(DealContext& context) : StockWindow(context, kFrame, kRules, {4200, 1680}, {4200, 3360}) {
    table_.Add("Foundation", Foundation, 5520, 2520);
}

void frmRobert::Deal(Pos& p) {
    RobertState& s = p.s;
    s.FoundationCard = DealtCard(p.deal, 52);
    s.FoundationRank = static_cast<std::int16_t>(CardRank(s.FoundationCard));
    DealSequence(s, 51);
    s.WasteRank = RankAt(p.deal, 1);
    p.deal.Score = 1;
}

bool frmRobert::CanPlay(const RobertState& s) {
    return s.WasteTop >= 1 && OneRankApart(s.WasteRank, s.FoundationRank, Wrap::AceKing);
}

void frmRobert::ClickStock(Pos& p) {
    RobertState& s = p.s;
    if (StockUsedUp(s) || s.CardsLeft == 0) {  // or the game won
        TakeStockAway(s);
        return;
    }
    TurnOneCard(s, false);  // the back stays shown under the placeholder
    s.WasteRank = RankAt(p.deal, s.WasteTop);
}

void frmRobert::RemoveWasteCard(Pos& p) {
    RobertState& s = p.s;
    s.FoundationCard = DealtCard(p.deal, s.WasteTop);
    s.FoundationRank = s.WasteRank;
    TakeOutWasteCard(p.deal, s.WasteTop, s.CardsLeft);
    if (s.WasteTop > 0) s.WasteRank = RankAt(p.deal, s.WasteTop);
}

void frmRobert::CheckTotal(Pos& p) { CountCard(p, 52); }

Outcome frmRobert::Act(Pos& p, Action a) {
    if (a.kind != Action::Kind::Click) return Outcome::None;
    if (a.target == WasteDeck) {
        if (!CanPlay(p.s)) return Outcome::None;
        RemoveWasteCard(p);
        CheckTotal(p);
        return Outcome::Move;
    }
    if (a.target != StockControl(p.s)) return Outcome::None;
    return ClickOnStock(p, &ClickStock);
}

void frmRobert::Actions(const DealGlobals& deal, const RobertState& s, ActionList& out) {
    if (CanPlay(s)) out.Add(ClickOn(WasteDeck));
    AddStockClick(deal, s, out, &ClickStock);
}

void frmRobert::Census(const DealGlobals& deal, const RobertState& s, CardCensus& out) {
    CensusSequence(deal, s.CardsLeft, out);
}

void frmRobert::Forget(Snapshot<RobertState>& position) {
    // Play reads ranks and the sequence only: not the card the foundation
    // shows, a rank kept from an emptied waste, or what lies past the sequence.
    RobertState& s = position.s;
    s.FoundationCard = 0;
    if (s.WasteTop == 0) s.WasteRank = 0;
    ForgetSequence(position.deal, s.CardsLeft, true);  // suits never matter here
}

void frmRobert::RemoveWasteCard() { RunWasteStep(&RemoveWasteCard); }

void frmRobert::CheckTotal() { RunStep(&CheckTotal); }

void frmRobert::Show(const DealGlobals& deal, const RobertState& s) {
    ShowStockAndWaste(deal, s);
    ShowPlace(Foundation, true, iCard(s.FoundationCard));
    SetPanel(2, ScoreText(deal.Score));
    SetPanel(3, RedealsText(s.PassCount));
    SetPanel(4, Labelled(kCardsLeft, s.CardsLeft));
}

std::vector<std::string> frmRobert::GamePanelTexts(int n) const {
    if (n == 2) return ScoreTexts(0, 52);
    if (n == 3) return RedealsTexts();
    return LabelledRange(kCardsLeft, 0, 52);
}

}  // namespace corvalen
