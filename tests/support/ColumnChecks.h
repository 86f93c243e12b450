// The own invariants of the column pair games (Fourteen Out, Doublets, Nestor,
// Vertical), for the generic property test: checked from the state and the
// table after every step.
#pragma once

#include <array>
#include <span>
#include <string>
#include <utility>

#include "Format.h"
#include "pairs/ColumnPairs.h"
#include "pairs/ReservePairs.h"

namespace corvalen::testing {

namespace column_checks {

inline std::string Where(int i) { return "P1(" + std::to_string(i) + ")"; }

// What every one of the four shares: the deal order, the cards in play, the
// faces and the pick. playable(i) is the game's own test.
template <typename State, typename Playable>
std::string Common(const Game& game, const DealGlobals& d, const State& s, Playable playable) {
    int shown = 0;
    for (int i = 0; i < 52; ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (s.PositionCard[k] != d.DealtDeck[static_cast<std::size_t>(52 - i)])
            return Where(i) + " does not hold DealtDeck(" + std::to_string(52 - i) + ")";
        if (s.PositionRank[k] != CardRank(s.PositionCard[k])) return Where(i) + ": PositionRank is not its card's";
        const CardControl& c = game.Table()[i];  // P1(i) is control i in all four
        if (c.visible != s.Shown[k]) return Where(i) + " shows while gone, or is hidden while in play";
        if (!s.Shown[k]) continue;
        ++shown;
        const bool picked = d.PickActive && d.PickIndex == i;
        if (c.picture != (picked ? iGCard(s.PositionCard[k]) : iCard(s.PositionCard[k])))
            return Where(i) + " does not show its own face, grey exactly while picked";
        if (c.border) return Where(i) + " has a border";
    }
    if (shown != 52 - d.Score) return "the cards in play are not 52 - Score";
    if (d.Score < 0 || d.Score > 52 || d.Score % 2 != 0) return "Score outside 0..52 or odd";
    if (d.PickActive) {
        if (!playable(d.PickIndex)) return "the pick " + Where(d.PickIndex) + " is not a playable card";
        if (s.PickRank != s.PositionRank[static_cast<std::size_t>(d.PickIndex)]) return "PickRank is not the pick's";
    }
    if (game.PanelCount() != 2) return "not two panels";
    return {};
}

// The removed cards balance by the pair rule: rank r against partner(r).
template <typename State>
std::string Balanced(const State& s, int (*partner)(int rank)) {
    std::array<int, 14> gone{};
    for (int i = 0; i < 52; ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (!s.Shown[k]) ++gone[static_cast<std::size_t>(s.PositionRank[k])];
    }
    for (int r = 1; r <= 13; ++r) {
        const int p = partner(r);
        const int n = gone[static_cast<std::size_t>(r)];
        const int off = p == r ? n % 2 : n - gone[static_cast<std::size_t>(p)];
        if (off != 0) return "the removed cards of rank " + std::to_string(r) + " do not balance";
    }
    return {};
}

// Fourteen Out and Doublets: columns as the game lays them out.
inline std::string FreeColumns(const Game& game, const DealGlobals& d, std::span<const std::pair<int, int>> columns,
                               int (*partner)(int)) {
    const ColumnPairsState& s = dynamic_cast<const ColumnPairs&>(game).S();
    std::string f = Common(game, d, s, [&](int i) { return ColumnPairs::Playable(s, i); });
    if (!f.empty()) return f;
    for (const auto& [first, count] : columns) {
        int lowest = first - 1;  // of the shown run from the column's top
        for (int i = first; i < first + count && s.Shown[static_cast<std::size_t>(i)]; ++i) lowest = i;
        for (int i = lowest + 1; i < first + count; ++i)
            if (s.Shown[static_cast<std::size_t>(i)])
                return "column at " + Where(first) + " has a gap above " + Where(i);
        // A flag stays set on a hidden card: only shown cards are checked.
        for (int i = first; i <= lowest; ++i)
            if (s.CardFree[static_cast<std::size_t>(i)] != (i == lowest))
                return Where(i) + (i == lowest ? " is the lowest of its column but not free" : " is covered but free");
    }
    if (!d.PickActive && s.PickRank != 0 && d.Score == 0) return "PickRank is set with nothing picked yet";
    return Balanced(s, partner);
}

// Nestor and Vertical: columns columns of six, the reserve after them.
inline std::string ReserveColumns(const Game& game, const DealGlobals& d, int columns) {
    const ReservePairsState& s = dynamic_cast<const ReservePairs&>(game).S();
    const int columnCards = 6 * columns;
    std::string f = Common(game, d, s, [&](int i) {
        return s.Shown[static_cast<std::size_t>(i)] &&
               (i >= columnCards || i / columns == s.ColumnTop[static_cast<std::size_t>(i % columns)]);
    });
    if (!f.empty()) return f;
    for (int c = 0; c < columns; ++c) {
        const int top = s.ColumnTop[static_cast<std::size_t>(c)];
        if (top < -1 || top > 5) return "ColumnTop(" + std::to_string(c) + ") outside -1..5";
        for (int r = 0; r < 6; ++r)
            if (s.Shown[static_cast<std::size_t>(r * columns + c)] != (r <= top))
                return "column " + std::to_string(c) + " does not show exactly rows 0.." + std::to_string(top);
    }
    if (!d.PickActive && s.PickRank != 0) return "PickRank is set with nothing picked";
    return Balanced(s, +[](int r) { return r; });
}

// Fourteen Out's columns (first index, cards) and Doublets' (4c, 4).
inline constexpr std::pair<int, int> kFourteenColumns[] = {{0, 5},  {5, 5},  {10, 5}, {15, 5}, {20, 4}, {24, 4},
                                                           {28, 4}, {32, 4}, {36, 4}, {40, 4}, {44, 4}, {48, 4}};
inline constexpr std::pair<int, int> kDoubletsColumns[] = {{0, 4},  {4, 4},  {8, 4},  {12, 4}, {16, 4},
                                                           {20, 4}, {24, 4}, {28, 4}, {32, 4}, {36, 4},
                                                           {40, 4}, {44, 4}, {48, 4}};

}  // namespace column_checks

inline std::string FourteenInvariants(const Game& g, const DealGlobals& d) {
    return column_checks::FreeColumns(g, d, column_checks::kFourteenColumns, +[](int r) { return 14 - r; });
}
inline std::string DoubletsInvariants(const Game& g, const DealGlobals& d) {
    return column_checks::FreeColumns(g, d, column_checks::kDoubletsColumns, +[](int r) { return r; });
}
inline std::string NestorInvariants(const Game& g, const DealGlobals& d) {
    return column_checks::ReserveColumns(g, d, 8);
}
inline std::string VerticalInvariants(const Game& g, const DealGlobals& d) {
    return column_checks::ReserveColumns(g, d, 7);
}

}  // namespace corvalen::testing
