// What Auld Lang Syne and Double Auld Lang Syne share: one foundation a column,
// each started with an ace and built up to the king by rank alone from the
// last cards of the columns, which the stock feeds a row at a time, twelve
// rows in all. A game of the family is its number of columns and whether the
// deal lays the first row (AuldGame); its window gives the table.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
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
    // The rank of slot k's card, and of the card the stock deals to column c in row j.
    static int SlotRank(const DealGlobals& deal, const State& s, int k) {
        return CardRank(deal.DealtDeck[static_cast<std::size_t>(s.SlotCard[k])]);
    }
    static int DealtRank(const DealGlobals& deal, int c, int j) {
        return CardRank(deal.DealtDeck[static_cast<std::size_t>(kColumns * j + c + 1)]);
    }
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

    // The position for the search: each column's ranks in order and the rows
    // dealt, all that play reads (DealtDeck never changes in play, so the
    // stock follows from the rows; the foundations' ranks, in any order, from
    // the cards gone: a foundation takes one card of each rank). A column's
    // ranks are kept as the rows of their first match in the ranks dealt to
    // it, 12 bits a column.
    static Key128 Key(const Snapshot<State>& position) {
        const State& s = position.s;
        Key128 key{static_cast<std::uint64_t>(s.RowsDealt), 0};
        int bit = 4;
        for (int c = 0; c < kColumns; ++c, bit += kRows) {
            std::uint64_t rows = 0;
            int j = 0;
            for (int i = 0; i < s.ColumnHeight[c]; ++i, ++j) {
                const int r = SlotRank(position.deal, s, kColumns * i + c);
                while (j < kRows - 1 && DealtRank(position.deal, c, j) != r) ++j;
                rows |= std::uint64_t{1} << j;
            }
            if (bit >= 64) {
                key.hi |= rows << (bit - 64);
            } else {
                key.lo |= rows << bit;
                if (bit + kRows > 64) key.hi |= rows >> (64 - bit);
            }
        }
        return key;
    }

    // A card that may go up at once: every line that wins plays it at some
    // point, and playing it now leaves every other move of that line open. A
    // foundation takes one card of each rank, so the cards of rank r still to
    // come are as many as the foundations below r; the card takes a
    // foundation at r - 1 from them, which harms none when the foundations
    // below r - 1 are no more than the cards of rank r under it in its column
    // (cards that cannot go up before it).
    static bool Forced(const Snapshot<State>& position, ActionList& out) {
        const State& s = position.s;
        for (int c = 0; c < kColumns; ++c) {
            const int h = s.ColumnHeight[c];
            if (h == 0) continue;
            const int k = kColumns * (h - 1) + c;
            if (FoundationFor(position.deal, s, k) < 0) continue;
            const int r = SlotRank(position.deal, s, k);
            int lower = 0, under = 0;
            for (const std::int8_t top : s.FoundationTop) lower += top < r - 1 ? 1 : 0;
            for (int i = 0; i < h - 1; ++i) under += SlotRank(position.deal, s, kColumns * i + c) == r ? 1 : 0;
            if (lower <= under) {
                out.Add(ClickOn(P1(k)));
                return true;
            }
        }
        return false;
    }

    // Lost positions, which the search need not enter. A foundation takes one
    // card of each rank, so played(q), the cards of rank q gone, never
    // exceeds played(q - 1), and a card of rank r goes up only while
    // played(r - 1) > played(r). Number the cards of each rank in the order
    // they go up, 1 to N: the k-th card of rank r goes up after the k-th of
    // rank r - 1, and so after the k-th of every lower rank.
    //
    // First, play as it would go if a card needed only as many cards of the
    // rank below up as the least number it can take (above played(r) now,
    // and above that of each card surely over it of its rank or higher; a
    // card takes number k only once the k-th of rank r - 1 is up), with no
    // rank more cards up than the rank below: then playing a card never
    // stands in another's way, so playing all that can go before each row is
    // dealt goes furthest, and every line
    // that wins goes at least as far. A card this leaves is never played; and
    // a card it leaves in a column when a row is dealt is still there in
    // every line, so the card dealt onto it surely lies over it.
    static bool Prune(const Snapshot<State>& position) {
        const State& s = position.s;
        // Each column's cards as they came (the first row first): rank, the
        // least number it can take (a card goes after every card surely over
        // it, so it takes a later number than each of those of its rank or
        // higher), and which earlier ones surely lie under it; which are
        // still there (the last one on top).
        std::array<std::array<std::int8_t, kRows>, N> rank{}, least{};
        std::array<std::array<std::uint16_t, kRows>, N> under{};
        std::array<int, N> cards{};
        std::array<unsigned, N> there{};
        std::array<int, 14> left{};  // per rank, the cards not gone
        for (int n = s.NextDeal; n <= kStock; ++n)
            ++left[static_cast<std::size_t>(CardRank(position.deal.DealtDeck[static_cast<std::size_t>(n)]))];
        for (int k = 0; k < kColumns * kRows; ++k)
            if (k / kColumns < s.ColumnHeight[k % kColumns]) ++left[static_cast<std::size_t>(SlotRank(position.deal, s, k))];
        const auto arrive = [&](int c, int r) {
            const int e = cards[c]++;
            rank[c][e] = static_cast<std::int8_t>(r);
            least[c][e] = static_cast<std::int8_t>(N - left[r] + 1);
            under[c][e] = static_cast<std::uint16_t>(there[c]);
            there[c] |= 1u << e;
            for (unsigned below = under[c][e]; below != 0;) {  // from the top down
                const int y = std::bit_width(below) - 1;
                below &= ~(1u << y);
                for (unsigned over = there[c] & ~((2u << y) - 1); over != 0; over &= over - 1) {
                    const int z = std::countr_zero(over);
                    if (rank[c][z] >= rank[c][y]) least[c][y] = std::max(least[c][y], static_cast<std::int8_t>(least[c][z] + 1));
                }
            }
        };
        for (int c = 0; c < kColumns; ++c)
            for (int i = 0; i < s.ColumnHeight[c]; ++i) arrive(c, SlotRank(position.deal, s, kColumns * i + c));
        // A rank never has more cards up than the rank below it: reach(r),
        // the least of played(1..r), bounds the cards of rank r up in every
        // line as well, and it too only grows as cards go.
        std::array<int, 14> played{}, reach{};
        for (int r = 1; r <= 13; ++r) {
            played[r] = N - left[r];
            reach[r] = std::min(played[r], r > 1 ? reach[r - 1] : N);
        }
        for (int row = s.RowsDealt;; ++row) {
            for (bool moved = true; moved;) {
                moved = false;
                for (int c = 0; c < kColumns; ++c)
                    while (there[c] != 0) {
                        const int e = std::bit_width(there[c]) - 1, r = rank[c][e];
                        if (reach[r - 1] < least[c][e]) break;
                        ++played[r];
                        for (int q = r; q <= 13 && reach[q] < std::min(played[q], reach[q - 1]); ++q)
                            reach[q] = std::min(played[q], reach[q - 1]);
                        there[c] &= ~(1u << e);
                        moved = true;
                    }
            }
            if (row == kRows) break;
            for (int c = 0; c < kColumns; ++c) arrive(c, DealtRank(position.deal, c, row));
        }
        for (int c = 0; c < kColumns; ++c)
            if (there[c] != 0) return true;

        // A card under one of its rank or higher goes up after it, so takes a
        // later number: bound each card's number by the cards surely over and
        // under it, then give each rank's cards left the numbers played(r) +
        // 1 to N, one each.
        std::array<std::array<std::int8_t, N>, 14> from{}, to{};  // per rank, its cards' bounds
        std::array<int, 14> ofRank{};
        for (int c = 0; c < kColumns; ++c) {
            const std::array<std::int8_t, kRows>& lowest = least[c];
            std::array<std::int8_t, kRows> highest{};
            for (int e = 0; e < cards[c]; ++e) {
                const int r = rank[c][e];
                int high = N;
                for (unsigned y = under[c][e]; y != 0; y &= y - 1)
                    if (rank[c][std::countr_zero(y)] <= r) high = std::min(high, highest[std::countr_zero(y)] - 1);
                highest[e] = static_cast<std::int8_t>(high);
                if (high < lowest[e]) return true;
                from[r][ofRank[r]] = lowest[e];
                to[r][ofRank[r]++] = static_cast<std::int8_t>(high);
            }
        }
        for (int r = 2; r <= 13; ++r) {
            // Each number in turn to the card that must have it soonest.
            unsigned given = 0;
            for (int k = N - left[r] + 1; k <= N; ++k) {
                int best = -1;
                for (int x = 0; x < ofRank[r]; ++x)
                    if ((given >> x & 1u) == 0 && from[r][x] <= k && (best < 0 || to[r][x] < to[r][best])) best = x;
                if (best < 0 || to[r][best] < k) return true;
                given |= 1u << best;
            }
        }
        return false;
    }

    // Most cards up first, the stock last; of the rest, those that leave the
    // fewest cards under a higher one in their column.
    static int Promise(const Snapshot<State>& position) {
        const State& s = position.s;
        int buried = 0;
        for (int c = 0; c < kColumns; ++c) {
            int highest = 0;  // of the cards over the one looked at
            for (int i = s.ColumnHeight[c] - 1; i >= 0; --i) {
                const int r = SlotRank(position.deal, s, kColumns * i + c);
                buried += highest > r ? 1 : 0;
                highest = std::max(highest, r);
            }
        }
        return position.deal.Score * 1024 - buried;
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
    .Promise = &AuldColumns<G.Columns>::Promise,
    .Prune = &AuldColumns<G.Columns>::Prune,
    .Forced = &AuldColumns<G.Columns>::Forced,
    .Key = &AuldColumns<G.Columns>::Key,
};

}  // namespace corvalen
