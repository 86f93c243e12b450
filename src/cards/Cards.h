// Card numbers, ranks and suits, and the shuffles that make the deal order.
#pragma once

#include <array>
#include <cstdint>
#include <utility>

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

// Every deal is made from its deal number, 1..4294967295: the number seeds
// the deal's own generator, whose draws make the shuffle.
using DealNumber = std::uint32_t;
inline constexpr DealNumber kLowestDealNumber = 1;
inline constexpr DealNumber kHighestDealNumber = 4294967295u;

// The "next random number" of a deal's shuffle: SplitMix64 (Steele, Lea and
// Flood) started at the deal number, each draw the top 24 bits of an output
// as a single-precision number in [0, 1), exact and never 1. Written out here
// so that a number deals the same cards with every compiler, platform and
// library version; never replace it with a standard distribution, whose
// output the standard leaves open.
class DealRandom {
public:
    explicit DealRandom(DealNumber number) : state_(number) {}
    std::uint64_t NextBits() {
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    float Next() { return static_cast<float>(NextBits() >> 40) * (1.0f / 16777216.0f); }

private:
    std::uint64_t state_;
};

// The two arrays of the deal order; index 0 is unused.
struct DeckArrays {
    std::array<CardNumber, 105> ShuffleDeck{};
    std::array<CardNumber, 105> DealtDeck{};

    friend bool operator==(const DeckArrays&, const DeckArrays&) = default;
};

// Where the numbers of new deals come from: uniform in 1..4294967295.
// Reseed() seeds the source (at start-up).
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual void Reseed() = 0;
    virtual DealNumber NextDealNumber() = 0;
    // A source for tests may name the deal order of a number it draws: then
    // it writes positions 1..n of decks' two arrays and answers true. Every
    // other number deals its own shuffle.
    virtual bool OrderOf(DealNumber number, int n, DeckArrays& decks) const {
        (void)number, (void)n, (void)decks;
        return false;
    }
};

// Each number drawn from the clock, mixed with a counter and start-up
// entropy, so that two deals within one clock tick, or two copies of the
// program started together, still differ.
class ClockRandom final : public RandomSource {
public:
    ClockRandom();
    void Reseed() override;
    DealNumber NextDealNumber() override;

private:
    std::uint64_t entropy_;
    std::uint64_t counter_ = 0;
};

// Numbers from a fixed seed, the same in every run (Reseed changes nothing):
// deals that repeat, for tests and benchmarks.
class SeededRandom final : public RandomSource {
public:
    explicit SeededRandom(std::uint64_t seed) : random_(static_cast<DealNumber>(seed ^ (seed >> 32))) {}
    void Reseed() override {}
    DealNumber NextDealNumber() override;

private:
    DealRandom random_;
};

// The shuffle: ShuffleDeck(i) := i, then Fisher-Yates from the top down
// over positions 1..n, j := 1 + floor(range x r) with r = next(), then
// DealtDeck(1..n) := ShuffleDeck(1..n). Positions above n are left as they are.
template <typename Next>
void ShuffleWith(DeckArrays& decks, int n, Next&& next) {
    int range = n;
    for (int i = 1; i <= n; ++i) decks.ShuffleDeck[static_cast<std::size_t>(i)] = static_cast<CardNumber>(i);
    for (int i = n; i >= 1; --i) {
        const float r = next();
        // Exact in a double: range has 7 bits and r 24.
        int j = 1 + static_cast<int>(static_cast<double>(range) * static_cast<double>(r));
        if (j > i) j = i;  // a source that returns 1.0 must not step outside 1..i
        if (j < 1) j = 1;
        std::swap(decks.ShuffleDeck[static_cast<std::size_t>(i)], decks.ShuffleDeck[static_cast<std::size_t>(j)]);
        --range;
    }
    for (int i = 1; i <= n; ++i) decks.DealtDeck[static_cast<std::size_t>(i)] = decks.ShuffleDeck[static_cast<std::size_t>(i)];
}

// One shuffle of n cards with the deal's generator: the first from a fresh
// DealRandom(number); a game that refuses it shuffles again with the same
// generator, so the number names the shuffle the game accepts.
inline void Shuffle(DeckArrays& decks, int n, DealRandom& random) {
    ShuffleWith(decks, n, [&random] { return random.Next(); });
}
inline void ShuffleDeck52(DeckArrays& decks, DealRandom& random) { Shuffle(decks, 52, random); }
inline void ShuffleDeck104(DeckArrays& decks, DealRandom& random) { Shuffle(decks, 104, random); }

}  // namespace corvalen
