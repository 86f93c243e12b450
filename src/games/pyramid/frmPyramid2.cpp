/*
 * Rules, search hooks and display of a pyramid game whose stock stays face down. kRules hands the
 * static functions to the base class; they work on the position passed in and keep no state of
 * their own. A click goes through Act either to TurnStockCard or to the shared click steps, which
 * call back Remove and ShowScoreAndTestWin through kFreeCard. Prune, Forced and Key all put their
 * question to kTalon.
 */
#include "pyramid/frmPyramid2.h"

#include "pyramid/PyramidSearch.h"

namespace corvalen {

namespace {

constexpr GameRules<Pyramid2State> kRules{
    .Packs = Packs::One,
    .Deal = &frmPyramid2::Deal,
    .Act = &frmPyramid2::Act,
    .Actions = &frmPyramid2::Actions,
    .Census = &frmPyramid2::Census,
    .Forget = &frmPyramid2::Forget,
    .Prune = &frmPyramid2::Prune,
    .Forced = &frmPyramid2::Forced,
    .Key = &frmPyramid2::Key,
};

// Only the pyramid need go, and of the stock's cards only the waste's top plays.
constexpr pyramid::TalonSearch<Pyramid2State> kTalon{{.stockCardPlays = false, .everyCardGoes = false}, frmPyramid2::kWaste, frmPyramid2::kWaste, frmPyramid2::P1};

// PickRank stays as it was after a king, and is cleared after a pair.
constexpr pyramid::FreeCardClick<Pyramid2State> kFreeCard{
    .Remove = &frmPyramid2::Remove,
    .TestWin = &frmPyramid2::ShowScoreAndTestWin,
    .PickRankClearedAfterKing = false,
    .PickRankClearedAfterPair = true,
};

const WindowFrame kFrame{.Panels = 3, .Roles = {{ControlArray(frmPyramid2::kWaste, 1), PlaceRole::Waste}}};

}  // namespace

frmPyramid2::frmPyramid2(DealContext& context) : GameWith(context, kFrame, kRules) {
    table_.AddArray("P1", P1, [](int i) { return i == kWaste ? std::pair{9532, 960} : pyramid::PyramidPlace(i); });
    table_.Add("pDeck", pDeck, 8332, 960);
    table_.SetZOrder(IndexOrder(P1, {pDeck}));
}

// Deals from the high end of DealtDeck: position 0 gets card 52, position 27 card 25 and the waste
// card 24, which leaves DeckLeft at 23.
void frmPyramid2::Deal(Pos& p) {
    Pyramid2State& s = p.s;
    s.DeckLeft = 52;
    for (int i = 0; i <= 28; ++i) {
        s.PositionCard[i] = p.deal.DealtDeck[s.DeckLeft];
        s.PositionShown[i] = true;
        --s.DeckLeft;
    }
    // The waste's first card is recorded twice, as position 28 and as the bottom of WastePile,
    // whose entries start at 1.
    s.WasteCount = 1;
    s.WastePile[1] = s.PositionCard[kWaste];
    s.DeckShown = true;
    p.deal.PickIndex = 0;
    p.deal.PickActive = false;
    p.deal.Score = 0;
}

Outcome frmPyramid2::Act(Pos& p, Action a) {
    if (a.kind != Action::Kind::Click) return Outcome::None;
    if (a.target == pDeck) return TurnStockCard(p);
    if (P1.Contains(a.target)) return pyramid::ClickCard(p, P1.IndexOf(a.target), kFreeCard);
    return Outcome::None;
}

Outcome frmPyramid2::TurnStockCard(Pos& p) {
    Pyramid2State& s = p.s;
    if (s.DeckLeft < 1) return Outcome::None;
    // A pick does not outlast a turn of the stock, so a pair must be completed before the next
    // card is turned.
    p.deal.PickActive = false;
    // Read before the count drops: DeckLeft is itself the index of the next card, so at 1 the last
    // card is DealtDeck(1), and pDeck then hides.
    const CardNumber turned = p.deal.DealtDeck[s.DeckLeft];
    --s.DeckLeft;
    if (s.DeckLeft < 1) s.DeckShown = false;
    pyramid::PutOnWaste(s, turned);
    return Outcome::Move;
}

void frmPyramid2::Remove(Pos& p, int i) {
    if (i == kWaste)
        pyramid::RemoveWasteTop(p.s);
    else
        p.s.PositionShown[i] = false;
}

void frmPyramid2::ShowScoreAndTestWin(Pos& p) {
    // The apex is free only once the rest of the pyramid is gone.
    if (!p.s.PositionShown[0]) p.AnnounceWin();
}

// The bound 29 takes in the pyramid and the waste. The stock click is offered under the same test
// by which TurnStockCard accepts it.
void frmPyramid2::Actions(const DealGlobals& deal, const Pyramid2State& s, ActionList& out) {
    pyramid::AddCardClicks(deal, s, P1, 29, out);
    if (s.DeckLeft >= 1) out.Add(ClickOn(pDeck));
}

void frmPyramid2::Census(const DealGlobals& deal, const Pyramid2State& s, CardCensus& out) {
    // Stops short of position 28, whose card is counted from WastePile instead. After the deal
    // that gives 28 + 23 + 1 = 52.
    for (int i = 0; i < pyramid::kPyramidCards; ++i)
        if (s.PositionShown[i]) out.Add(s.PositionCard[i], "P1", i);
    for (int n = 1; n <= s.DeckLeft; ++n) out.Add(deal.DealtDeck[n], "DealtDeck", n);
    for (int n = 1; n <= s.WasteCount; ++n) out.Add(s.WastePile[n], "WastePile", n);
}

void frmPyramid2::Forget(Snapshot<Pyramid2State>& position) {
    pyramid::ForgetPiles(position);
}

bool frmPyramid2::Prune(const Snapshot<Pyramid2State>& position) { return kTalon.Lost(position); }

bool frmPyramid2::Forced(const Snapshot<Pyramid2State>& position, ActionList& out) { return kTalon.Forced(position, out); }

Key128 frmPyramid2::Key(const Snapshot<Pyramid2State>& position) { return kTalon.Key(position); }

void frmPyramid2::Show(const DealGlobals& deal, const Pyramid2State& s) {
    for (int i = 0; i <= 28; ++i)
        ShowPlace(P1(i), s.PositionShown[i], FaceAt(deal, i, s.PositionCard[i]));
    ShowDeck(pDeck, s.DeckShown);
    SetPanel(2, ScoreText(deal.Score));
    SetPanel(3, Labelled(kCardsLeft, s.DeckLeft));
}

std::vector<std::string> frmPyramid2::GamePanelTexts(int n) const {
    if (n == 2) return ScoreTexts(0, 52);
    // The stock count starts at 23 after the deal and only falls.
    return LabelledRange(kCardsLeft, 0, 23);
}

}  // namespace corvalen
