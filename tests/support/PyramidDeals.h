// Deals for the tests of Pyramid, Pyramid 2 and Triangle: where each table
// position's card lies in the deal order, the pair rule as a table, and the
// cards of a deal built to be won.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "support/Harness.h"

namespace corvalen::testing {

// Position i of the pyramid or the triangle takes DealtDeck(52 - i).
constexpr int DealtAt(int i) { return 52 - i; }

// Two free cards of these ranks, the first picked, the second clicked.
struct PairCase {
    int first;
    int second;
    bool removed;
};
inline void PrintTo(const PairCase& c, std::ostream* os) {
    *os << c.first << " with " << c.second << (c.removed ? " pairs" : " does not pair");
}
inline std::string PairName(const PairCase& c) {
    return "Rank" + std::to_string(c.first) + "With" + std::to_string(c.second);
}
inline const std::vector<PairCase>& PairCases() {
    static const std::vector<PairCase> cases{
        {1, 12, true}, {12, 1, true}, {2, 11, true}, {3, 10, true}, {4, 9, true}, {5, 8, true}, {6, 7, true},
        {6, 6, false}, {7, 7, false}, {1, 11, false}, {12, 13, false}, {1, 13, false}, {5, 9, false}};
    return cases;
}

// The 24 cards of ranks 1..6 and, for each, its partner to 13 in the same
// suit, in the same order.
inline std::vector<int> LowCards() {
    std::vector<int> cards;
    for (int suit : {kClubs, kDiamonds, kHearts, kSpades})
        for (int rank = 1; rank <= 6; ++rank) cards.push_back(Card(rank, suit));
    return cards;
}
inline int PartnerOf(int card) { return Card(13 - CardRank(card), CardSuit(card)); }

// The order in which the 28 cards of a pyramid become free when each row is
// cleared before the row above: row 6 left to right, then row 5, ... the apex last.
inline std::vector<int> PyramidClearingOrder() {
    std::vector<int> order;
    for (int r = 6; r >= 0; --r)
        for (int k = 0; k <= r; ++k) order.push_back(r * (r + 1) / 2 + k);
    return order;
}

// What the player sees of a table, for comparing two moments: each control's
// place and, while it shows, its picture and border; then the z-order. (A
// hidden place keeps the picture it last showed, which no one sees.)
inline std::vector<std::string> ShownTable(const CardTable& table) {
    std::vector<std::string> lines;
    for (int id = 0; id < table.Count(); ++id) {
        const CardControl& c = table[id];
        std::string line = std::to_string(id) + " at " + std::to_string(c.left) + "," + std::to_string(c.top);
        if (!c.visible) {
            line += " hidden";
        } else {
            line += " shows " + std::to_string(static_cast<int>(c.picture.kind)) + "/" + std::to_string(c.picture.index);
            if (c.border) line += " with border";
        }
        lines.push_back(line);
    }
    std::string z = "z-order:";
    for (const int id : table.ZOrder()) z += " " + std::to_string(id);
    lines.push_back(z);
    return lines;
}

}  // namespace corvalen::testing
