#include "pairs/frmSuits.h"

namespace corvalen {

namespace {

constexpr GameRules<SuitsState> kRules{
    .Packs = Packs::One,
    .Deal = &frmSuits::Deal,
    .Act = &frmSuits::Act,
    .Actions = &frmSuits::Actions,
    .Census = &frmSuits::Census,
    .Forget = &frmSuits::Forget,
    .Prune = &frmSuits::Hopeless,
};

const WindowFrame kFrame{.Panels = 3};

}  // namespace

frmSuits::frmSuits(DealContext& context) : RowPilesWindow(context, kFrame, kRules, {4132, 960}, {2572, 960}) {}

void frmSuits::Deal(Pos& p) {
    SuitsState& s = p.s;
    s.PileHeight.fill(0);
    s.RowsDealt = 0;
    s.NextDeal = 1;
    p.deal.Score = 0;
    p.deal.PickActive = false;
    p.deal.PickIndex = 0;
    DealRow(p);
}

// The click on the stock: drops the pick, then lays the next four cards of
// the deal order, forward, on the first free row of each pile.
void frmSuits::DealRow(Pos& p) {
    SuitsState& s = p.s;
    if (s.RowsDealt > 12) return;
    p.deal.PickActive = false;
    for (int pile = 0; pile < 4; ++pile) {
        const int i = s.NextPlace(pile);
        s.PositionCard[i] = p.deal.DealtDeck[static_cast<std::size_t>(s.NextDeal)];
        ++s.NextDeal;
        ++s.PileHeight[pile];
    }
    ++s.RowsDealt;
}

bool frmSuits::Playable(const DealGlobals& deal, const SuitsState& s, int i) {
    if (!s.IsTop(i)) return false;
    return !deal.PickActive || i == deal.PickIndex || CardSuit(s.PositionCard[i]) == s.PickSuit;
}

Outcome frmSuits::Act(Pos& p, Action a) {
    if (a.kind != Action::Kind::Click) return Outcome::None;
    if (P1.Contains(a.target)) return ClickP1(p, P1.IndexOf(a.target));
    if (a.target == pDeck && StockShown(p.s)) {  // the empty stock is hidden
        DealRow(p);
        return Outcome::Move;
    }
    return Outcome::None;
}

Outcome frmSuits::ClickP1(Pos& p, int i) {
    SuitsState& s = p.s;
    if (!s.IsTop(i)) return Outcome::None;
    if (!p.deal.PickActive) {
        PickUp(p.deal, i);
        s.PickSuit = static_cast<std::int16_t>(CardSuit(s.PositionCard[i]));
        return Outcome::Pick;
    }
    if (i == p.deal.PickIndex) {
        p.deal.PickActive = false;
        return Outcome::Pick;
    }
    if (CardSuit(s.PositionCard[i]) != s.PickSuit) return Outcome::None;  // the first card stays picked
    --s.PileHeight[i % 4];
    --s.PileHeight[p.deal.PickIndex % 4];
    p.deal.Score += 2;
    if (p.deal.Score == 48) p.AnnounceWin();
    p.deal.PickActive = false;
    return Outcome::Move;
}

void frmSuits::Actions(const DealGlobals& deal, const SuitsState& s, ActionList& out) {
    AddClicks(s, StockShown(s), out, [&](int i) { return Playable(deal, s, i); });
}

void frmSuits::Census(const DealGlobals& deal, const SuitsState& s, CardCensus& out) {
    CensusPiles(deal, s, {s.NextDeal, 52}, out);
}

void frmSuits::Forget(Snapshot<SuitsState>& position) {
    // A place's card is read again only once a new card is laid there; the
    // pick's index and suit only while a card is picked.
    SuitsState& s = position.s;
    for (int i = 0; i < 52; ++i)
        if (!s.OnPile(i)) s.PositionCard[i] = 0;
    if (!position.deal.PickActive) {
        position.deal.PickIndex = 0;
        s.PickSuit = 0;
    }
}

bool frmSuits::Hopeless(const Snapshot<SuitsState>& position) {
    // Every card has its pile: those on the table, and each stock card the
    // pile DealtDeck(n) is dealt to, (n - 1) mod 4. Two cards of one pile
    // never pair, and all but one card of each suit must go in pairs: so no
    // pile may hold more than half of a suit's cards after one is set aside.
    const SuitsState& s = position.s;
    std::array<std::array<int, 4>, 4> onPile{};  // [suit][pile]
    std::array<int, 4> left{};
    for (int i = 0; i < 52; ++i)
        if (s.OnPile(i)) {
            const int suit = CardSuit(s.PositionCard[i]);
            ++onPile[suit][i % 4];
            ++left[suit];
        }
    for (int n = s.NextDeal; n <= 52; ++n) {
        const int suit = CardSuit(position.deal.DealtDeck[static_cast<std::size_t>(n)]);
        ++onPile[suit][(n - 1) % 4];
        ++left[suit];
    }
    for (int suit = 0; suit < 4; ++suit)
        for (const int most : onPile[suit])
            if (2 * most > left[suit] + 1) return true;
    return false;
}

void frmSuits::Show(const DealGlobals& deal, const SuitsState& s) {
    ShowPiles(deal, s, StockShown(s), 52 - s.NextDeal + 1);
}

std::vector<std::string> frmSuits::GamePanelTexts(int n) const {
    if (n == 2) return ScoreTexts(0, 48);
    return LabelledRange(kCardsLeft, 0, 52);
}

}  // namespace corvalen
