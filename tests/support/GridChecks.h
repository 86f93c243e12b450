// The invariants of the pair games on a grid (Thirteens, Block Ten, Pairs,
// Monte Carlo) for the generic property test: what its checks of cards, table
// and moves leave to each game.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "pairs/frmBlockTen.h"
#include "pairs/frmMonte.h"
#include "pairs/frmPairs.h"
#include "pairs/frmThirteen.h"

namespace corvalen::testing {

// How many cards of each rank have left play: those neither on the grid nor
// in the stock.
template <std::size_t N>
std::array<int, 14> RemovedByRank(const DealGlobals& d, const std::array<CardNumber, N>& card) {
    // Starts from the four cards a deck holds of each rank and takes off those still in play: two
    // kings on the grid and one in the stock leave removed[13] at 4 - 2 - 1 = 1. Slot 0 only pads,
    // so that ranks index directly.
    std::array<int, 14> removed{0, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4};
    for (const CardNumber c : card)
        if (c != 0) --removed[static_cast<std::size_t>(CardRank(c))];
    // The stock is DealtDeck(1) to DealtDeck(StockCount), counted from 1; entries above that are
    // already dealt and must not count.
    for (int n = 1; n <= d.StockCount; ++n) --removed[static_cast<std::size_t>(CardRank(d.DealtDeck[static_cast<std::size_t>(n)]))];
    return removed;
}

// What the four share: the count of cards, the pick and the faces on the
// table, panel 3 in the game's own form.
template <std::size_t N>
std::string GridInvariants(const Game& game, const DealGlobals& d, const std::array<CardNumber, N>& card,
                           int pickRank, std::string_view deckLabel) {
    int shown = 0;
    for (const CardNumber c : card) shown += c != 0 ? 1 : 0;
    // Each card that leaves scores one point. With 25 places, a fresh deal gives 25 + 27 = 52, and
    // one refilled pair gives 25 + 25 = 52 - 2.
    if (shown + d.StockCount != 52 - d.Score) return "shown + stock is not 52 - Score";
    // A full grid takes N cards at the deal and the stock only shrinks after that, so 52 - N is
    // its ceiling.
    if (d.StockCount < 0 || d.StockCount > 52 - static_cast<int>(N)) return "the stock count is off";
    if (d.PickActive) {
        // The range tests come first because the last one indexes the grid with PickIndex.
        if (d.PickIndex < 0 || d.PickIndex >= static_cast<int>(N) || card[static_cast<std::size_t>(d.PickIndex)] == 0)
            return "the pick is no card of the grid";
        // PickRank is compared only while a pick is active; without one it may hold anything.
        if (pickRank != CardRank(card[static_cast<std::size_t>(d.PickIndex)])) return "PickRank is not the picked card's";
    }
    const CardTable& t = game.Table();
    for (int i = 0; i < static_cast<int>(N); ++i) {
        const CardNumber c = card[static_cast<std::size_t>(i)];
        // The grid index i serves directly as the control number, so P1 must hold the table's
        // first N controls.
        if (t.Visible(i) != (c != 0)) return "P1(" + std::to_string(i) + ") shows a gap or hides a card";
        const bool picked = d.PickActive && d.PickIndex == i;
        // The picked card must show its iGCard face and the others iCard. A gap's picture is not
        // compared, as it is hidden.
        if (c != 0 && t.GetPicture(i) != (picked ? iGCard(c) : iCard(c)))
            return "P1(" + std::to_string(i) + ") shows the wrong face";
    }
    if (game.Panel(3) != Labelled(deckLabel, d.StockCount)) return "panel 3 reads " + game.Panel(3);
    // An empty string means that everything holds; callers chain further checks on f.empty().
    return {};
}

// The three refilled grids: every place shown while the stock lasts, and the
// rank kept beside each card.
template <std::size_t N>
std::string RefilledInvariants(const Game& game, const DealGlobals& d, const RefilledGrid<N>& s) {
    std::string f = GridInvariants(game, d, s.PositionCard, s.PickRank, "Cards Left in Deck:");
    for (std::size_t i = 0; i < N && f.empty(); ++i) {
        const CardNumber c = s.PositionCard[i];
        // A gap must keep rank 0, not the rank of the card that left it.
        if (s.PositionRank[i] != (c != 0 ? CardRank(c) : 0)) f = "PositionRank(" + std::to_string(i) + ") is off";
        if (c == 0 && d.StockCount > 0) f = "a gap while the stock lasts";
    }
    return f;
}

inline std::string ThirteenInvariants(const Game& game, const DealGlobals& d) {
    // The cast to a reference throws std::bad_cast if the game is of another class.
    const ThirteenState& s = dynamic_cast<const frmThirteen&>(game).S();
    std::string f = RefilledInvariants(game, d, s);
    const auto removed = RemovedByRank(d, s.PositionCard);
    // A pair takes ranks adding up to 13, so an ace gone means a queen gone too. Rank 13 has no
    // partner here and is left unchecked.
    for (int r = 1; r <= 6 && f.empty(); ++r)
        if (removed[static_cast<std::size_t>(r)] != removed[static_cast<std::size_t>(13 - r)])
            f = "removed cards of rank " + std::to_string(r) + " and " + std::to_string(13 - r) + " do not balance";
    return f;
}

inline std::string BlockTenInvariants(const Game& game, const DealGlobals& d) {
    const BlockTenState& s = dynamic_cast<const frmBlockTen&>(game).S();
    std::string f = RefilledInvariants(game, d, s);
    if (f.empty() && d.StockCount % 2 != 0) f = "odd stock";
    // The four tens stay, so at most 52 - 4 = 48 cards can score.
    if (f.empty() && d.Score > 48) f = "Score above 48";
    const auto removed = RemovedByRank(d, s.PositionCard);
    if (f.empty() && removed[10] != 0) f = "a ten left the table";
    // Partners add up to 10: 1 with 9, down to 4 with 6. Rank 5 would partner itself, so it is
    // tested for evenness below.
    for (int r = 1; r <= 4 && f.empty(); ++r)
        if (removed[static_cast<std::size_t>(r)] != removed[static_cast<std::size_t>(10 - r)])
            f = "removed cards of rank " + std::to_string(r) + " and " + std::to_string(10 - r) + " do not balance";
    for (const int r : {5, 11, 12, 13})
        if (f.empty() && removed[static_cast<std::size_t>(r)] % 2 != 0)
            f = "an odd number of rank " + std::to_string(r) + " removed";
    return f;
}

template <std::size_t N>
std::string EveryRankEven(const DealGlobals& d, const std::array<CardNumber, N>& card) {
    const auto removed = RemovedByRank(d, card);
    // Pairs of equal rank take 0, 2 or 4 cards of it; the lowest rank that breaks this is
    // reported.
    for (int r = 1; r <= 13; ++r)
        if (removed[static_cast<std::size_t>(r)] % 2 != 0) return "an odd number of rank " + std::to_string(r) + " removed";
    return {};
}

inline std::string PairsInvariants(const Game& game, const DealGlobals& d) {
    const PairsState& s = dynamic_cast<const frmPairs&>(game).S();
    std::string f = RefilledInvariants(game, d, s);
    // Pairs draw two cards at a time from an odd stock, until a last single card fills one of two
    // gaps and leaves 0, the one even count allowed.
    if (f.empty() && d.StockCount != 0 && d.StockCount % 2 == 0) f = "even stock";
    if (f.empty()) f = EveryRankEven(d, s.PositionCard);
    return f;
}

inline std::string MonteInvariants(const Game& game, const DealGlobals& d) {
    const MonteState& s = dynamic_cast<const frmMonte&>(game).S();
    // The refilled checks are not used here, so gaps may stand while stock remains.
    std::string f = GridInvariants(game, d, s.PositionCard, s.PickRank, "Cards Left in Deck: ");
    if (f.empty() && !game.GameCommandEnabled(frmMonte::kConsolidate)) f = "Consolidate is disabled";
    if (f.empty()) f = EveryRankEven(d, s.PositionCard);
    return f;
}

}  // namespace corvalen::testing
