#include "games/foundation/frmAuld2.h"

#include <algorithm>

#include "games/foundation/AcesOut.h"
#include "shell/Start.h"

namespace corvalen {

namespace {

// Cards from the tallest columns first, the stock last.
int Promise(const Snapshot<Auld2State>& position) {
    int squares = 0;
    for (const std::int8_t h : position.s.ColumnHeight) squares += h * h;
    return position.deal.Score * 1024 - squares;
}

const GameRules<Auld2State> kRules{Packs::Two,        &frmAuld2::Deal,   &frmAuld2::Act, &frmAuld2::Actions,
                                   &frmAuld2::Census, &frmAuld2::Forget, &Promise};

// The foundations and the stock at the back; in each column a lower card lies over the one above it.
const std::vector<int> kZOrder = [] {
    std::vector<int> order;
    for (int i = 0; i < frmAuld2::pF1.Count(); ++i) order.push_back(frmAuld2::pF1(i));
    order.push_back(frmAuld2::pDeck);
    for (int k = 0; k < frmAuld2::P1.Count(); ++k) order.push_back(frmAuld2::P1(k));
    return order;
}();

}  // namespace

frmAuld2::frmAuld2(Start& s) : GameWith(s, 3, kRules) {
    table_.AddArray("pF1", pF1, [](int i) { return std::pair{1552 + 1200 * i, 600}; });
    table_.AddArray("P1", P1, [](int k) { return std::pair{1552 + 1200 * (k % 8), 2280 + 240 * (k / 8)}; });
    table_.Add("pDeck", pDeck, 352, 2280);
    table_.SetZOrder(kZOrder);
}

void frmAuld2::Redeal() {
    RestoreShuffled(start.ShuffleDeck, start.deal.DealtDeck, 104);
    Game::Redeal();
}

void frmAuld2::Deal(Pos& p) {
    // DealtDeck(1..104) is the shuffled order here: a new shuffle wrote it, or Redeal restored it.
    TakeAcesOut(p.deal.DealtDeck, p.deal.DealtDeck, 104);
    Auld2State& s = p.s;
    for (int i = 0; i < 8; ++i) {
        s.FoundationTop[i] = 1;
        s.FoundationCard[i] = static_cast<CardNumber>(13 * (i % 4) + 1);
    }
    s.RowsDealt = 0;
    s.NextDeal = 1;
    p.deal.Score = 8;
    // No row yet: the player's first click on the stock deals it.
}

int frmAuld2::FoundationFor(const DealGlobals& deal, const Auld2State& s, int k) {
    if (!IsColumnEnd(s, k)) return -1;
    const int r = CardRank(deal.DealtDeck[static_cast<std::size_t>(s.SlotCard[k])]);
    for (int i = 0; i < 8; ++i)
        if (s.FoundationTop[i] == r - 1) return i;
    return -1;
}

Outcome frmAuld2::Act(Pos& p, Action a) {
    if (a.kind != Action::Kind::Click) return Outcome::None;
    Auld2State& s = p.s;
    if (a.target == pDeck) {
        if (s.RowsDealt > kRows - 1) return Outcome::None;
        for (int c = 0; c < kColumns; ++c) {
            const int k = kColumns * s.ColumnHeight[c] + c;  // the first free slot of the column
            s.SlotCard[k] = s.NextDeal;
            ++s.NextDeal;
            ++s.ColumnHeight[c];
        }
        ++s.RowsDealt;
        return Outcome::Move;
    }
    if (!P1.Contains(a.target)) return Outcome::None;
    const int k = P1.IndexOf(a.target);
    const int i = FoundationFor(p.deal, s, k);
    if (i < 0) return Outcome::None;
    const CardNumber card = p.deal.DealtDeck[static_cast<std::size_t>(s.SlotCard[k])];
    s.FoundationCard[i] = card;
    --s.ColumnHeight[k % kColumns];
    s.FoundationTop[i] = static_cast<std::int8_t>(CardRank(card));
    ++p.deal.Score;
    if (p.deal.Score == 104) p.AnnounceWin();
    return Outcome::Move;
}

void frmAuld2::Actions(const DealGlobals& deal, const Auld2State& s, ActionList& out) {
    for (int c = 0; c < kColumns; ++c) {
        const int k = kColumns * (s.ColumnHeight[c] - 1) + c;
        if (s.ColumnHeight[c] > 0 && FoundationFor(deal, s, k) >= 0) out.Add(ClickOn(P1(k)));
    }
    if (StockShown(s)) out.Add(ClickOn(pDeck));
}

void frmAuld2::Census(const DealGlobals& deal, const Auld2State& s, CardCensus& out) {
    for (int k = 0; k < kColumns * kRows; ++k)
        if (k / kColumns < s.ColumnHeight[k % kColumns])
            out.Add(deal.DealtDeck[static_cast<std::size_t>(s.SlotCard[k])], "P1", k);
    for (int n = s.NextDeal; n <= kStock; ++n) out.Add(deal.DealtDeck[static_cast<std::size_t>(n)], "DealtDeck", n);
}

void frmAuld2::Forget(Snapshot<Auld2State>& position) {
    Auld2State& s = position.s;
    // Play goes on from ranks alone: the rank of each column's cards, and the
    // ranks on the foundations in any order. (DealtDeck never changes in play.)
    s.FoundationCard.fill(0);
    std::sort(s.FoundationTop.begin(), s.FoundationTop.end());
    for (int k = 0; k < kColumns * kRows; ++k)
        s.SlotCard[k] =
            k / kColumns < s.ColumnHeight[k % kColumns]
                ? static_cast<std::int8_t>(CardRank(position.deal.DealtDeck[static_cast<std::size_t>(s.SlotCard[k])]))
                : 0;
}

void frmAuld2::Show(const DealGlobals& deal, const Auld2State& s) {
    for (int i = 0; i < 8; ++i) ShowPlace(pF1(i), true, iCard(s.FoundationCard[i]));
    for (int k = 0; k < kColumns * kRows; ++k)
        ShowPlace(P1(k), k / kColumns < s.ColumnHeight[k % kColumns],
                  iCard(deal.DealtDeck[static_cast<std::size_t>(s.SlotCard[k])]));
    table_.SetPicture(pDeck, iDeck(start.DeckBackIndex));  // shown or not
    ShowPlace(pDeck, StockShown(s), iDeck(start.DeckBackIndex));
    SetPanel(2, ScoreText(deal.Score));
    SetPanel(3, Labelled("Cards Left in Deck: ", StockLeft(s)));
}

}  // namespace corvalen
