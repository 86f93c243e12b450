// What Pyramid and Pyramid 2 share: the pyramid of 28 in seven overlapping
// rows, which card covers which. With Triangle they share the steps of a
// click on a free card (pick, drop the pick, pair to 13, a king alone) and
// the rows' z-order. Each window keeps its own piles, removal and win test.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "cards/CardTable.h"
#include "shell/Rules.h"

namespace corvalen::pyramid {

inline constexpr int kPyramidCards = 28;  // P1(0..27); row r holds r + 1 cards
inline constexpr int kWaste = 28;         // P1(28), the waste's top card

// Pyramid card i (0..20) lies under these two cards of the next row; the
// seven cards of row 6 (21..27) lie under nothing.
inline constexpr std::array<std::array<std::int8_t, 2>, 21> kCoveredBy{{
    {1, 2},                                                  // row 0
    {3, 4},   {4, 5},                                        // row 1
    {6, 7},   {7, 8},   {8, 9},                              // row 2
    {10, 11}, {11, 12}, {12, 13}, {13, 14},                  // row 3
    {15, 16}, {16, 17}, {17, 18}, {18, 19}, {19, 20},        // row 4
    {21, 22}, {22, 23}, {23, 24}, {24, 25}, {25, 26}, {26, 27},  // row 5
}};

// From a table of the (up to two, -1 for none) cards lying directly over
// each card: bit i of [j] is set when card j lies over card i, directly or
// through the rows between. j must go before i is free, so the two never pair.
template <std::size_t N>
constexpr std::array<std::uint32_t, 28> LiesOverTable(const std::array<std::array<std::int8_t, 2>, N>& coveredBy) {
    std::array<std::uint32_t, 28> over{};
    for (std::size_t i = 0; i < N; ++i)
        for (const std::int8_t c : coveredBy[i])
            if (c >= 0) over[static_cast<std::size_t>(c)] |= (1u << i) | over[i];
    return over;
}
inline constexpr std::array<std::uint32_t, 28> kLiesOver = LiesOverTable(kCoveredBy);
constexpr bool OneOverTheOther(int i, int j) {
    return ((kLiesOver[i] >> j) & 1u) != 0 || ((kLiesOver[j] >> i) & 1u) != 0;
}

// Where pyramid card i lies: card k of row r (index r(r+1)/2 + k) at
// left 4372 - 600r + 1200k, top 960 + 600r.
constexpr std::pair<int, int> PyramidPlace(int i) {
    int r = 0;
    while ((r + 1) * (r + 2) / 2 <= i) ++r;
    const int k = i - r * (r + 1) / 2;
    return {4372 - 600 * r + 1200 * k, 960 + 600 * r};
}

// A pyramid card with a card still over it takes no part in play.
template <typename State>
bool Covered(const State& s, int i) {
    return i < static_cast<int>(kCoveredBy.size()) &&
           (s.PositionShown[kCoveredBy[i][0]] || s.PositionShown[kCoveredBy[i][1]]);
}

// A click on free position i changes something: it is picked up, dropped or
// removed (nothing picked, the pick itself, or the pick's partner to 13).
template <typename State>
bool TakesFree(const DealGlobals& d, const State& s, int i) {
    return !d.PickActive || i == d.PickIndex || s.PickRank + CardRank(s.PositionCard[i]) == 13;
}

// A click on pyramid position i changes something: it shows, is free and takes the click.
template <typename State>
bool Takes(const DealGlobals& d, const State& s, int i) {
    return s.PositionShown[i] && !Covered(s, i) && TakesFree(d, s, i);
}

// The click on a free card that takes it (TakesFree). Window gives Remove(p, i)
// (by position), ShowScoreAndTestWin(p), and whether PickRank is cleared
// after a king and after a pair.
template <typename Window, typename State>
Outcome ClickFreeCard(Position<State>& p, int i) {
    State& s = p.s;
    DealGlobals& d = p.deal;
    const int rank = CardRank(s.PositionCard[i]);
    if (!d.PickActive) {
        s.PickRank = static_cast<std::int16_t>(rank);
        if (rank == 13) {  // a king goes alone
            Window::Remove(p, i);
            ++d.Score;
            Window::ShowScoreAndTestWin(p);
            if (Window::kPickRankClearedAfterKing) s.PickRank = 0;
            return Outcome::Move;
        }
        PickUp(d, i);
        return Outcome::Pick;
    }
    if (i == d.PickIndex) {
        d.PickActive = false;
        s.PickRank = 0;
        return Outcome::Pick;
    }
    // The two ranks make 13: the clicked card goes first, then the pick.
    Window::Remove(p, i);
    Window::Remove(p, d.PickIndex);
    d.PickActive = false;
    d.Score = static_cast<std::int16_t>(d.Score + 2);
    Window::ShowScoreAndTestWin(p);
    if (Window::kPickRankClearedAfterPair) s.PickRank = 0;
    return Outcome::Move;
}

// The click on P1(i) of Pyramid and Pyramid 2.
template <typename Window, typename State>
Outcome ClickCard(Position<State>& p, int i) {
    return Takes(p.deal, p.s, i) ? ClickFreeCard<Window>(p, i) : Outcome::None;
}

// The clicks on P1(0..places - 1) that change the position.
template <typename State>
void AddCardClicks(const DealGlobals& d, const State& s, const ControlArray& p1, int places, ActionList& out) {
    for (int i = 0; i < places; ++i)
        if (Takes(d, s, i)) out.Add(ClickOn(p1(i)));
}

// Removes the waste's top card: the one beneath shows, or the place hides.
template <typename State>
void RemoveWasteTop(State& s) {
    --s.WasteCount;
    if (s.WasteCount == 0) {
        s.PositionShown[kWaste] = false;
    } else {
        s.PositionCard[kWaste] = s.WastePile[s.WasteCount];
        s.PositionShown[kWaste] = true;
    }
}

// Puts a card on the waste: it shows on P1(28) and tops WastePile.
template <typename State>
void PutOnWaste(State& s, CardNumber card) {
    s.PositionCard[kWaste] = card;
    s.PositionShown[kWaste] = true;
    ++s.WasteCount;
    s.WastePile[s.WasteCount] = card;
}

// For the search: what the rules never read again, cleared. Without a pick
// neither PickIndex nor PickRank is read, so a pair taken in either order
// leaves one position.
template <typename State>
void ForgetPiles(Snapshot<State>& position) {
    State& s = position.s;
    for (int n = s.WasteCount + 1; n < static_cast<int>(s.WastePile.size()); ++n) s.WastePile[n] = 0;
    if (!s.PositionShown[kWaste]) s.PositionCard[kWaste] = 0;
    if (!position.deal.PickActive) {
        position.deal.PickIndex = 0;
        s.PickRank = 0;
    }
}

// For the search: the deal is lost when a card still to be removed can never
// pair. Two pyramid cards one over the other never pair, nor two cards of
// the waste (only its top plays); a waste card under one that nothing can
// take stays buried. Pyramid needs every card gone and its stock card pairs
// with the waste's top (bothPiles); Pyramid 2 needs only the pyramid gone.
template <typename State>
bool CardLeftAlone(const DealGlobals& d, const State& s, bool bothPiles) {
    enum Zone : std::uint8_t { Pyramid, Waste, Stock };
    struct InPlay {
        Zone zone;
        std::int8_t place;  // pyramid index, or depth in the waste
    };
    std::array<std::array<InPlay, 4>, 14> byRank{};
    std::array<std::uint8_t, 14> count{};
    const auto add = [&](int card, Zone zone, int place) {
        const int r = CardRank(card);
        byRank[r][count[r]++] = {zone, static_cast<std::int8_t>(place)};
    };
    for (int i = 0; i < kPyramidCards; ++i)
        if (s.PositionShown[i]) add(s.PositionCard[i], Pyramid, i);
    for (int k = 1; k <= s.WasteCount; ++k) add(s.WastePile[k], Waste, k);
    for (int k = 1; k <= s.DeckLeft; ++k) add(d.DealtDeck[k], Stock, k);

    // A waste card leaves only as a king or with a pyramid card (Pyramid: or the stock card).
    const auto leaves = [&](int card) {
        const int rank = CardRank(card);
        if (rank == 13) return true;
        const int partners = 13 - rank;
        for (int b = 0; b < count[partners]; ++b) {
            const Zone z = byRank[partners][b].zone;
            if (z == Pyramid || (bothPiles && z == Stock)) return true;
        }
        return false;
    };
    int buried = 0;  // waste cards at this depth and below never come to the top again
    for (int k = s.WasteCount; k >= 1; --k)
        if (!leaves(s.WastePile[k])) {
            buried = k - 1;
            if (bothPiles) return true;  // that card itself stays
            break;
        }

    // Each rank against its partner rank: the cards to be removed must pair
    // off, each pair one that can meet.
    const auto meet = [&](const InPlay& x, const InPlay& y) {
        if (x.zone == Waste && y.zone == Waste) return false;
        if ((x.zone == Waste && x.place <= buried) || (y.zone == Waste && y.place <= buried)) return false;
        return !(x.zone == Pyramid && y.zone == Pyramid && OneOverTheOther(x.place, y.place));
    };
    const auto needed = [&](const InPlay& x) { return bothPiles || x.zone == Pyramid; };
    for (std::size_t rank = 1; rank <= 6; ++rank) {
        const auto& low = byRank[rank];
        const auto& high = byRank[13 - rank];
        const std::size_t lows = count[rank], highs = count[13 - rank];
        // Tries each way of giving the low cards partners among the high ones.
        const auto pairsOff = [&](const auto& self, std::size_t a, unsigned used) -> bool {
            if (a == lows) {
                for (std::size_t b = 0; b < highs; ++b)
                    if (!(used & (1u << b)) && needed(high[b])) return false;
                return true;
            }
            for (std::size_t b = 0; b < highs; ++b)
                if (!(used & (1u << b)) && meet(low[a], high[b]) && self(self, a + 1, used | (1u << b))) return true;
            return !needed(low[a]) && self(self, a + 1, used);
        };
        if (!pairsOff(pairsOff, 0, 0u)) return true;
    }
    return false;
}

}  // namespace corvalen::pyramid
