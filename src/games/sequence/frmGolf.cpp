#include "sequence/frmGolf.h"

namespace corvalen {

namespace {

const WindowFrame kFrame{.Panels = 3};

// The stock and the waste at the back, then the rows, each in front of the one above.
const std::vector<int> kZOrder = IndexOrder(frmGolf::P1, {frmGolf::pDeck, frmGolf::pWaste});

int StockLeft(const GolfState& s) { return 52 - s.NextDeal + 1; }

}  // namespace

frmGolf::frmGolf(DealContext& context) : frmGolf(context, GolfRules<kGolf>) {}

frmGolf::frmGolf(DealContext& context, const Rules& rules) : GameWith(context, kFrame, rules) {
    table_.AddArray("P1", P1, [](int i) { return std::pair{1552 + 1200 * (i % 7), 960 + 480 * (i / 7)}; });
    table_.Add("pDeck", pDeck, 3952, 4560);
    table_.Add("pWaste", pWaste, 6352, 4560);
    table_.SetZOrder(kZOrder);
}

void frmGolf::Deal(Pos& p) {
    GolfState& s = p.s;
    s.ColumnHeight.fill(5);
    s.DeckShown = true;
    s.NextDeal = 1;
    for (int i = 0; i < 35; ++i) {
        s.PositionRank[i] = static_cast<std::int16_t>(CardRank(p.deal.DealtDeck[s.NextDeal]));
        ++s.NextDeal;
    }
    s.DrawCount = 0;
    s.WasteCard = p.deal.DealtDeck[36];
    s.WasteRank = static_cast<std::int16_t>(CardRank(s.WasteCard));
    s.NextDeal = 37;
    p.deal.Score = 1;
    s.DeckPanel = static_cast<std::int16_t>(StockLeft(s));
}

bool frmGolf::CanPlay(const GolfState& s, int i, const GolfGame& g) {
    if (i < 0 || i >= 35 || s.ColumnHeight[i % 7] != i / 7 + 1) return false;  // not the lowest of its column
    return g.Fits(s.PositionRank[i], s.WasteRank);
}

Outcome frmGolf::Act(Pos& p, Action a, const GolfGame& g) {
    if (a.kind != Action::Kind::Click) return Outcome::None;
    GolfState& s = p.s;
    if (P1.Contains(a.target)) {
        const int i = P1.IndexOf(a.target);
        if (!CanPlay(s, i, g)) return Outcome::None;
        s.WasteCard = p.deal.DealtDeck[i + 1];
        --s.ColumnHeight[i % 7];
        s.WasteRank = s.PositionRank[i];
        ++p.deal.Score;
        s.DeckPanel = static_cast<std::int16_t>(StockLeft(s));
        if (p.deal.Score == 52) p.AnnounceWin();
        return Outcome::Move;
    }
    if (a.target != pDeck || !s.DeckShown) return Outcome::None;
    s.WasteCard = p.deal.DealtDeck[s.NextDeal];
    s.WasteRank = static_cast<std::int16_t>(CardRank(s.WasteCard));
    ++s.NextDeal;
    ++s.DrawCount;
    ++p.deal.Score;
    if (!g.DeckPanelAfterWin) s.DeckPanel = static_cast<std::int16_t>(StockLeft(s));
    if (p.deal.Score == 52) p.AnnounceWin();
    if (s.DrawCount == 16) s.DeckShown = false;
    if (g.DeckPanelAfterWin) s.DeckPanel = static_cast<std::int16_t>(StockLeft(s));
    return Outcome::Move;
}

void frmGolf::Actions(const DealGlobals&, const GolfState& s, ActionList& out, const GolfGame& g) {
    for (int c = 0; c < 7; ++c) {
        const int i = (s.ColumnHeight[c] - 1) * 7 + c;
        if (s.ColumnHeight[c] > 0 && CanPlay(s, i, g)) out.Add(ClickOn(P1(i)));
    }
    if (s.DeckShown) out.Add(ClickOn(pDeck));
}

void frmGolf::Census(const DealGlobals& deal, const GolfState& s, CardCensus& out) {
    for (int i = 0; i < 35; ++i)
        if (i / 7 < s.ColumnHeight[i % 7]) out.Add(deal.DealtDeck[i + 1], "P1", i);
    for (int n = s.NextDeal; n <= 52; ++n) out.Add(deal.DealtDeck[n], "DealtDeck", n);
    out.Add(s.WasteCard, "pWaste", 0);
}

void frmGolf::Forget(Snapshot<GolfState>& position) {
    // Play goes on from the waste's rank; which card of it shows does not matter.
    position.s.WasteCard = 0;
}

int frmGolf::Promise(const Snapshot<GolfState>& position) {
    // Cards from the tallest columns first, the stock last.
    int squares = 0;
    for (const std::int16_t h : position.s.ColumnHeight) squares += h * h;
    return -squares;
}

void frmGolf::Show(const DealGlobals& deal, const GolfState& s) {
    for (int i = 0; i < 35; ++i) ShowPlace(P1(i), i / 7 < s.ColumnHeight[i % 7], iCard(deal.DealtDeck[i + 1]));
    ShowDeck(pDeck, s.DeckShown);
    ShowPlace(pWaste, true, iCard(s.WasteCard));
    table_.SetZOrder(kZOrder);
    SetPanel(2, ScoreText(deal.Score));
    SetPanel(3, Labelled(kCardsLeft, s.DeckPanel));
}

std::vector<std::string> frmGolf::GamePanelTexts(int n) const {
    if (n == 2) return ScoreTexts(0, 52);
    return LabelledRange(kCardsLeft, 0, 16);
}

}  // namespace corvalen
