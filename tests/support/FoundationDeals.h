// Deals for the foundation games, which take the aces out of the shuffled
// order before they deal: a fixture names the deal order it wants once the
// aces are out, and where in the shuffled order the aces stand.
#pragma once

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "Cards.h"
#include "support/Harness.h"

namespace corvalen::testing {

// The ace numbers of one pack (1, 14, 27, 40) or of two.
inline std::vector<int> AceNumbers(int cards) {
    std::vector<int> aces;
    for (int n = 1; n <= cards; n += 13) aces.push_back(n);
    return aces;
}

// DealtDeck(1..cards - aces) as a fixture wants it: the given cards at the
// given positions (1-based), the other positions taking the remaining
// non-aces in ascending order.
inline std::vector<int> NonAcesWith(const std::vector<std::pair<int, int>>& placed, int cards = 52) {
    const int n = cards - cards / 13;
    std::vector<int> order(static_cast<std::size_t>(n), 0);
    std::vector<bool> used(static_cast<std::size_t>(cards) + 1, false);
    for (const auto& [position, card] : placed) {
        if (CardRank(card) == 1) throw std::logic_error("an ace placed among the dealt cards");
        order.at(static_cast<std::size_t>(position - 1)) = card;
        used.at(static_cast<std::size_t>(card)) = true;
    }
    int next = 1;
    for (int& slot : order) {
        if (slot != 0) continue;
        while (used[static_cast<std::size_t>(next)] || CardRank(next) == 1) ++next;
        slot = next++;
    }
    return order;
}

// The shuffled order (ShuffleDeck(1..)) that deals `dealt` once the aces are
// out: the aces, in ascending number, at the given positions (1-based), the
// dealt cards in order at the others.
inline std::vector<int> WithAcesAt(const std::vector<int>& dealt, const std::vector<int>& acePositions) {
    const std::size_t n = dealt.size() + acePositions.size();
    const std::vector<int> aces = AceNumbers(static_cast<int>(n));
    if (aces.size() != acePositions.size()) throw std::logic_error("one position for each ace");
    std::vector<int> order(n, 0);
    for (std::size_t a = 0; a < aces.size(); ++a) order.at(static_cast<std::size_t>(acePositions[a] - 1)) = aces[a];
    std::size_t next = 0;
    for (int& slot : order)
        if (slot == 0) slot = dealt.at(next++);
    return order;
}

// The aces at the end of the shuffled order.
inline std::vector<int> AcesLast(const std::vector<int>& dealt) {
    const int cards = static_cast<int>(dealt.size() * 13 / 12);
    std::vector<int> positions;
    for (int p = static_cast<int>(dealt.size()) + 1; p <= cards; ++p) positions.push_back(p);
    return WithAcesAt(dealt, positions);
}

// What a player sees of a table: Snapshot without the pictures that hidden
// controls keep.
inline std::vector<std::string> SeenOf(const CardTable& table) {
    std::vector<std::string> lines = Snapshot(table);
    for (int id = 0; id < table.Count(); ++id)
        if (!table.Visible(id)) lines[static_cast<std::size_t>(id)] = std::to_string(id) + ": hidden";
    return lines;
}

// 1, 2, ..., n: the ascending order.
inline std::vector<int> Ascending(int n) {
    std::vector<int> order;
    for (int c = 1; c <= n; ++c) order.push_back(c);
    return order;
}

}  // namespace corvalen::testing
