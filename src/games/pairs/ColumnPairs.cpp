#include "games/pairs/ColumnPairs.h"

namespace corvalen {

namespace {

// Each card dealt is brought to the front: P1 in index order, back to front.
const std::vector<int> kZOrder = [] {
    std::vector<int> order;
    for (int i = 0; i < ColumnPairs::P1.Count(); ++i) order.push_back(ColumnPairs::P1(i));
    return order;
}();

}  // namespace

ColumnPairs::ColumnPairs(Start& s, const Rules& rules, const ColumnPairsGame& game) : GameWith(s, 2, rules) {
    std::array<std::pair<int, int>, 52> places{};
    for (const PairColumn& c : game.columns)
        for (int k = 0; k < c.count; ++k)
            places[static_cast<std::size_t>(c.first + k)] = {c.left, c.top + kCardStep * k};
    table_.AddArray("P1", P1, [&](int i) { return places[static_cast<std::size_t>(i)]; });
    table_.SetZOrder(kZOrder);
}

void ColumnPairs::Deal(Pos& p, const ColumnPairsGame& g) {
    ColumnPairsState& s = p.s;
    p.deal.StockCount = 52;
    for (int i = 0; i < 52; ++i) {
        const CardNumber card = TakeStockCard(p.deal);
        s.PositionCard[i] = card;
        s.PositionRank[i] = static_cast<std::int16_t>(CardRank(card));
        s.Shown[i] = true;
    }
    s.CardFree.fill(false);
    for (const PairColumn& c : g.columns) s.CardFree[static_cast<std::size_t>(c.first + c.count - 1)] = true;
    s.PickRank = 0;
    p.deal.Score = 0;
    p.deal.PickActive = false;
    p.deal.PickIndex = 0;
}

bool ColumnPairs::Playable(const ColumnPairsState& s, int i) {
    return i >= 0 && i < 52 && s.Shown[static_cast<std::size_t>(i)] && s.CardFree[static_cast<std::size_t>(i)];
}

bool ColumnPairs::Completes(const DealGlobals& deal, const ColumnPairsState& s, int i, const ColumnPairsGame& g) {
    return deal.PickActive && i != deal.PickIndex && Playable(s, i) &&
           g.Pairs(s.PickRank, s.PositionRank[static_cast<std::size_t>(i)]);
}

Outcome ColumnPairs::Act(Pos& p, Action a, const ColumnPairsGame& g) {
    if (a.kind != Action::Kind::Click || !P1.Contains(a.target)) return Outcome::None;
    ColumnPairsState& s = p.s;
    DealGlobals& d = p.deal;
    const int index = P1.IndexOf(a.target);
    if (!s.Shown[static_cast<std::size_t>(index)]) return Outcome::None;  // a hidden place takes no click
    if (!d.PickActive) {
        if (!Playable(s, index)) return Outcome::None;
        PickUp(d, index);
        s.PickRank = s.PositionRank[static_cast<std::size_t>(index)];
        return Outcome::Pick;
    }
    if (index == d.PickIndex) {
        d.PickActive = false;
        s.PickRank = 0;
        return Outcome::Pick;
    }
    if (!Completes(d, s, index, g)) return Outcome::None;  // the pick stays
    s.Shown[static_cast<std::size_t>(index)] = false;
    s.Shown[static_cast<std::size_t>(d.PickIndex)] = false;
    // Each frees the place before it: inside a column the card above; for a
    // column's top card the last of the column before, free since the deal.
    if (index > 0) s.CardFree[static_cast<std::size_t>(index - 1)] = true;
    if (d.PickIndex != 0) s.CardFree[static_cast<std::size_t>(d.PickIndex - 1)] = true;
    d.PickActive = false;
    d.Score += 2;
    if (d.Score == 52) p.AnnounceWin();
    return Outcome::Move;
}

void ColumnPairs::Actions(const DealGlobals& deal, const ColumnPairsState& s, ActionList& out,
                          const ColumnPairsGame& g) {
    for (int i = 0; i < 52; ++i) {
        if (!Playable(s, i)) continue;
        if (!deal.PickActive || i == deal.PickIndex || Completes(deal, s, i, g)) out.Add(ClickOn(P1(i)));
    }
}

void ColumnPairs::Census(const DealGlobals&, const ColumnPairsState& s, CardCensus& out) {
    for (int i = 0; i < 52; ++i)
        if (s.Shown[static_cast<std::size_t>(i)]) out.Add(s.PositionCard[static_cast<std::size_t>(i)], "P1", i);
}

void ColumnPairs::Forget(Snapshot<ColumnPairsState>& position) {
    // A pair's removal leaves PickRank and PickIndex as they were; nothing
    // reads them until the next pick.
    if (position.deal.PickActive) return;
    position.s.PickRank = 0;
    position.deal.PickIndex = 0;
}

void ColumnPairs::Show(const DealGlobals& deal, const ColumnPairsState& s) {
    for (int i = 0; i < 52; ++i) {
        // A removed card keeps its plain face, hidden.
        const Picture face = FaceAt(deal, i, s.PositionCard[static_cast<std::size_t>(i)]);
        table_.SetPicture(P1(i), face);
        ShowPlace(P1(i), s.Shown[static_cast<std::size_t>(i)], face);
    }
    SetPanel(2, ScoreText(deal.Score));
}

}  // namespace corvalen
