#include "foundation/frmTwenty.h"

#include <algorithm>

#include "foundation/AcesOut.h"

namespace corvalen {

namespace {

// Cards from the deepest piles first, the stock last.
int Promise(const Snapshot<TwentyState>& position) {
    int squares = 0;
    for (const std::int8_t h : position.s.PileHeight) squares += h * h;
    return position.deal.Score * 1024 - squares;
}

constexpr GameRules<TwentyState> kRules{
    .Packs = Packs::Two,
    .Deal = &frmTwenty::Deal,
    .Act = &frmTwenty::Act,
    .Actions = &frmTwenty::Actions,
    .Census = &frmTwenty::Census,
    .Forget = &frmTwenty::Forget,
    .Promise = &Promise,
};

const WindowFrame kFrame{.Panels = 3};

int PileLeft(int k) {
    if (k == 17) return 5760;
    if (k == 19) return 8160;
    return 2152 + 1200 * (k % 7);
}

}  // namespace

frmTwenty::frmTwenty(DealContext& context) : GameWith(context, kFrame, kRules) {
    table_.AddArray("ImgFound", ImgFound, [](int i) { return std::pair{952 + 1200 * i, 720}; });
    table_.AddArray("ImgLayout", ImgLayout, [](int k) { return std::pair{PileLeft(k), 2400 + 1680 * (k / 7)}; });
    table_.Add("ImgDeck", ImgDeck, 952, 2400);
}

void frmTwenty::Deal(Pos& p) {
    TwentyState& s = p.s;
    for (int i = 0; i < 8; ++i) {
        s.FoundationTop[i] = 1;
        s.FoundationCard[i] = static_cast<CardNumber>(13 * FoundationSuit[i] + 1);
    }
    // DealtDeck(1..104) is the shuffled order here: a new shuffle wrote it, or Redeal restored it.
    TakeAcesOut(p.deal.DealtDeck, p.deal.DealtDeck, 104);
    s.DealsDone = 0;
    s.NextDeal = 1;
    p.deal.Score = 8;
    DealOnce(s);  // the first deal at once, as the stock makes it
}

void frmTwenty::DealOnce(TwentyState& s) {
    const int piles = s.DealsDone == kDeals - 1 ? 12 : 21;
    for (int k = 0; k < piles; ++k) {
        ++s.PileHeight[k];
        s.PileCard[k][s.PileHeight[k] - 1] = s.NextDeal;
        ++s.NextDeal;
    }
    ++s.DealsDone;
}

int frmTwenty::FoundationFor(const DealGlobals& deal, const TwentyState& s, int k) {
    const int n = TopCard(deal, s, k);
    if (n == 0) return -1;
    const int r = CardRank(n);
    for (int i = 0; i < 8; ++i)
        if (FoundationSuit[i] == SuitOf(n) && s.FoundationTop[i] == r - 1 && s.FoundationTop[i] < 13) return i;
    return -1;
}

Outcome frmTwenty::Act(Pos& p, Action a) {
    if (a.kind != Action::Kind::Click) return Outcome::None;
    TwentyState& s = p.s;
    if (a.target == ImgDeck) {
        // Five deals in all: a sixth would read past the 96 cards of the stock.
        if (s.DealsDone >= kDeals) return Outcome::None;
        DealOnce(s);
        return Outcome::Move;
    }
    if (!ImgLayout.Contains(a.target)) return Outcome::None;
    const int k = ImgLayout.IndexOf(a.target);
    const int i = FoundationFor(p.deal, s, k);
    if (i < 0) return Outcome::None;
    const int n = TopCard(p.deal, s, k);
    s.FoundationCard[i] = static_cast<CardNumber>(n);
    s.PileCard[k][s.PileHeight[k] - 1] = 0;
    --s.PileHeight[k];
    s.FoundationTop[i] = static_cast<std::int8_t>(CardRank(n));
    // CheckTotal: the card counted, the panels rewritten, the win tested.
    ++p.deal.Score;
    if (p.deal.Score == 104) p.AnnounceWin();
    return Outcome::Move;
}

void frmTwenty::Actions(const DealGlobals& deal, const TwentyState& s, ActionList& out) {
    for (int k = 0; k < 21; ++k)
        if (FoundationFor(deal, s, k) >= 0) out.Add(ClickOn(ImgLayout(k)));
    if (StockShown(s)) out.Add(ClickOn(ImgDeck));
}

void frmTwenty::Census(const DealGlobals& deal, const TwentyState& s, CardCensus& out) {
    for (int k = 0; k < 21; ++k)
        for (int d = 0; d < s.PileHeight[k]; ++d)
            out.Add(deal.DealtDeck[static_cast<std::size_t>(s.PileCard[k][d])], "ImgLayout", k);
    for (int n = s.NextDeal; n <= kStock; ++n) out.Add(deal.DealtDeck[static_cast<std::size_t>(n)], "DealtDeck", n);
}

void frmTwenty::Forget(Snapshot<TwentyState>& position) {
    TwentyState& s = position.s;
    // Play goes on from suits and ranks alone: twins of the two packs play
    // alike, and so do the two foundations of a suit with their ranks the
    // other way round. (DealtDeck never changes in play.)
    s.FoundationCard.fill(0);
    for (int i = 0; i < 4; ++i)
        if (s.FoundationTop[i] < s.FoundationTop[i + 4]) std::swap(s.FoundationTop[i], s.FoundationTop[i + 4]);
    for (int k = 0; k < 21; ++k)
        for (int d = 0; d < s.PileHeight[k]; ++d) {
            const int n = position.deal.DealtDeck[static_cast<std::size_t>(s.PileCard[k][d])];
            s.PileCard[k][d] = static_cast<std::int8_t>(n > 52 ? n - 52 : n);
        }
}

void frmTwenty::Show(const DealGlobals& deal, const TwentyState& s) {
    for (int i = 0; i < 8; ++i) ShowPlace(ImgFound(i), true, iCard(s.FoundationCard[i]));
    for (int k = 0; k < 21; ++k) {
        const int n = TopCard(deal, s, k);
        ShowPlace(ImgLayout(k), n != 0, iCard(n));
    }
    ShowDeck(ImgDeck, StockShown(s));
    SetPanel(2, ScoreText(deal.Score));
    SetPanel(3, Labelled(kCardsLeftNoBlank, StockLeft(s)));
}

std::vector<std::string> frmTwenty::GamePanelTexts(int n) const {
    if (n == 2) return ScoreTexts(0, 104);
    return LabelledRange(kCardsLeftNoBlank, 0, 96);
}

}  // namespace corvalen
