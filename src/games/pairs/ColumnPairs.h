// The base of Fourteen Out and Doublets: the whole deck face up in overlapping
// columns; the lowest card of a column is free, and two free cards that make a
// pair leave the table, each freeing the place before it. The games differ in
// their columns and their pair rule.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "pairs/FaceUpPairs.h"

namespace corvalen {

struct ColumnPairsState {
    std::array<CardNumber, 52> PositionCard{};  // the card each place shows or showed
    std::array<std::int16_t, 52> PositionRank{};
    std::array<bool, 52> CardFree{};  // once set, set until the next deal (hidden cards too)
    std::array<bool, 52> Shown{};     // P1(i) is on the table
    std::int16_t PickRank = 0;

    friend bool operator==(const ColumnPairsState&, const ColumnPairsState&) = default;
};

// One column: consecutive places from its top card down, 360 twips apart.
struct PairColumn {
    int first;  // index of its top card
    int count;
    int left, top;  // twips, of its top card
};

// What makes a game of this family: its columns and when two ranks pair.
struct ColumnPairsGame {
    Required<std::span<const PairColumn>> Columns;
    Required<bool (*)(int pickRank, int rank)> Pairs;
};

class ColumnPairs : public FaceUpPairs<ColumnPairsState> {
public:
    static constexpr int kCardStep = 360;  // twips between the cards of a column

    static void Deal(Pos& p, const ColumnPairsGame& g);
    static Outcome Act(Pos& p, Action a, const ColumnPairsGame& g);
    static void Actions(const DealGlobals& deal, const ColumnPairsState& s, ActionList& out,
                        const ColumnPairsGame& g);
    static void Forget(Snapshot<ColumnPairsState>& position);
    // For the search, lost: only a column's lowest card is free, so two
    // cards of one column never pair, and every card left must go in a pair
    // with one of another column. Lost when for some rank r and its partner
    // p the cards left cannot be so matched: as many of r as of p (for p = r
    // an even number), and no column holding more of r and p together than
    // there are of r left (for p = r, half of them).
    static bool Unmatched(const Snapshot<ColumnPairsState>& position, const ColumnPairsGame& g);
    // For the search: the places still on the table (52 bits). Which cards
    // are free follows from them, and the cards never move.
    static Key128 Key(const Snapshot<ColumnPairsState>& position);
    // P1(i) is on the table and free.
    static bool Playable(const ColumnPairsState& s, int i);
    // With a card picked, P1(i) is free and completes the pair.
    static bool Completes(const DealGlobals& deal, const ColumnPairsState& s, int i, const ColumnPairsGame& g);

protected:
    // The table of the game G, with its rules.
    ColumnPairs(DealContext& context, const Rules& rules, const ColumnPairsGame& game);
};

// The rules of the game G.
template <const ColumnPairsGame& G>
inline constexpr GameRules<ColumnPairsState> ColumnPairsRules{
    .Packs = Packs::One,
    .Deal = [](ColumnPairs::Pos& p) { ColumnPairs::Deal(p, G); },
    .Act = [](ColumnPairs::Pos& p, Action a) { return ColumnPairs::Act(p, a, G); },
    .Actions = [](const DealGlobals& d, const ColumnPairsState& s, ActionList& out) { ColumnPairs::Actions(d, s, out, G); },
    .Census = &ColumnPairs::Census,
    .Forget = &ColumnPairs::Forget,
    .Prune = [](const Snapshot<ColumnPairsState>& position) { return ColumnPairs::Unmatched(position, G); },
    .Key = &ColumnPairs::Key,
};

}  // namespace corvalen
