// What Pyramid and Pyramid 2 share: the pyramid of 28 in seven overlapping
// rows, which card covers which. With Triangle they share the covering of
// cards by the row below and the steps of a click on a free card (pick, drop
// the pick, pair to 13, a king alone); the search's view of all three is in
// PyramidSearch.h. Each game keeps its own piles, removal and win test, given
// to the click as a constant (FreeCardClick).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "CardTable.h"
#include "Rules.h"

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

// Which card covers which: for each card, the (up to two, -1 for none)
// cards lying directly over it.
template <std::size_t N>
using CoverTable = std::array<std::array<std::int8_t, 2>, N>;

// From a cover table: bit i of [j] is set when card j lies over card i,
// directly or through the rows between.
using LiesOver = std::array<std::uint32_t, 28>;
template <std::size_t N>
constexpr LiesOver LiesOverTable(const CoverTable<N>& coveredBy) {
    LiesOver over{};
    for (std::size_t i = 0; i < N; ++i)
        for (const std::int8_t c : coveredBy[i])
            if (c >= 0) over[static_cast<std::size_t>(c)] |= (1u << i) | over[i];
    return over;
}
inline constexpr LiesOver kLiesOver = LiesOverTable(kCoveredBy);

// Where pyramid card i lies: card k of row r (index r(r+1)/2 + k) at
// left 4372 - 600r + 1200k, top 960 + 600r.
constexpr std::pair<int, int> PyramidPlace(int i) {
    int r = 0;
    while ((r + 1) * (r + 2) / 2 <= i) ++r;
    const int k = i - r * (r + 1) / 2;
    return {4372 - 600 * r + 1200 * k, 960 + 600 * r};
}

// A card with a card still over it takes no part in play (the pyramid's
// table unless another is given).
template <typename State, std::size_t N>
bool Covered(const State& s, int i, const CoverTable<N>& coveredBy) {
    if (i >= static_cast<int>(N)) return false;
    for (const std::int8_t c : coveredBy[static_cast<std::size_t>(i)])
        if (c >= 0 && s.PositionShown[static_cast<std::size_t>(c)]) return true;
    return false;
}
template <typename State>
bool Covered(const State& s, int i) {
    return Covered(s, i, kCoveredBy);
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

// What sets a game's click on a free card apart.
template <typename State>
struct FreeCardClick {
    Required<void (*)(Position<State>&, int)> Remove;  // takes the card at position i away
    Required<void (*)(Position<State>&)> TestWin;      // announces the win where it holds
    Required<bool> PickRankClearedAfterKing;
    Required<bool> PickRankClearedAfterPair;
};

// The click on a free card that takes it (TakesFree).
template <typename State>
Outcome ClickFreeCard(Position<State>& p, int i, const FreeCardClick<State>& game) {
    State& s = p.s;
    DealGlobals& d = p.deal;
    const int rank = CardRank(s.PositionCard[i]);
    if (!d.PickActive) {
        s.PickRank = static_cast<std::int16_t>(rank);
        if (rank == 13) {  // a king goes alone
            game.Remove(p, i);
            ++d.Score;
            game.TestWin(p);
            if (game.PickRankClearedAfterKing) s.PickRank = 0;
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
    game.Remove(p, i);
    game.Remove(p, d.PickIndex);
    d.PickActive = false;
    d.Score = static_cast<std::int16_t>(d.Score + 2);
    game.TestWin(p);
    if (game.PickRankClearedAfterPair) s.PickRank = 0;
    return Outcome::Move;
}

// The click on P1(i) of Pyramid and Pyramid 2.
template <typename State>
Outcome ClickCard(Position<State>& p, int i, const FreeCardClick<State>& game) {
    return Takes(p.deal, p.s, i) ? ClickFreeCard(p, i, game) : Outcome::None;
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

}  // namespace corvalen::pyramid
