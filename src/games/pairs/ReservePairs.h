// The base of Nestor and Vertical: columns of six overlapping cards and a
// reserve of single cards below them; the exposed card of a column and every
// reserve card may pair with another of the same rank. The games differ in the
// number of columns, the row step and the reserve places.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "games/pairs/FaceUpPairs.h"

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
    int columns;              // column c = index mod columns, row = index div columns
    int left, top, rowStep;   // twips: column 0's top card, and the step between rows
    std::span<const ReserveRow> reserve;

    static constexpr int kRows = 6;
    int ColumnCards() const { return columns * kRows; }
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
    // P1(i) may be picked: the exposed card of its column, or a reserve card still there.
    static bool Playable(const ReservePairsState& s, int i, const ReservePairsGame& g);
    // With a card picked, P1(i) is another playable card of its rank.
    static bool Completes(const DealGlobals& deal, const ReservePairsState& s, int i, const ReservePairsGame& g);

    // The rules of the game G, a constant of the game's own file.
    template <const ReservePairsGame& G>
    static Rules RulesOf() {
        return {
            .Packs = Packs::One,
            .Deal = [](Pos& p) { Deal(p, G); },
            .Act = [](Pos& p, Action a) { return Act(p, a, G); },
            .Actions = [](const DealGlobals& d, const ReservePairsState& s, ActionList& out) { Actions(d, s, out, G); },
            .Census = &Census,
            .Forget = &Forget,
            .Promise = &Promise,
        };
    }

protected:
    ReservePairs(DealContext& context, const WindowFrame& frame, const Rules& rules, const ReservePairsGame& game);
};

}  // namespace corvalen
