#include "games/pairs/frmSuits.h"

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

// The stock at the back, then the places in index order. Cards overlap only
// within their pile, and a card is always laid after every card still lying
// above it, so this is the order bringing each new card to the front gives.
const std::vector<int> kZOrder = IndexOrder(frmSuits::P1, {frmSuits::pDeck});

}  // namespace

frmSuits::frmSuits(DealContext& context) : GameWith(context, kFrame, kRules) {
    table_.AddArray("P1", P1, [](int i) { return std::pair{4132 + 1200 * (i % 4), 960 + 360 * (i / 4)}; });
    table_.Add("pDeck", pDeck, 2572, 960);
    table_.SetZOrder(kZOrder);
}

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
        const int i = 4 * s.PileHeight[pile] + pile;
        s.PositionCard[i] = p.deal.DealtDeck[static_cast<std::size_t>(s.NextDeal)];
        ++s.NextDeal;
        ++s.PileHeight[pile];
    }
    ++s.RowsDealt;
}

bool frmSuits::IsTop(const SuitsState& s, int i) {
    return i >= 0 && i < 52 && i / 4 + 1 == s.PileHeight[i % 4];
}

bool frmSuits::Playable(const DealGlobals& deal, const SuitsState& s, int i) {
    if (!IsTop(s, i)) return false;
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
    if (!IsTop(s, i)) return Outcome::None;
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
    for (int pile = 0; pile < 4; ++pile) {
        const int i = 4 * (s.PileHeight[pile] - 1) + pile;
        if (s.PileHeight[pile] > 0 && Playable(deal, s, i)) out.Add(ClickOn(P1(i)));
    }
    if (StockShown(s)) out.Add(ClickOn(pDeck));
}

void frmSuits::Census(const DealGlobals& deal, const SuitsState& s, CardCensus& out) {
    for (int i = 0; i < 52; ++i)
        if (i / 4 < s.PileHeight[i % 4]) out.Add(s.PositionCard[i], "P1", i);
    for (int n = s.NextDeal; n <= 52; ++n) out.Add(deal.DealtDeck[static_cast<std::size_t>(n)], "DealtDeck", n);
}

void frmSuits::Forget(Snapshot<SuitsState>& position) {
    // A place's card is read again only once a new card is laid there; the
    // pick's index and suit only while a card is picked.
    SuitsState& s = position.s;
    for (int i = 0; i < 52; ++i)
        if (i / 4 >= s.PileHeight[i % 4]) s.PositionCard[i] = 0;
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
        if (i / 4 < s.PileHeight[i % 4]) {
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
    for (int i = 0; i < 52; ++i) ShowPlace(P1(i), i / 4 < s.PileHeight[i % 4], FaceAt(deal, i, s.PositionCard[i]));
    ShowDeck(pDeck, StockShown(s));
    SetPanel(2, ScoreText(deal.Score));
    SetPanel(3, Labelled(kCardsLeft, 52 - s.NextDeal + 1));
}

std::vector<std::string> frmSuits::GamePanelTexts(int n) const {
    if (n == 2) return ScoreTexts(0, 48);
    return LabelledRange(kCardsLeft, 0, 52);
}

}  // namespace corvalen
