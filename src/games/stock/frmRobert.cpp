#include "games/stock/frmRobert.h"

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

frmRobert::frmRobert(DealContext& context) : StockWindow(context, kFrame, kRules) {
    // Each placeholder after its pile, so that it lies in front of it.
    table_.Add("Deck", Deck, 4200, 1680);
    table_.Add("DeckPic", DeckPic, 4200, 1680);
    table_.Add("WasteDeck", WasteDeck, 4200, 3360);
    table_.Add("WastePic", WastePic, 4200, 3360);
    table_.Add("Foundation", Foundation, 5520, 2520);
    table_.SetPicture(DeckPic, EmptyPilePicture());
    table_.SetPicture(WastePic, EmptyPilePicture());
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
    if (s.PassCount == 3 || s.CardsLeft == 0) {  // the stock is used up, or the game won
        s.DeckShown = false;
        s.DeckPicShown = false;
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
    return ClickOnStock<frmRobert>(p);
}

void frmRobert::Actions(const DealGlobals& deal, const RobertState& s, ActionList& out) {
    if (CanPlay(s)) out.Add(ClickOn(WasteDeck));
    AddStockClick<frmRobert>(deal, s, out);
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

void frmRobert::RemoveWasteCard() {
    if (S().WasteTop < 1) return;  // no waste card to move
    RunOnDeal([](Pos& p) { RemoveWasteCard(p); });
}

void frmRobert::CheckTotal() {
    RunOnDeal([](Pos& p) { CheckTotal(p); });
}

void frmRobert::Show(const DealGlobals& deal, const RobertState& s) {
    ShowStock(Deck, s.DeckShown, DeckPic, s.DeckPicShown);
    ShowWaste(deal, WasteDeck, WastePic, s.WasteTop);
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
