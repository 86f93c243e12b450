#include "pyramid/frmPyramid.h"

#include "pyramid/PyramidSearch.h"

namespace corvalen {

namespace {

constexpr GameRules<PyramidState> kRules{
    .Packs = Packs::One,
    .Deal = &frmPyramid::Deal,
    .Act = &frmPyramid::Act,
    .Actions = &frmPyramid::Actions,
    .Census = &frmPyramid::Census,
    .Forget = &frmPyramid::Forget,
    .Prune = &frmPyramid::Prune,
    .Forced = &frmPyramid::Forced,
    .Key = &frmPyramid::Key,
};

// Every card goes, and the stock card pairs with the waste's top.
constexpr pyramid::TalonSearch<PyramidState> kTalon{{.stockCardPlays = true, .everyCardGoes = true}, frmPyramid::kWaste, frmPyramid::kStock, frmPyramid::P1};

// Every position takes the double press (a Click, then DblClick); only the
// stock card acts on it.
// PickRank stays as it was after a king and after a pair.
constexpr pyramid::FreeCardClick<PyramidState> kFreeCard{
    .Remove = &frmPyramid::Remove,
    .TestWin = &frmPyramid::ShowScoreAndTestWin,
    .PickRankClearedAfterKing = false,
    .PickRankClearedAfterPair = false,
};

const WindowFrame kFrame{.Panels = 3,
                         .DblClick = frmPyramid::P1,
                         .Roles = {{ControlArray(frmPyramid::kWaste, 1), PlaceRole::Waste},
                                   {ControlArray(frmPyramid::kStock, 1), PlaceRole::Stock}}};

}  // namespace

frmPyramid::frmPyramid(DealContext& context) : GameWith(context, kFrame, kRules) {
    table_.AddArray("P1", P1, [](int i) {
        if (i == kWaste) return std::pair{9532, 960};
        if (i == kStock) return std::pair{8332, 960};
        return pyramid::PyramidPlace(i);
    });
    table_.SetZOrder(IndexOrder(P1));  // each row over the row above
}

void frmPyramid::Deal(Pos& p) {
    PyramidState& s = p.s;
    for (int i = 0; i < 30; ++i) {
        s.PositionCard[i] = p.deal.DealtDeck[52 - i];
        s.PositionShown[i] = true;
    }
    s.WasteCount = 1;
    s.WastePile[1] = s.PositionCard[kWaste];
    s.DeckLeft = 23;
    p.deal.PickIndex = 0;
    p.deal.PickActive = false;
    p.deal.Score = 0;
}

Outcome frmPyramid::Act(Pos& p, Action a) {
    if (!P1.Contains(a.target)) return Outcome::None;
    const int i = P1.IndexOf(a.target);
    if (a.kind == Action::Kind::Click) return pyramid::ClickCard(p, i, kFreeCard);
    if (a.kind == Action::Kind::DblClick && i == kStock) return MoveStockCardToWaste(p);
    return Outcome::None;
}

Outcome frmPyramid::MoveStockCardToWaste(Pos& p) {
    PyramidState& s = p.s;
    if (s.DeckLeft < 1) return Outcome::None;
    p.deal.PickActive = false;
    const CardNumber moved = s.PositionCard[kStock];
    NextStockCard(p);
    pyramid::PutOnWaste(s, moved);
    return Outcome::Move;
}

void frmPyramid::NextStockCard(Pos& p) {
    PyramidState& s = p.s;
    --s.DeckLeft;
    if (s.DeckLeft < 1)
        s.PositionShown[kStock] = false;
    else
        s.PositionCard[kStock] = p.deal.DealtDeck[s.DeckLeft];
}

void frmPyramid::Remove(Pos& p, int i) {
    if (i == kWaste)
        pyramid::RemoveWasteTop(p.s);
    else if (i == kStock)
        NextStockCard(p);
    else
        p.s.PositionShown[i] = false;
}

void frmPyramid::ShowScoreAndTestWin(Pos& p) {
    if (p.deal.Score == 52) p.AnnounceWin();
}

void frmPyramid::Actions(const DealGlobals& deal, const PyramidState& s, ActionList& out) {
    // The double click first: of equal positions the search keeps the first
    // it meets, so it moves the stock card from a position without a pick,
    // as a player's double press (whose click would pair a picked partner).
    if (s.DeckLeft >= 1) out.Add(DblClickOn(P1(kStock)));
    pyramid::AddCardClicks(deal, s, P1, 30, out);
}

void frmPyramid::Census(const DealGlobals& deal, const PyramidState& s, CardCensus& out) {
    for (int i = 0; i < pyramid::kPyramidCards; ++i)
        if (s.PositionShown[i]) out.Add(s.PositionCard[i], "P1", i);
    for (int n = 1; n <= s.DeckLeft; ++n) out.Add(deal.DealtDeck[n], "DealtDeck", n);
    for (int n = 1; n <= s.WasteCount; ++n) out.Add(s.WastePile[n], "WastePile", n);
}

void frmPyramid::Forget(Snapshot<PyramidState>& position) {
    PyramidState& s = position.s;
    pyramid::ForgetPiles(position);
    if (!s.PositionShown[kStock]) s.PositionCard[kStock] = 0;
}

bool frmPyramid::Prune(const Snapshot<PyramidState>& position) { return kTalon.Lost(position); }

bool frmPyramid::Forced(const Snapshot<PyramidState>& position, ActionList& out) { return kTalon.Forced(position, out); }

Key128 frmPyramid::Key(const Snapshot<PyramidState>& position) { return kTalon.Key(position); }

void frmPyramid::Show(const DealGlobals& deal, const PyramidState& s) {
    for (int i = 0; i < 30; ++i)
        ShowPlace(P1(i), s.PositionShown[i], FaceAt(deal, i, s.PositionCard[i]));
    SetPanel(2, ScoreText(deal.Score));
    SetPanel(3, Labelled(kCardsLeft, s.DeckLeft));
}

std::vector<std::string> frmPyramid::GamePanelTexts(int n) const {
    if (n == 2) return ScoreTexts(0, 52);
    return LabelledRange(kCardsLeft, 0, 23);
}

}  // namespace corvalen
