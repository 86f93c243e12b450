// The base of Nestor and Vertical: columns of six overlapping cards and a
// reserve of single cards below them; the exposed card of a column and every
// reserve card may pair with another of the same rank. The games differ in the
// number of columns, the row step and the reserve places.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "pairs/FaceUpPairs.h"

namespace corvalen {

struct ReservePairsState {
    std::array<CardNumber, 52> PositionCard{};  // the card each place shows or showed
    std::array<std::int16_t, 52> PositionRank{};
    std::array<std::int16_t, 8> ColumnTop{};  // row of each column's exposed card; -1 when empty
    std::array<bool, 52> Shown{};             // P1(i) is on the table
    std::int16_t PickRank = 0;

    friend bool operator==(const ReservePairsState&, const ReservePairsState&) = default;
};

// A row of reserve places, consecutive indices 1200 twips apart.
struct ReserveRow {
    int first, count;
    int left, top;  // twips, of its first place
};

// What makes a game of this family: its columns and its reserve.
struct ReservePairsGame {
    Required<int> Columns;  // column c = index mod Columns, row = index div Columns
    // Twips: column 0's top card, and the step between rows.
    Required<int> Left;
    Required<int> Top;
    Required<int> RowStep;
    Required<std::span<const ReserveRow>> Reserve;

    static constexpr int kRows = 6;
    constexpr int ColumnCards() const { return Columns * kRows; }
};

class ReservePairs : public FaceUpPairs<ReservePairsState> {
public:
    static constexpr int kColumnStep = 1200;  // twips between columns, and between reserve places

    static void Deal(Pos& p, const ReservePairsGame& g);
    static Outcome Act(Pos& p, Action a, const ReservePairsGame& g);
    static void Actions(const DealGlobals& deal, const ReservePairsState& s, ActionList& out,
                        const ReservePairsGame& g);
    static void Forget(Snapshot<ReservePairsState>& position);
    static int Promise(const Snapshot<ReservePairsState>& position);
    // For the search, lost: only a column's exposed card plays, so two cards
    // of one column never pair, and every card left must go in a pair with
    // one of its rank from another column or the reserve. Lost when a rank
    // has an odd number of cards left, or a column holds more than half of
    // them.
    static bool Unmatched(const Snapshot<ReservePairsState>& position, const ReservePairsGame& g);
    // For the search: each column's height (3 bits) and how many cards of
    // each rank the reserve holds (3 bits): every reserve card plays, so
    // which of its places holds which never counts.
    static Key128 Key(const Snapshot<ReservePairsState>& position, const ReservePairsGame& g);
    // P1(i) may be picked: the exposed card of its column, or a reserve card still there.
    static bool Playable(const ReservePairsState& s, int i, const ReservePairsGame& g);
    // With a card picked, P1(i) is another playable card of its rank.
    static bool Completes(const DealGlobals& deal, const ReservePairsState& s, int i, const ReservePairsGame& g);

protected:
    // The table of the game G, with its frame and rules.
    ReservePairs(DealContext& context, const WindowFrame& frame, const Rules& rules, const ReservePairsGame& game);
};

// The rules of the game G.
template <const ReservePairsGame& G>
inline constexpr GameRules<ReservePairsState> ReservePairsRules{
    .Packs = Packs::One,
    .Deal = [](ReservePairs::Pos& p) { ReservePairs::Deal(p, G); },
    .Act = [](ReservePairs::Pos& p, Action a) { return ReservePairs::Act(p, a, G); },
    .Actions = [](const DealGlobals& d, const ReservePairsState& s,
                  ActionList& out) { ReservePairs::Actions(d, s, out, G); },
    .Census = &ReservePairs::Census,
    .Forget = &ReservePairs::Forget,
    .Promise = &ReservePairs::Promise,
    .Prune = [](const Snapshot<ReservePairsState>& position) { return ReservePairs::Unmatched(position, G); },
    .Key = [](const Snapshot<ReservePairsState>& position) { return ReservePairs::Key(position, G); },
};

}  // namespace corvalen
