#include "games/pairs/ReservePairs.h"

namespace corvalen {

namespace {

// Each card dealt is brought to the front: P1 in index order, back to front.
const std::vector<int> kZOrder = [] {
    std::vector<int> order;
    for (int i = 0; i < ReservePairs::P1.Count(); ++i) order.push_back(ReservePairs::P1(i));
    return order;
}();

}  // namespace

ReservePairs::ReservePairs(Start& s, const Rules& rules, const ReservePairsGame& game) : GameWith(s, 2, rules) {
    std::array<std::pair<int, int>, 52> places{};
    for (int i = 0; i < game.ColumnCards(); ++i)
        places[static_cast<std::size_t>(i)] = {game.left + kColumnStep * (i % game.columns),
                                               game.top + game.rowStep * (i / game.columns)};
    for (const ReserveRow& row : game.reserve)
        for (int k = 0; k < row.count; ++k)
            places[static_cast<std::size_t>(row.first + k)] = {row.left + kColumnStep * k, row.top};
    table_.AddArray("P1", P1, [&](int i) { return places[static_cast<std::size_t>(i)]; });
    table_.SetZOrder(kZOrder);
}

void ReservePairs::Deal(Pos& p, const ReservePairsGame& g) {
    ReservePairsState& s = p.s;
    p.deal.StockCount = 52;
    for (int i = 0; i < 52; ++i) {
        const CardNumber card = TakeStockCard(p.deal);
        s.PositionCard[i] = card;
        s.PositionRank[i] = static_cast<std::int16_t>(CardRank(card));
        s.Shown[i] = true;
    }
    for (int c = 0; c < g.columns; ++c) s.ColumnTop[static_cast<std::size_t>(c)] = ReservePairsGame::kRows - 1;
    s.PickRank = 0;
    p.deal.Score = 0;
    p.deal.PickActive = false;
    p.deal.PickIndex = 0;
}

bool ReservePairs::Playable(const ReservePairsState& s, int i, const ReservePairsGame& g) {
    if (i < 0 || i >= 52 || !s.Shown[static_cast<std::size_t>(i)]) return false;
    return i >= g.ColumnCards() || i / g.columns == s.ColumnTop[static_cast<std::size_t>(i % g.columns)];
}

bool ReservePairs::Completes(const DealGlobals& deal, const ReservePairsState& s, int i, const ReservePairsGame& g) {
    return deal.PickActive && i != deal.PickIndex && Playable(s, i, g) &&
           s.PositionRank[static_cast<std::size_t>(i)] == s.PickRank;
}

Outcome ReservePairs::Act(Pos& p, Action a, const ReservePairsGame& g) {
    if (a.kind != Action::Kind::Click || !P1.Contains(a.target)) return Outcome::None;
    ReservePairsState& s = p.s;
    DealGlobals& d = p.deal;
    const int index = P1.IndexOf(a.target);
    if (!s.Shown[static_cast<std::size_t>(index)]) return Outcome::None;  // a hidden place takes no click
    if (!d.PickActive) {
        if (!Playable(s, index, g)) return Outcome::None;  // a covered column card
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
    if (index < g.ColumnCards()) --s.ColumnTop[static_cast<std::size_t>(index % g.columns)];
    if (d.PickIndex < g.ColumnCards()) --s.ColumnTop[static_cast<std::size_t>(d.PickIndex % g.columns)];
    d.PickActive = false;
    d.Score += 2;
    s.PickRank = 0;
    if (d.Score == 52) p.AnnounceWin();
    return Outcome::Move;
}

void ReservePairs::Actions(const DealGlobals& deal, const ReservePairsState& s, ActionList& out,
                           const ReservePairsGame& g) {
    for (int i = 0; i < 52; ++i) {
        if (!Playable(s, i, g)) continue;
        if (!deal.PickActive || i == deal.PickIndex || Completes(deal, s, i, g)) out.Add(ClickOn(P1(i)));
    }
}

void ReservePairs::Census(const DealGlobals&, const ReservePairsState& s, CardCensus& out) {
    for (int i = 0; i < 52; ++i)
        if (s.Shown[static_cast<std::size_t>(i)]) out.Add(s.PositionCard[static_cast<std::size_t>(i)], "P1", i);
}

void ReservePairs::Forget(Snapshot<ReservePairsState>& position) {
    // A pair's removal leaves PickIndex as it was; nothing reads it until the next pick.
    if (!position.deal.PickActive) position.deal.PickIndex = 0;
}

int ReservePairs::Promise(const Snapshot<ReservePairsState>& position) {
    // Pairs that dig into the tallest columns first.
    int squares = 0;
    for (const std::int16_t top : position.s.ColumnTop) squares += (top + 1) * (top + 1);
    return -squares;
}

void ReservePairs::Show(const DealGlobals& deal, const ReservePairsState& s) {
    for (int i = 0; i < 52; ++i) {
        // A removed card keeps its plain face, hidden.
        const Picture face = FaceAt(deal, i, s.PositionCard[static_cast<std::size_t>(i)]);
        table_.SetPicture(P1(i), face);
        ShowPlace(P1(i), s.Shown[static_cast<std::size_t>(i)], face);
    }
    SetPanel(2, ScoreText(deal.Score));
}

}  // namespace corvalen
