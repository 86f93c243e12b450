/*
 * Turns a game's column table and pair rule into the table layout, the deal, the clicks and the
 * search's tests. Deal has to run first: it frees the last place of each column, and from then on
 * Act frees places and hides cards but never reverses either. Act and Actions hand the same two
 * tests, Playable and Completes, to the base class, so the clicks listed are the clicks accepted.
 */
#include "pairs/ColumnPairs.h"

#include "pairs/KeyBits.h"

namespace corvalen {

namespace {

const WindowFrame kFrame{.Panels = 2};

FaceUpPairs<ColumnPairsState>::Places PlacesOf(const ColumnPairsGame& game) {
    FaceUpPairs<ColumnPairsState>::Places places{};
    // The columns must cover places 0 to 51 between them; a place left out would stay at (0, 0).
    for (const PairColumn& c : game.Columns.value)
        for (int k = 0; k < c.count; ++k)
            places[static_cast<std::size_t>(c.first + k)] = {c.left, c.top + ColumnPairs::kCardStep * k};
    return places;
}

}  // namespace

ColumnPairs::ColumnPairs(DealContext& context, const Rules& rules, const ColumnPairsGame& game)
    : FaceUpPairs(context, kFrame, rules, PlacesOf(game)) {}

void ColumnPairs::Deal(Pos& p, const ColumnPairsGame& g) {
    DealFaceUp(p);
    p.s.CardFree.fill(false);
    // A column with first 8 and count 4 frees place 11, so count must be at least 1.
    for (const PairColumn& c : g.Columns.value) p.s.CardFree[static_cast<std::size_t>(c.first + c.count - 1)] = true;
}

bool ColumnPairs::Playable(const ColumnPairsState& s, int i) {
    return i >= 0 && i < 52 && s.Shown[static_cast<std::size_t>(i)] && s.CardFree[static_cast<std::size_t>(i)];
}

bool ColumnPairs::Completes(const DealGlobals& deal, const ColumnPairsState& s, int i, const ColumnPairsGame& g) {
    // PickActive is tested first because PickIndex and PickRank can be left over from an earlier
    // pair.
    return deal.PickActive && i != deal.PickIndex && Playable(s, i) &&
           g.Pairs(s.PickRank, s.PositionRank[static_cast<std::size_t>(i)]);
}

Outcome ColumnPairs::Act(Pos& p, Action a, const ColumnPairsGame& g) {
    ColumnPairsState& s = p.s;
    return ClickP1(
        p, a, [&](int i) { return Playable(s, i); }, [&](int i) { return Completes(p.deal, s, i, g); },
        [&](int index, int pickIndex) {
            // Each frees the place before it: inside a column the card above; for a
            // column's top card the last of the column before, free since the deal.
            if (index > 0) s.CardFree[static_cast<std::size_t>(index - 1)] = true;
            if (pickIndex != 0) s.CardFree[static_cast<std::size_t>(pickIndex - 1)] = true;
        });
}

void ColumnPairs::Actions(const DealGlobals& deal, const ColumnPairsState& s, ActionList& out,
                          const ColumnPairsGame& g) {
    AddClicks(
        deal, out, [&](int i) { return Playable(s, i); }, [&](int i) { return Completes(deal, s, i, g); });
}

void ColumnPairs::Forget(Snapshot<ColumnPairsState>& position) {
    // A pair's removal leaves PickRank and PickIndex as they were; nothing
    // reads them until the next pick.
    if (position.deal.PickActive) return;
    // Cleared so that positions differing only in a finished pick no longer differ here.
    position.s.PickRank = 0;
    position.deal.PickIndex = 0;
}

// True proves the position lost; false proves nothing, since the order in which cards come free is
// not looked at.
bool ColumnPairs::Unmatched(const Snapshot<ColumnPairsState>& position, const ColumnPairsGame& g) {
    const ColumnPairsState& s = position.s;
    const std::span<const PairColumn> columns = g.Columns.value;
    std::array<std::array<int, 14>, 16> inColumn{};  // [column][rank]; at most 16 columns
    std::array<int, 14> left{};
    for (std::size_t c = 0; c < columns.size() && c < inColumn.size(); ++c)
        for (int i = columns[c].first; i < columns[c].first + columns[c].count; ++i)
            if (s.Shown[static_cast<std::size_t>(i)]) {
                const std::size_t rank = static_cast<std::size_t>(s.PositionRank[static_cast<std::size_t>(i)]);
                ++inColumn[c][rank];
                ++left[rank];
            }
    for (int r = 1; r <= 13; ++r) {
        int partner = 0, partners = 0;
        for (int q = 1; q <= 13; ++q)
            if (g.Pairs(r, q)) {
                partner = q;
                ++partners;
            }
        // A rank with no partner or several is passed over. Skipping the higher rank relies on
        // Pairs being symmetric.
        if (partners != 1 || partner < r) continue;  // each pair of ranks once
        const std::size_t a = static_cast<std::size_t>(r), b = static_cast<std::size_t>(partner);
        if (partner == r ? left[a] % 2 != 0 : left[a] != left[b]) return true;
        // The number of pairs still to make, each taking at most one card from a column. With two
        // 5s and two 9s left that pair, most is 2, so a column holding three of them is lost.
        const int most = partner == r ? left[a] / 2 : left[a];
        for (std::size_t c = 0; c < columns.size() && c < inColumn.size(); ++c)
            if ((partner == r ? inColumn[c][a] : inColumn[c][a] + inColumn[c][b]) > most) return true;
    }
    return false;
}

Key128 ColumnPairs::Key(const Snapshot<ColumnPairsState>& position) {
    KeyBits key;
    // One bit for each place in index order. The cards are not in the key, so it tells positions
    // apart only within one deal.
    for (const bool shown : position.s.Shown) key.Add(shown ? 1 : 0, 1);
    return key.Key();
}

}  // namespace corvalen
