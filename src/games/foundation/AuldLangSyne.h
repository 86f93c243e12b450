// What Auld Lang Syne and Double Auld Lang Syne share: one foundation a column,
// each started with an ace and built up to the king by rank alone from the
// last cards of the columns, which the stock feeds a row at a time, twelve
// rows in all. A game of the family is its number of columns and whether the
// deal lays the first row (AuldGame); its window gives the table.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Format.h"
#include "foundation/AcesOut.h"
#include "GameWith.h"

namespace corvalen {

// What makes a game of this family.
struct AuldGame {
    Required<int> Columns;          // and as many foundations, from Columns / 4 packs
    Required<bool> FirstRowAtDeal;  // the deal lays the first row at once, as the stock deals it
};

// The state of the game with N columns (and N foundations).
template <int N>
struct AuldStateOf {
    std::array<std::int8_t, N> FoundationTop{};    // rank of each foundation's top card
    std::array<CardNumber, N> FoundationCard{};    // the card each foundation shows
    std::array<std::int8_t, N> ColumnHeight{};     // cards in column c: slots c, c + N, ...
    std::array<std::int8_t, 12 * N> SlotCard{};  // position in DealtDeck of slot k's card; 0 before its first card
    std::int8_t RowsDealt = 0;
    std::int8_t NextDeal = 1;  // position in DealtDeck of the next card to deal

    friend bool operator==(const AuldStateOf&, const AuldStateOf&) = default;
};

// N columns of twelve rows over N foundations, from N / 4 packs.
template <int N>
class AuldColumns : public GameWith<AuldStateOf<N>> {
public:
    using State = AuldStateOf<N>;
    using Pos = Position<State>;

    static constexpr ControlArray pF1{0, N};      // the foundations
    static constexpr ControlArray P1{N, 12 * N};  // P1(k): row k div N of column k mod N
    static constexpr int pDeck = 13 * N;
    static constexpr int kColumns = N;
    static constexpr int kRows = 12;
    static constexpr int kStock = 12 * N;  // DealtDeck(1..kStock) after the aces are out
    static constexpr int kCards = 13 * N;  // the aces too

    // Slot k holds the last card of its column.
    static bool IsColumnEnd(const State& s, int k) {
        return k >= 0 && k < kColumns * kRows && s.ColumnHeight[k % kColumns] == k / kColumns + 1;
    }
    // The foundation slot k's card goes to: the first whose top is one rank
    // lower, whatever its suit or pack; -1 when none fits or k is no column end.
    static int FoundationFor(const DealGlobals& deal, const State& s, int k) {
        if (!IsColumnEnd(s, k)) return -1;
        const int r = CardRank(deal.DealtDeck[static_cast<std::size_t>(s.SlotCard[k])]);
        for (int i = 0; i < N; ++i)
            if (s.FoundationTop[i] == r - 1) return i;
        return -1;
    }
    static bool StockShown(const State& s) { return s.RowsDealt < kRows; }
    static int StockLeft(const State& s) { return kStock + 1 - s.NextDeal; }

    // The aces out of DealtDeck(1..kCards) and onto the foundations; then,
    // in one of the games, the first row.
    static void Deal(Pos& p, const AuldGame& g) {
        // DealtDeck(1..kCards) is the shuffled order here: a new shuffle wrote it, or Redeal restored it.
        TakeAcesOut(p.deal.DealtDeck, p.deal.DealtDeck, kCards);
        State& s = p.s;
        for (int i = 0; i < N; ++i) {
            s.FoundationTop[i] = 1;
            s.FoundationCard[i] = static_cast<CardNumber>(13 * (i % 4) + 1);
        }
        s.RowsDealt = 0;
        s.NextDeal = 1;
        p.deal.Score = N;
        if (g.FirstRowAtDeal) DealRow(p);
    }

    static Outcome Act(Pos& p, Action a) {
        if (a.kind != Action::Kind::Click) return Outcome::None;
        State& s = p.s;
        if (a.target == pDeck) {
            if (s.RowsDealt > kRows - 1) return Outcome::None;
            DealRow(p);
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
        if (p.deal.Score == kCards) p.AnnounceWin();
        return Outcome::Move;
    }

    static void Actions(const DealGlobals& deal, const State& s, ActionList& out) {
        for (int c = 0; c < kColumns; ++c) {
            const int k = kColumns * (s.ColumnHeight[c] - 1) + c;
            if (s.ColumnHeight[c] > 0 && FoundationFor(deal, s, k) >= 0) out.Add(ClickOn(P1(k)));
        }
        if (StockShown(s)) out.Add(ClickOn(pDeck));
    }

    static void Census(const DealGlobals& deal, const State& s, CardCensus& out) {
        for (int k = 0; k < kColumns * kRows; ++k)
            if (k / kColumns < s.ColumnHeight[k % kColumns])
                out.Add(deal.DealtDeck[static_cast<std::size_t>(s.SlotCard[k])], "P1", k);
        for (int n = s.NextDeal; n <= kStock; ++n)
            out.Add(deal.DealtDeck[static_cast<std::size_t>(n)], "DealtDeck", n);
    }

    static void Forget(Snapshot<State>& position) {
        State& s = position.s;
        // Play goes on from ranks alone: the rank of each column's cards, and the
        // ranks on the foundations in any order. (DealtDeck never changes in play.)
        s.FoundationCard.fill(0);
        std::sort(s.FoundationTop.begin(), s.FoundationTop.end());
        for (int k = 0; k < kColumns * kRows; ++k)
            s.SlotCard[k] = k / kColumns < s.ColumnHeight[k % kColumns]
                                ? static_cast<std::int8_t>(CardRank(
                                      position.deal.DealtDeck[static_cast<std::size_t>(s.SlotCard[k])]))
                                : 0;
    }

    // Cards from the tallest columns first, the stock last.
    static int Promise(const Snapshot<State>& position) {
        int squares = 0;
        for (const std::int8_t h : position.s.ColumnHeight) squares += h * h;
        return position.deal.Score * 1024 - squares;
    }

protected:
    AuldColumns(DealContext& context, const WindowFrame& frame, const GameRules<State>& rules)
        : GameWith<State>(context, frame, rules) {}

    // The stock's row: a card into each column's first free slot.
    static void DealRow(Pos& p) {
        State& s = p.s;
        for (int c = 0; c < kColumns; ++c) {
            const int k = kColumns * s.ColumnHeight[c] + c;  // the first free slot of the column
            s.SlotCard[k] = s.NextDeal;
            ++s.NextDeal;
            ++s.ColumnHeight[c];
        }
        ++s.RowsDealt;
    }

    // The foundations and the stock at the back; in each column a lower card lies over the one above it.
    static std::vector<int> ZOrder() {
        std::vector<int> back = IndexOrder(pF1);
        back.push_back(pDeck);
        return IndexOrder(P1, back);
    }

    void Show(const DealGlobals& deal, const State& s) override {
        for (int i = 0; i < N; ++i) this->ShowPlace(pF1(i), true, iCard(s.FoundationCard[i]));
        for (int k = 0; k < kColumns * kRows; ++k)
            this->ShowPlace(P1(k), k / kColumns < s.ColumnHeight[k % kColumns],
                            iCard(deal.DealtDeck[static_cast<std::size_t>(s.SlotCard[k])]));
        this->ShowDeck(pDeck, StockShown(s));
        this->SetPanel(2, ScoreText(deal.Score));
        this->SetPanel(3, Labelled(kCardsLeft, StockLeft(s)));
    }
    std::vector<std::string> GamePanelTexts(int n) const override {
        return n == 2 ? ScoreTexts(0, 13 * N) : LabelledRange(kCardsLeft, 0, 12 * N);
    }
};

// The rules of the game G.
template <const AuldGame& G>
inline constexpr GameRules<AuldStateOf<G.Columns>> AuldRules{
    .Packs = G.Columns == 4 ? Packs::One : Packs::Two,
    .Deal = [](Position<AuldStateOf<G.Columns>>& p) { AuldColumns<G.Columns>::Deal(p, G); },
    .Act = &AuldColumns<G.Columns>::Act,
    .Actions = &AuldColumns<G.Columns>::Actions,
    .Census = &AuldColumns<G.Columns>::Census,
    .Forget = &AuldColumns<G.Columns>::Forget,
    .Promise = &AuldColumns<G.Columns>::Promise,
};

}  // namespace corvalen
