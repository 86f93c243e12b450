// What the pair games on a grid share: the deal, the pick, the grid refilled
// from the stock one place at a time, closing the gaps in reading order,
// Consolidate, and the card count.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "Game.h"
#include "Rules.h"

namespace corvalen {

// A grid of N places that the stock refills as soon as a card leaves: the
// card each place shows (0 for a gap) with its rank, and the picked card's rank.
template <std::size_t N>
struct RefilledGrid {
    std::array<CardNumber, N> PositionCard{};
    std::array<std::int16_t, N> PositionRank{};  // 0 for a gap
    std::int16_t PickRank = 0;  // read only while PickActive

    friend bool operator==(const RefilledGrid&, const RefilledGrid&) = default;
};

// A grid's deal from a full stock: no pick, no score, and lay(i) puts the
// next stock card on place i, from 0 up.
template <typename Lay>
void DealGrid(DealGlobals& deal, int places, Lay lay) {
    deal.StockCount = 52;
    deal.PickActive = false;
    deal.PickIndex = 0;
    for (int i = 0; i < places; ++i) lay(i);
    deal.Score = 0;
}

// A click on the card at i, of the given rank, that picks or drops: with
// nothing picked it picks the card; on the picked card it drops the pick.
// False for a click on another card while one is picked.
template <typename State>
bool PicksOrDrops(DealGlobals& deal, State& s, int i, int rank) {
    if (!deal.PickActive) {
        PickUp(deal, i);
        s.PickRank = static_cast<std::int16_t>(rank);
        return true;
    }
    if (i != deal.PickIndex) return false;
    deal.PickActive = false;
    s.PickRank = 0;
    return true;
}

// The next stock card goes to the place, shown plain; with the stock empty
// the place is left a gap.
template <std::size_t N>
void Refill(DealGlobals& deal, RefilledGrid<N>& s, int index) {
    const auto i = static_cast<std::size_t>(index);
    if (deal.StockCount != 0) {
        s.PositionCard[i] = TakeStockCard(deal);
        s.PositionRank[i] = static_cast<std::int16_t>(CardRank(s.PositionCard[i]));
    } else {
        s.PositionCard[i] = 0;
        s.PositionRank[i] = 0;
    }
}

// Every card after a gap moves to the lowest gap before it, so the cards end
// on the first places in the order they stood. True when a card moved.
template <std::size_t N>
bool CloseGaps(std::array<CardNumber, N>& card) {
    bool moved = false;
    for (std::size_t i = 1; i < N; ++i) {
        if (card[i] == 0) continue;
        for (std::size_t j = 0; j < i; ++j) {
            if (card[j] != 0) continue;
            card[j] = card[i];
            card[i] = 0;
            moved = true;
            break;
        }
    }
    return moved;
}

// Monte Carlo's and Aces Square's Consolidate: a Game menu item after a
// separator, and a button at (left, top).
inline GameCommand ConsolidateCommand(int id, int left, int top) {
    return {.id = id, .menuName = "mnuGameGroup", .menuCaption = "&Consolidate", .separatorBefore = true,
            .buttonCaption = "Consolidate", .left = left, .top = top, .width = 1215, .height = 375};
}

// For the search: what a pick left behind once it ended (its place and rank)
// is never read again.
template <typename State>
void ForgetPick(Snapshot<State>& position) {
    if (position.deal.PickActive) return;
    position.deal.PickIndex = 0;
    position.s.PickRank = 0;
}

// For the search: a refilled grid's rules read only the ranks on it, never
// the suits nor which place holds which rank, so positions alike in the ranks
// they hold play on alike.
template <std::size_t N>
void ForgetSuitsAndPlaces(Snapshot<RefilledGrid<N>>& position) {
    ForgetPick(position);
    if (position.deal.PickActive) return;
    RefilledGrid<N>& s = position.s;
    s.PositionCard = {};
    std::sort(s.PositionRank.begin(), s.PositionRank.end());
}

// The cards on the grid's places and in the stock, DealtDeck(1..StockCount).
template <std::size_t N>
void GridCensus(const DealGlobals& deal, const std::array<CardNumber, N>& card, CardCensus& out) {
    for (std::size_t i = 0; i < N; ++i)
        if (card[i] != 0) out.Add(card[i], "P1", static_cast<int>(i));
    for (int n = 1; n <= deal.StockCount; ++n) out.Add(deal.DealtDeck[static_cast<std::size_t>(n)], "DealtDeck", n);
}

}  // namespace corvalen
