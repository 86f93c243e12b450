/*
 * Runs a matching game played from columns of overlapping cards and a reserve, on the layout a
 * ReservePairsGame supplies. Deal sets each column's height, Playable reads it to decide which
 * card is exposed, and Act lowers it when a pair goes. Completes adds the rank test to Playable;
 * Act and Actions both hand these two tests to the base class, so clicks and listed moves follow
 * one rule. Promise, Unmatched and Key work on snapshots for the search.
 */
#include "pairs/ReservePairs.h"

#include "pairs/KeyBits.h"

namespace corvalen {

namespace {

FaceUpPairs<ReservePairsState>::Places PlacesOf(const ReservePairsGame& game) {
    FaceUpPairs<ReservePairsState>::Places places{};
    // Column cards are numbered across the rows: with 8 columns, index 10 is column 2, row 1.
    for (int i = 0; i < game.ColumnCards(); ++i)
        places[static_cast<std::size_t>(i)] = {game.Left + ReservePairs::kColumnStep * (i % game.Columns),
                                               game.Top + game.RowStep * (i / game.Columns)};
    for (const ReserveRow& row : game.Reserve.value)
        for (int k = 0; k < row.count; ++k)
            places[static_cast<std::size_t>(row.first + k)] = {row.left + ReservePairs::kColumnStep * k, row.top};
    return places;
}

}  // namespace

ReservePairs::ReservePairs(DealContext& context, const WindowFrame& frame, const Rules& rules, const ReservePairsGame& game)
    : FaceUpPairs(context, frame, rules, PlacesOf(game)) {}

void ReservePairs::Deal(Pos& p, const ReservePairsGame& g) {
    DealFaceUp(p);
    // Entries past Columns are written neither here nor in Act, so they add the same amount to
    // Promise throughout a deal.
    for (int c = 0; c < g.Columns; ++c) p.s.ColumnTop[static_cast<std::size_t>(c)] = ReservePairsGame::kRows - 1;
}

bool ReservePairs::Playable(const ReservePairsState& s, int i, const ReservePairsGame& g) {
    if (i < 0 || i >= 52 || !s.Shown[static_cast<std::size_t>(i)]) return false;
    // A reserve card only has to be shown. With 7 columns, index 37 is row 5 of column 2, and
    // plays only while ColumnTop(2) is 5.
    return i >= g.ColumnCards() || i / g.Columns == s.ColumnTop[static_cast<std::size_t>(i % g.Columns)];
}

bool ReservePairs::Completes(const DealGlobals& deal, const ReservePairsState& s, int i, const ReservePairsGame& g) {
    return deal.PickActive && i != deal.PickIndex && Playable(s, i, g) &&
           s.PositionRank[static_cast<std::size_t>(i)] == s.PickRank;
}

Outcome ReservePairs::Act(Pos& p, Action a, const ReservePairsGame& g) {
    ReservePairsState& s = p.s;
    return ClickP1(
        p, a, [&](int i) { return Playable(s, i, g); },  // not a covered column card
        [&](int i) { return Completes(p.deal, s, i, g); },
        [&](int index, int pickIndex) {
            // Both cards were exposed, so they never share a column, and one step per card exposes
            // the next. A column at row 0 goes to -1, empty.
            if (index < g.ColumnCards()) --s.ColumnTop[static_cast<std::size_t>(index % g.Columns)];
            if (pickIndex < g.ColumnCards()) --s.ColumnTop[static_cast<std::size_t>(pickIndex % g.Columns)];
            s.PickRank = 0;
        });
}

void ReservePairs::Actions(const DealGlobals& deal, const ReservePairsState& s, ActionList& out,
                           const ReservePairsGame& g) {
    AddClicks(
        deal, out, [&](int i) { return Playable(s, i, g); }, [&](int i) { return Completes(deal, s, i, g); });
}

void ReservePairs::Forget(Snapshot<ReservePairsState>& position) {
    // A pair's removal leaves PickIndex as it was; nothing reads it until the next pick.
    if (!position.deal.PickActive) position.deal.PickIndex = 0;
}

int ReservePairs::Promise(const Snapshot<ReservePairsState>& position) {
    // Pairs that dig into the tallest columns first.
    int squares = 0;
    // Squaring favours the taller column: from heights 6 and 2, a card off the first leaves 25 + 4
    // = 29, off the second 36 + 1 = 37.
    for (const std::int16_t top : position.s.ColumnTop) squares += (top + 1) * (top + 1);
    return -squares;
}

bool ReservePairs::Unmatched(const Snapshot<ReservePairsState>& position, const ReservePairsGame& g) {
    const ReservePairsState& s = position.s;
    std::array<int, 14> left{};
    for (int i = 0; i < 52; ++i)
        if (s.Shown[static_cast<std::size_t>(i)]) ++left[static_cast<std::size_t>(s.PositionRank[static_cast<std::size_t>(i)])];
    for (const int n : left)
        if (n % 2 != 0) return true;
    for (int c = 0; c < g.Columns; ++c) {
        std::array<int, 14> inColumn{};
        for (int row = 0; row <= s.ColumnTop[static_cast<std::size_t>(c)]; ++row) {
            const std::size_t rank = static_cast<std::size_t>(s.PositionRank[static_cast<std::size_t>(row * g.Columns + c)]);
            // The counts in left are even by now, so a single card in a column passes. Two of a
            // rank's last two in one column fail, 4 > 2; two of four pass.
            if (2 * ++inColumn[rank] > left[rank]) return true;
        }
    }
    return false;
}

Key128 ReservePairs::Key(const Snapshot<ReservePairsState>& position, const ReservePairsGame& g) {
    const ReservePairsState& s = position.s;
    std::array<int, 14> reserve{};
    for (int i = g.ColumnCards(); i < 52; ++i)
        if (s.Shown[static_cast<std::size_t>(i)]) ++reserve[static_cast<std::size_t>(s.PositionRank[static_cast<std::size_t>(i)])];
    KeyBits key;  // at most 8 columns and 13 ranks: 63 bits
    // Adding 1 turns -1..5 into 0..6, which fits 3 bits, as does a rank's count of at most four.
    for (int c = 0; c < g.Columns; ++c) key.Add(static_cast<std::uint64_t>(s.ColumnTop[static_cast<std::size_t>(c)] + 1), 3);
    for (int rank = 1; rank <= 13; ++rank) key.Add(static_cast<std::uint64_t>(reserve[static_cast<std::size_t>(rank)]), 3);
    return key.Key();
}

}  // namespace corvalen
