#include "stock/frmQuadrille.h"

namespace corvalen {

namespace {

constexpr GameRules<QuadrilleState> kRules{
    .Packs = Packs::One,
    .Deal = &frmQuadrille::Deal,
    .Act = &frmQuadrille::Act,
    .Actions = &frmQuadrille::Actions,
    .Census = &frmQuadrille::Census,
    .Forget = &frmQuadrille::Forget,
    .Forced = &frmQuadrille::Forced,
    .Key = &frmQuadrille::Key,
};

// Its ReserveDeck places are the foundations.
const WindowFrame kFrame{.Panels = 4, .Roles = {{frmQuadrille::ReserveDeck, PlaceRole::Foundation}}};

// Entries f and f + 4 belong to the same suit and stand one above the other.
constexpr std::array<std::pair<int, int>, 8> kFoundationPlaces{{
    {4192, 2280}, {5392, 1320}, {6592, 1320}, {7792, 2280},  // down from the fives
    {4192, 3960}, {5392, 4920}, {6592, 4920}, {7792, 3960},  // up from the sixes
}};

// Needs WasteTop to be at least 1, so callers check for an emptied waste first.
void TakeWasteFace(QuadrilleState& s, const DealGlobals& d) {
    const int card = DealtCard(d, s.WasteTop);
    s.WasteRank = static_cast<std::int16_t>(CardRank(card));
    s.WasteSuit = static_cast<std::int16_t>(CardSuit(card));
}

}  // namespace

frmQuadrille::frmQuadrille(DealContext& context)
    : StockWindow(context, kFrame, kRules, {2512, 2280}, {2512, 3960}) {
    table_.AddArray("ReserveDeck", ReserveDeck, [](int f) { return kFoundationPlaces[static_cast<std::size_t>(f)]; });
    table_.Add("QueensDeck", QueensDeck, 5992, 3120);
}

// There is no starter: all 52 cards are in the sequence, the score begins at 0, and CardsLeft
// reaches 0 only with the win.
void frmQuadrille::Deal(Pos& p) {
    QuadrilleState& s = p.s;
    s.Framed.fill(true);
    s.FoundationTop.fill(0);
    s.QueensCard = 0;
    DealSequence(s, 52);
    TakeWasteFace(s, p.deal);
    s.WasteGone = false;
    p.deal.Score = 0;
}

// The suit picks the pair of foundations and the rank decides between them. With suit 2, a 3 goes
// to foundation 2 if a 4 is on top there, and a 9 goes to foundation 6 if an 8 is on top there.
int frmQuadrille::TargetOf(const QuadrilleState& s) {
    if (s.WasteTop < 1 || s.WasteGone) return -1;
    const int r = s.WasteRank;
    const int down = s.WasteSuit, up = s.WasteSuit + 4;
    const auto top = [&](int f) { return s.FoundationTop[static_cast<std::size_t>(f)]; };
    const auto framed = [&](int f) { return s.Framed[static_cast<std::size_t>(f)]; };
    if (r == 5) return framed(down) ? down : -1;
    // An empty foundation has 0 as its top, which matches none of these comparisons, so a down
    // pile opens only with its five and an up pile only with its six.
    if (r >= 1 && r <= 4) return top(down) == r + 1 ? down : -1;
    if (r == 13) return top(down) == 1 ? down : -1;  // the king counts as 0: it goes on the ace
    if (r == 6) return framed(up) ? up : -1;
    if (r >= 7 && r <= 11) return top(up) == r - 1 ? up : -1;
    return kQueens;  // a queen goes to the centre whatever the foundations hold
}

void frmQuadrille::ClickStock(Pos& p) {
    QuadrilleState& s = p.s;
    if (StockUsedUp(s)) {
        TakeStockAway(s);
        return;
    }
    if (s.CardsLeft == 0) {  // after the win
        TakeStockAway(s);
        s.WasteGone = true;
        return;
    }
    TurnOneCard(s, true);
    TakeWasteFace(s, p.deal);
}

void frmQuadrille::RemoveWasteCard(Pos& p) {
    QuadrilleState& s = p.s;
    TakeOutWasteCard(p.deal, s.WasteTop, s.CardsLeft);
    if (s.WasteTop > 0) TakeWasteFace(s, p.deal);
}

// Eight foundations of six cards and the four queens make 52.
void frmQuadrille::CheckTotal(Pos& p) { CountCard(p, 52); }

Outcome frmQuadrille::Act(Pos& p, Action a) {
    if (a.kind != Action::Kind::Click) return Outcome::None;
    QuadrilleState& s = p.s;
    if (a.target == WasteDeck) {
        const int target = TargetOf(s);
        if (target < 0) return Outcome::None;
        // The pile takes the waste's card; its frame goes off.
        if (target == kQueens)
            s.QueensCard = DealtCard(p.deal, s.WasteTop);
        else
            s.FoundationTop[static_cast<std::size_t>(target)] = s.WasteRank;
        s.Framed[static_cast<std::size_t>(target)] = false;
        RemoveWasteCard(p);
        CheckTotal(p);
        return Outcome::Move;
    }
    if (a.target != StockControl(s)) return Outcome::None;
    return ClickOnStock(p, &ClickStock);
}

void frmQuadrille::Actions(const DealGlobals& deal, const QuadrilleState& s, ActionList& out) {
    if (TargetOf(s) >= 0) out.Add(ClickOn(WasteDeck));
    AddStockClick(deal, s, out, &ClickStock);
}

void frmQuadrille::Census(const DealGlobals& deal, const QuadrilleState& s, CardCensus& out) {
    // Covers stock and waste; cards already played are not listed.
    CensusSequence(deal, s.CardsLeft, out);
}

void frmQuadrille::Forget(Snapshot<QuadrilleState>& position) {
    // Play never reads which queen the centre shows, a face kept from an
    // emptied waste, or what lies past the sequence.
    QuadrilleState& s = position.s;
    s.QueensCard = 0;
    if (s.WasteTop == 0) s.WasteRank = s.WasteSuit = 0;
    // Suits are kept, since TargetOf chooses the foundation by suit.
    ForgetSequence(position.deal, s.CardsLeft, false);
}

bool frmQuadrille::Forced(const Snapshot<QuadrilleState>& position, ActionList& out) {
    // Every card has one place, open from the moment the card fits until it
    // takes it, and the queens' pile takes any queen. So a card that fits is
    // best played at once: a line that leaves it on the waste plays the same
    // from the position without it, turning the same cards with passes to spare.
    if (TargetOf(position.s) < 0) return false;
    out.Add(ClickOn(WasteDeck));
    return true;
}

Key128 frmQuadrille::Key(const Snapshot<QuadrilleState>& position) {
    // The cards left, the waste's place in them, the passes and the stock's
    // controls: the foundations hold exactly the cards gone (play only takes
    // cards out, keeping the order of the rest).
    const QuadrilleState& s = position.s;
    return {SequenceCards(position.deal, s.CardsLeft),
            static_cast<std::uint64_t>(s.WasteTop) | static_cast<std::uint64_t>(s.PassCount) << 6 |
                static_cast<std::uint64_t>(s.DeckShown) << 8 | static_cast<std::uint64_t>(s.DeckPicShown) << 9 |
                static_cast<std::uint64_t>(s.WasteGone) << 10};
}

void frmQuadrille::RemoveWasteCard() { RunWasteStep(&RemoveWasteCard); }

void frmQuadrille::CheckTotal() { RunStep(&CheckTotal); }

void frmQuadrille::Show(const DealGlobals& deal, const QuadrilleState& s) {
    ShowStockAndWaste(deal, s, !s.WasteGone);
    for (int f = 0; f <= kQueens; ++f) {
        const int id = f == kQueens ? QueensDeck : ReserveDeck(f);
        const bool framed = s.Framed[static_cast<std::size_t>(f)];
        Picture face = NoPicture();  // an empty pile: its frame alone
        if (!framed)
            face = f == kQueens ? iCard(s.QueensCard)
                                : iCard(CardOf(s.FoundationTop[static_cast<std::size_t>(f)], f % 4));
        table_.SetPicture(id, face);
        table_.SetBorder(id, framed);
        table_.SetVisible(id, true);
    }
    SetPanel(2, ScoreText(deal.Score));
    SetPanel(3, RedealsText(s.PassCount));
    SetPanel(4, Labelled(kCardsLeft, s.CardsLeft));
}

std::vector<std::string> frmQuadrille::GamePanelTexts(int n) const {
    if (n == 2) return ScoreTexts(0, 52);
    if (n == 3) return RedealsTexts();
    return LabelledRange(kCardsLeft, 0, 52);
}

}  // namespace corvalen
