// Card numbers, ranks and suits, and the shuffles that make the deal order.
#pragma once

#include <array>
#include <cstdint>
#include <random>

namespace corvalen {

// A card number: 1..52 for one pack (clubs, diamonds, hearts, spades; ace..king
// within each), 1..104 for two packs, n + 52 being the second pack's copy of n.
using CardNumber = std::int16_t;

// Rank 1 (ace) .. 13 (king) of card n, valid for 1..104.
constexpr int CardRank(int n) {
    const int r = n % 13;
    return r == 0 ? 13 : r;
}

// Suit index (n - 1) div 13: 0 clubs, 1 diamonds, 2 hearts, 3 spades; 4..7 for
// second-pack cards.
constexpr int CardSuit(int n) { return (n - 1) / 13; }

constexpr bool IsRedSuit(int suit) { return suit % 4 == 1 || suit % 4 == 2; }

// Uniform numbers in [0, 1) for the shuffle. Reseed() is called at every
// shuffle; implementations must never make two shuffles repeat each other.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual void Reseed() = 0;
    virtual float Next() = 0;
};

// std::mt19937 (whose output sequence the standard fixes) reseeded from the
// clock mixed with a counter and start-up entropy, so two shuffles within
// one clock tick still differ.
class ClockRandom final : public RandomSource {
public:
    ClockRandom();
    void Reseed() override;
    float Next() override;

private:
    std::mt19937 engine_;
    std::uint64_t entropy_;
    std::uint64_t counter_ = 0;
};

// A generator with a fixed seed that ignores Reseed(): deals that repeat, for
// tests and benchmarks.
class SeededRandom final : public RandomSource {
public:
    explicit SeededRandom(std::uint32_t seed) : engine_(seed) {}
    void Reseed() override {}
    float Next() override;

private:
    std::mt19937 engine_;
};

// The two arrays of the deal order; index 0 is unused.
struct DeckArrays {
    std::array<CardNumber, 105> ShuffleDeck{};
    std::array<CardNumber, 105> DealtDeck{};

    friend bool operator==(const DeckArrays&, const DeckArrays&) = default;
};

// Fisher-Yates from the top down over positions 1..n, then DealtDeck(1..n) :=
// ShuffleDeck(1..n). Positions above n are left as they are.
void Shuffle(DeckArrays& decks, int n, RandomSource& random);
inline void ShuffleDeck52(DeckArrays& decks, RandomSource& random) { Shuffle(decks, 52, random); }
inline void ShuffleDeck104(DeckArrays& decks, RandomSource& random) { Shuffle(decks, 104, random); }

}  // namespace corvalen
