// Shuffled deals whose verdict the search finds within a few milliseconds,
// one game of each family, laid as the tests lay deals (Harness::Lay,
// QtStartFixture::Open): for the verdict panel, hints and winnable deals only.
#pragma once

#include <vector>

#include "support/Harness.h"

namespace corvalen::testing {

// Holds fixed card orders whose search result is known beforehand, so that a test can lay one and
// compare the answer. An order is paired with its game where a table mixes games; the functions
// that serve one game return bare orders, and the caller has to open that game itself. The lists
// are function-local statics, built on the first call and shared by later callers, so references
// and pointers to them stay good. Tests pick deals by index, which makes the order of the entries
// something to keep.
struct VerdictDeal {
    int game;                // catalogue index
    // Shifted by one against DealtDeck: order[0] is DealtDeck(1) and order[51] is DealtDeck(52).
    // In the Golf deal below that begins 34, 16, 20, DealtDeck(3) is 20.
    std::vector<int> order;  // DealtDeck(1..52)
};

// Winnable, and lost, deals of the sequence, pyramid, pair, stock and
// foundation games.
inline const std::vector<VerdictDeal>& WinnableDeals() {
    // Index 0 has to stay Golf and index 2 Monte Carlo, because the adviser's tests take those
    // entries by number and play them by those games' rules. A deal added at the end moves
    // neither.
    static const std::vector<VerdictDeal> deals = {
        {games::kGolf, {34, 16, 20, 38, 3,  7,  5,  33, 23, 52, 9,  21, 4,  37, 39, 1,  19, 6,
                        8,  15, 42, 14, 35, 47, 10, 25, 2,  51, 24, 11, 29, 40, 32, 18, 31, 13,
                        45, 48, 28, 36, 41, 22, 12, 44, 30, 26, 49, 43, 17, 27, 50, 46}},
        {games::kPyramid, {19, 12, 5,  7,  1,  4,  30, 21, 26, 11, 15, 49, 40, 20, 31, 28, 22, 27,
                           38, 10, 13, 41, 8,  48, 3,  43, 50, 46, 23, 51, 45, 17, 32, 37, 44, 16,
                           33, 18, 2,  36, 47, 42, 25, 35, 6,  39, 52, 34, 14, 24, 9,  29}},
        {games::kMonteCarlo, {9,  44, 2,  47, 5,  33, 28, 13, 20, 3,  45, 17, 38, 27, 25, 43, 4,  6,
                              12, 39, 11, 29, 42, 16, 32, 14, 1,  22, 34, 8,  19, 37, 35, 7,  15, 24,
                              30, 50, 23, 21, 10, 51, 46, 48, 52, 49, 36, 41, 40, 18, 26, 31}},
        {games::kRobert, {15, 1,  30, 18, 39, 51, 32, 11, 23, 22, 7,  47, 35, 8,  49, 24, 38, 26,
                          27, 20, 19, 28, 5,  4,  3,  17, 44, 6,  33, 21, 9,  10, 37, 12, 52, 40,
                          2,  16, 41, 14, 13, 25, 50, 36, 48, 34, 46, 45, 31, 43, 29, 42}},
        {games::kCarpet, {5,  49, 21, 31, 50, 36, 32, 12, 15, 18, 11, 47, 30, 22, 29, 8,  52, 26,
                          7,  44, 38, 48, 51, 35, 23, 14, 45, 20, 43, 16, 17, 6,  2,  46, 41, 24,
                          28, 33, 19, 40, 37, 34, 1,  10, 42, 9,  13, 4,  25, 27, 3,  39}},
        {games::kTreasureTrove, {36, 30, 11, 1,  33, 35, 28, 52, 39, 6,  37, 19, 26, 38, 12, 23, 40, 17,
                                 45, 16, 50, 18, 48, 15, 34, 25, 9,  3,  29, 7,  13, 22, 10, 21, 20, 43,
                                 24, 49, 46, 5,  31, 41, 42, 47, 32, 44, 27, 51, 14, 2,  4,  8}},
    };
    return deals;
}

// Has no Robert entry, so its indexes part from WinnableDeals after the third: index 3 is Robert
// there but Carpet here. Find a family by its game field, not by an index from the other table.
inline const std::vector<VerdictDeal>& LostDeals() {
    static const std::vector<VerdictDeal> deals = {
        {games::kGolf, {5,  39, 23, 7,  32, 2,  48, 12, 11, 38, 22, 21, 27, 51, 25, 29, 16, 31,
                        30, 19, 9,  40, 26, 4,  28, 20, 42, 6,  3,  37, 34, 8,  46, 44, 33, 13,
                        14, 41, 52, 49, 15, 1,  17, 43, 45, 47, 36, 50, 35, 10, 24, 18}},
        {games::kPyramid, {43, 36, 23, 16, 10, 4,  37, 44, 17, 49, 26, 38, 28, 3,  5,  21, 52, 12,
                           11, 22, 19, 35, 29, 31, 34, 8,  39, 45, 46, 32, 9,  18, 51, 30, 14, 15,
                           6,  47, 50, 41, 40, 27, 48, 42, 7,  13, 24, 25, 33, 2,  20, 1}},
        {games::kMonteCarlo, {30, 43, 9,  8,  41, 42, 50, 24, 5,  14, 36, 38, 17, 47, 27, 52, 32, 2,
                              1,  28, 7,  51, 31, 33, 15, 3,  44, 25, 19, 18, 45, 22, 20, 13, 37, 34,
                              46, 21, 11, 12, 16, 10, 29, 39, 49, 4,  26, 35, 6,  48, 40, 23}},
        {games::kCarpet, {16, 28, 6,  14, 42, 26, 15, 2,  20, 13, 45, 17, 29, 32, 9,  10, 41, 30,
                          23, 31, 49, 12, 50, 35, 22, 21, 1,  3,  25, 38, 5,  48, 11, 24, 47, 8,
                          39, 7,  19, 51, 27, 34, 18, 43, 46, 36, 40, 33, 4,  37, 44, 52}},
        {games::kTreasureTrove, {20, 41, 31, 23, 50, 51, 47, 43, 29, 6,  14, 48, 34, 21, 27, 22, 42, 45,
                                 37, 32, 3,  52, 16, 36, 7,  33, 4,  10, 30, 13, 2,  8,  46, 40, 28, 9,
                                 49, 44, 11, 25, 1,  19, 38, 39, 17, 26, 18, 5,  35, 24, 12, 15}},
    };
    return deals;
}

// Two more Golf shuffles the search proves lost.
inline const std::vector<std::vector<int>>& MoreLostGolfDeals() {
    // Together with the Golf entry of LostDeals these give three different lost orders, so a test
    // can tell from the cards dealt which shuffle was taken.
    static const std::vector<std::vector<int>> deals = {
        {7,  50, 22, 19, 34, 51, 33, 20, 40, 32, 45, 2,  1,  24, 41, 46, 49, 27, 4,  35, 21, 3,  36, 8,  31, 25,
         5,  48, 26, 44, 13, 17, 47, 6,  15, 30, 43, 10, 9,  23, 39, 52, 37, 16, 29, 12, 38, 28, 14, 42, 18, 11},
        {50, 17, 32, 49, 11, 25, 10, 3,  24, 35, 27, 51, 41, 15, 13, 8,  30, 48, 21, 33, 4,  22, 23, 14, 26, 2,
         19, 37, 42, 52, 5,  28, 9,  18, 40, 39, 43, 34, 7,  20, 1,  29, 31, 38, 45, 47, 36, 12, 16, 44, 46, 6},
    };
    return deals;
}

// A Robert shuffle the search cannot decide within its 10 seconds.
inline const std::vector<int>& SlowRobert() {
    // Carries no game index, so open kRobert before laying it.
    static const std::vector<int> order = {52, 12, 20, 21, 19, 23, 11, 18, 42, 22, 24, 41, 7,  8,  16, 27, 44, 14,
                                           34, 48, 31, 26, 3,  37, 32, 47, 36, 51, 15, 17, 1,  33, 2,  13, 45, 5,
                                           10, 9,  38, 39, 30, 40, 46, 28, 29, 35, 25, 49, 6,  43, 50, 4};
    return order;
}

// A Fourteen Out deal with no pair to take at all: no move from the deal on.
inline const std::vector<int>& StuckFourteenOut() {
    // The adviser answers this deal without a search, so a test can lay it and expect the count of
    // background jobs to stand still.
    static const std::vector<int> order = {52, 31, 14, 29, 13, 23, 25, 5,  21, 20, 15, 8,  41, 19, 11, 9,  26, 33,
                                           48, 7,  18, 16, 10, 50, 3,  45, 34, 6,  44, 36, 49, 1,  17, 4,  47, 24,
                                           39, 28, 27, 37, 51, 32, 42, 22, 46, 40, 2,  30, 38, 43, 35, 12};
    return order;
}

}  // namespace corvalen::testing
