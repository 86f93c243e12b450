// Aces Square deals built for play: the square and stock laid out as the
// program replays a deal, and one deal that plays out to the win.
#pragma once

#include <array>
#include <utility>
#include <vector>

#include "support/Harness.h"

namespace corvalen::testing {

// Position i of the square takes DealtDeck(52 - i); the stock gives
// DealtDeck(36) first, then DealtDeck(35), ...
inline std::vector<int> AcesOrder(const std::array<int, 16>& square, const std::vector<int>& stock) {
    std::vector<int> order(52);
    for (int i = 0; i < 16; ++i) order[static_cast<std::size_t>(51 - i)] = square[static_cast<std::size_t>(i)];
    for (std::size_t k = 0; k < stock.size(); ++k) order.at(35 - k) = stock[k];
    return order;
}

// A deal that plays out to the win:
// - column 0 holds the queen and king of clubs at 0 and 4; each pair taken
//   there is refilled with the next pair of the stock, 18 pairs of one suit
//   each (diamonds, hearts, spades, two ranks at a time);
// - the two and three of clubs share row 0 at 1 and 2;
// - clubs 4 and 5 at 3 and 5, 6 and 7 at 6 and 7, 8 and 9 at 8 and 9, 10 and
//   jack at 10 and 11;
// - the four aces fill row 3.
inline std::vector<int> StockOfPairs() {
    std::vector<int> stock;
    for (int suit : {kDiamonds, kHearts, kSpades})
        for (int rank = 2; rank <= 13; ++rank) stock.push_back(Card(rank, suit));
    return stock;
}
inline constexpr std::array<int, 16> kSquare = {
    Card(12, kClubs), Card(2, kClubs),  Card(3, kClubs),    Card(4, kClubs),
    Card(13, kClubs), Card(5, kClubs),  Card(6, kClubs),    Card(7, kClubs),
    Card(8, kClubs),  Card(9, kClubs),  Card(10, kClubs),   Card(11, kClubs),
    Card(1, kClubs),  Card(1, kDiamonds), Card(1, kHearts), Card(1, kSpades)};

// After the 18 pairs at 0 and 4 that use up the stock, the pair at 1 and 2, Consolidate, then these pairs win:
// spades queen and king at 0 and 2, clubs four and five at 1 and 3, six and
// seven at 4 and 5, eight and nine at 6 and 7, ten and jack at 8 and 9.
inline constexpr std::array<std::pair<int, int>, 5> kClosingPairs{{{0, 2}, {1, 3}, {4, 5}, {6, 7}, {8, 9}}};

}  // namespace corvalen::testing
