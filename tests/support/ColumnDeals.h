// Deals for the column pair games (Fourteen Out, Doublets, Nestor, Vertical),
// which lay place i from DealtDeck(52 - i): cards put at chosen places, and
// deals built to be cleared pair by pair.
#pragma once

#include <array>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "support/Harness.h"

namespace corvalen::testing {

// The deal position (1-based) that place P1(i) is laid from.
constexpr int DealtAt(int i) { return 52 - i; }

// A deal order with the given cards at the given places, {place, card}; the
// other places take the remaining cards in ascending deal order.
inline std::vector<int> PlacesWith(const std::vector<std::pair<int, int>>& placeCard) {
    std::vector<std::pair<int, int>> placed;
    for (const auto& [place, card] : placeCard) placed.push_back({DealtAt(place), card});
    return OrderWith(placed);
}

// The places of a table as piles to take from, each listed top card first
// (a column, or a single reserve place), and the place pairs that taking
// the lowest card of two of them, step by step, removes.
inline std::vector<std::pair<int, int>> PairsDown(std::vector<std::vector<int>> piles,
                                                   const std::vector<std::pair<int, int>>& steps) {
    std::vector<std::pair<int, int>> pairs;
    for (const auto& [a, b] : steps) {
        auto& pa = piles.at(static_cast<std::size_t>(a));
        auto& pb = piles.at(static_cast<std::size_t>(b));
        if (pa.empty() || pb.empty()) throw std::logic_error("a step takes from an empty pile");
        pairs.push_back({pa.back(), pb.back()});
        pa.pop_back();
        pb.pop_back();
    }
    return pairs;
}

// A deal order that gives pair k of the place pairs the ranks ranks(k), each
// rank's cards in suit order.
template <typename Ranks>
std::vector<int> OrderOfPairs(const std::vector<std::pair<int, int>>& pairs, Ranks ranks) {
    std::array<int, 14> suitsUsed{};
    std::vector<std::pair<int, int>> placeCard;
    const auto next = [&](int rank) { return Card(rank, suitsUsed[static_cast<std::size_t>(rank)]++); };
    for (std::size_t k = 0; k < pairs.size(); ++k) {
        const auto [ra, rb] = ranks(static_cast<int>(k));
        placeCard.push_back({pairs[k].first, next(ra)});
        placeCard.push_back({pairs[k].second, next(rb)});
    }
    return PlacesWith(placeCard);
}

}  // namespace corvalen::testing
