// What Five Piles and Suits share: rows dealt from a face-down stock onto N
// piles that spread downwards, each card overlapping the one laid before it;
// only a pile's top card, the last laid, plays. A row always lands on the
// first free row of each pile, so a pile's cards lie in index order of P1,
// each in front of those laid before it. Each window keeps its own stock,
// click, pair rule and win.
#pragma once

#include <array>
#include <cstdint>
#include <utility>

#include "GameWith.h"

namespace corvalen {

// The piles of a game's state: P1(i) is pile i mod N, row i div N.
template <int N>
struct RowPiles {
    static constexpr int kPiles = N;
    std::array<CardNumber, 52> PositionCard{};  // the card laid last at each place
    std::array<std::int16_t, N> PileHeight{};   // pile p holds rows 0 .. PileHeight(p) - 1

    // P1(i) lies on its pile.
    constexpr bool OnPile(int i) const { return i / N < PileHeight[static_cast<std::size_t>(i % N)]; }
    // P1(i) is the last card laid on its pile.
    constexpr bool IsTop(int i) const {
        return i >= 0 && i < 52 && i / N + 1 == PileHeight[static_cast<std::size_t>(i % N)];
    }
    // The place where the next card on pile p goes.
    constexpr int NextPlace(int p) const { return N * PileHeight[static_cast<std::size_t>(p)] + p; }

    friend bool operator==(const RowPiles&, const RowPiles&) = default;
};

// The window of a game on State (a RowPiles): the piles P1(0..51) from
// `first` (the place of P1(0)), 1200 twips apart and rows 360 apart, and the
// stock pDeck; the stock at the back, then the places in index order.
template <typename State>
class RowPilesWindow : public GameWith<State> {
public:
    static constexpr int N = State::kPiles;
    static constexpr ControlArray P1{0, 52};
    static constexpr int pDeck = 52;

    // The clicks on the piles' tops that playable(i) takes, and on the stock while it shows.
    template <typename Playable>
    static void AddClicks(const State& s, bool stockShown, ActionList& out, Playable playable) {
        for (int pile = 0; pile < N; ++pile) {
            const int i = s.NextPlace(pile) - N;
            if (s.PileHeight[static_cast<std::size_t>(pile)] > 0 && playable(i)) out.Add(ClickOn(P1(i)));
        }
        if (stockShown) out.Add(ClickOn(pDeck));
    }
    // The cards on the piles, and the stock's, DealtDeck(stock.first .. stock.second).
    static void CensusPiles(const DealGlobals& deal, const State& s, std::pair<int, int> stock, CardCensus& out) {
        for (int i = 0; i < 52; ++i)
            if (s.OnPile(i)) out.Add(s.PositionCard[static_cast<std::size_t>(i)], "P1", i);
        for (int n = stock.first; n <= stock.second; ++n)
            out.Add(deal.DealtDeck[static_cast<std::size_t>(n)], "DealtDeck", n);
    }

protected:
    RowPilesWindow(DealContext& context, const WindowFrame& frame, const GameRules<State>& rules,
                   std::pair<int, int> first, std::pair<int, int> stock)
        : GameWith<State>(context, frame, rules) {
        this->table_.AddArray("P1", P1, [first](int i) {
            return std::pair{first.first + 1200 * (i % N), first.second + 360 * (i / N)};
        });
        this->table_.Add("pDeck", pDeck, stock.first, stock.second);
        this->table_.SetZOrder(IndexOrder(P1, {pDeck}));
    }

    // The piles with the pick's grey face, the stock face down while it
    // shows, the score and the cards left in the stock.
    void ShowPiles(const DealGlobals& deal, const State& s, bool stockShown, int stockLeft) {
        for (int i = 0; i < 52; ++i)
            this->ShowPlace(P1(i), s.OnPile(i), FaceAt(deal, i, s.PositionCard[static_cast<std::size_t>(i)]));
        this->ShowDeck(pDeck, stockShown);
        this->SetPanel(2, ScoreText(deal.Score));
        this->SetPanel(3, Labelled(kCardsLeft, stockLeft));
    }
};

}  // namespace corvalen
