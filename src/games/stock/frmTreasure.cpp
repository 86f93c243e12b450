#include "stock/frmTreasure.h"

namespace corvalen {

namespace {

constexpr GameRules<TreasureState> kRules{
    .Packs = Packs::One,
    .Deal = &frmTreasure::Deal,
    .Act = &frmTreasure::Act,
    .Actions = &frmTreasure::Actions,
    .Census = &frmTreasure::Census,
    .Forget = &frmTreasure::Forget,
};

const WindowFrame kFrame{.Panels = 3};

constexpr int Place(int row, int rank) { return row * 13 + rank - 1; }

}  // namespace

frmTreasure::frmTreasure(DealContext& context) : StockWindow(context, kFrame, kRules, {1672, 840}, {1672, 2400}) {
    table_.AddArray("ReserveDeck", ReserveDeck, [](int i) { return std::pair{3112, 840 + 1560 * i}; });
    // Added in index order, each place lies in front of the one before it.
    table_.AddArray("FoundationDeck", FoundationDeck,
                    [](int k) { return std::pair{4312 + 360 * (k % 13), 840 + 1560 * (k / 13)}; });
}

void frmTreasure::Deal(Pos& p) {
    TreasureState& s = p.s;
    s.PlaceFilled.fill(false);
    const CardNumber starter = DealtCard(p.deal, 52);
    s.SuitOfRow = {static_cast<std::int16_t>(CardSuit(starter)), -1, -1, -1};
    s.PlaceFilled[static_cast<std::size_t>(Place(0, CardRank(starter)))] = true;
    for (std::size_t i = 0; i < 4; ++i) {
        for (std::size_t d = 0; d < 4; ++d) s.ReserveCard[i][d] = DealtCard(p.deal, static_cast<int>(51 - 4 * i - d));
        s.ReserveTop[i] = 3;
    }
    s.CardsLeft = 35;
    s.WasteTop = 3;
    s.DeckShown = true;
    s.DeckPicShown = false;
    s.StockEmpty = false;
    p.deal.Score = 1;
}

int frmTreasure::PlaceFor(const TreasureState& s, int card) {
    const int rank = CardRank(card);
    const int suit = CardSuit(card);
    if (suit == s.SuitOfRow[0]) return Place(0, rank);
    for (int row = 1; row <= 3; ++row) {
        const int rowSuit = s.SuitOfRow[static_cast<std::size_t>(row)];
        if (rowSuit != -1 && rowSuit != suit) continue;  // a row of another suit is passed over
        if (s.PlaceFilled[static_cast<std::size_t>(Place(row - 1, rank))]) return Place(row, rank);
    }
    return -1;
}

CardNumber frmTreasure::ReserveTopCard(const TreasureState& s, int i) {
    const int top = s.ReserveTop[static_cast<std::size_t>(i)];
    return top < 0 ? CardNumber{0} : s.ReserveCard[static_cast<std::size_t>(i)][static_cast<std::size_t>(top)];
}

void frmTreasure::PutInGrid(TreasureState& s, int place, int card) {
    s.PlaceFilled[static_cast<std::size_t>(place)] = true;
    std::int16_t& rowSuit = s.SuitOfRow[static_cast<std::size_t>(place / 13)];
    if (rowSuit == -1) rowSuit = static_cast<std::int16_t>(CardSuit(card));
}

void frmTreasure::GiveUpWasteCard(Pos& p) {
    TreasureState& s = p.s;
    TakeOutWasteCard(p.deal, s.WasteTop, s.CardsLeft);
    if (s.CardsLeft == 0) {  // nothing left to turn: the stock's place shows the empty pile
        s.DeckShown = false;
        s.DeckPicShown = true;
    }
}

void frmTreasure::CheckTotal(Pos& p) { CountCard(p, 52); }

void frmTreasure::ClickStock(Pos& p) {
    TreasureState& s = p.s;
    if (s.CardsLeft == 0) return;
    s.WasteTop = static_cast<std::int16_t>(s.WasteTop + 3);
    if (s.WasteTop >= s.CardsLeft) {
        if (!s.StockEmpty) {  // the last cards are turned
            s.DeckPicShown = true;
            s.StockEmpty = true;
            s.WasteTop = s.CardsLeft;
        } else {  // the empty stock: the waste turns back over and the first three are turned again
            s.DeckPicShown = false;
            s.WasteTop = std::min<std::int16_t>(3, s.CardsLeft);
            s.StockEmpty = false;
        }
    }
}

Outcome frmTreasure::Act(Pos& p, Action a) {
    if (a.kind != Action::Kind::Click) return Outcome::None;
    TreasureState& s = p.s;
    if (a.target == WasteDeck || ReserveDeck.Contains(a.target)) {
        const bool fromWaste = a.target == WasteDeck;
        const int i = fromWaste ? -1 : ReserveDeck.IndexOf(a.target);
        const int card = fromWaste ? (s.WasteTop >= 1 ? DealtCard(p.deal, s.WasteTop) : 0) : ReserveTopCard(s, i);
        if (card == 0) return Outcome::None;
        const int place = PlaceFor(s, card);
        if (place < 0) return Outcome::None;
        PutInGrid(s, place, card);
        if (fromWaste)
            GiveUpWasteCard(p);
        else
            --s.ReserveTop[static_cast<std::size_t>(i)];
        CheckTotal(p);
        return Outcome::Move;
    }
    if (a.target != StockControl(s) || s.CardsLeft == 0) return Outcome::None;
    if (a.target == DeckPic) s.DeckPicShown = false;  // then as a click on Deck
    ClickStock(p);
    return Outcome::Move;
}

void frmTreasure::Actions(const DealGlobals& deal, const TreasureState& s, ActionList& out) {
    if (s.WasteTop >= 1 && PlaceFor(s, DealtCard(deal, s.WasteTop)) >= 0) out.Add(ClickOn(WasteDeck));
    for (int i = 0; i < 4; ++i) {
        const int card = ReserveTopCard(s, i);
        if (card != 0 && PlaceFor(s, card) >= 0) out.Add(ClickOn(ReserveDeck(i)));
    }
    const int stock = StockControl(s);
    if (stock >= 0 && s.CardsLeft > 0) out.Add(ClickOn(stock));
}

void frmTreasure::Census(const DealGlobals& deal, const TreasureState& s, CardCensus& out) {
    CensusSequence(deal, s.CardsLeft, out);
    for (std::size_t i = 0; i < 4; ++i)
        for (int d = 0; d <= s.ReserveTop[i]; ++d)
            out.Add(s.ReserveCard[i][static_cast<std::size_t>(d)], "ReserveDeck", static_cast<int>(i));
}

void frmTreasure::Forget(Snapshot<TreasureState>& position) {
    // Play reads the sequence and the state: what lies past the sequence in
    // DealtDeck (the reserves and the starter as dealt, cards taken out) never again.
    ForgetSequence(position.deal, position.s.CardsLeft, false);
}

void frmTreasure::CheckTotal() { RunStep(&CheckTotal); }

void frmTreasure::Show(const DealGlobals& deal, const TreasureState& s) {
    ShowStockAndWaste(deal, s);
    for (int i = 0; i < 4; ++i) {
        const int card = ReserveTopCard(s, i);
        ShowPlace(ReserveDeck(i), card != 0, iCard(card));
    }
    for (int k = 0; k < 52; ++k) {
        const bool filled = s.PlaceFilled[static_cast<std::size_t>(k)];
        // An empty place keeps no picture of an earlier deal.
        const Picture face =
            filled ? iCard(CardOf(k % 13 + 1, s.SuitOfRow[static_cast<std::size_t>(k / 13)])) : NoPicture();
        table_.SetPicture(FoundationDeck(k), face);
        ShowPlace(FoundationDeck(k), filled, face);
    }
    SetPanel(2, ScoreText(deal.Score));
    SetPanel(3, Labelled(kCardsLeft, s.CardsLeft));
}

std::vector<std::string> frmTreasure::GamePanelTexts(int n) const {
    if (n == 2) return ScoreTexts(0, 52);
    return LabelledRange(kCardsLeft, 0, 52);
}

}  // namespace corvalen
