#include "Cards.h"

#include <chrono>
#include <cmath>
#include <utility>

namespace corvalen {

namespace {

// 24 random bits as a float in [0, 1): exact, never 1.
float UnitFloat(std::mt19937& engine) {
    return static_cast<float>(engine() >> 8) * (1.0f / 16777216.0f);
}

std::uint64_t SplitMix(std::uint64_t x) {
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

}  // namespace

ClockRandom::ClockRandom() {
    std::random_device device;
    entropy_ = (static_cast<std::uint64_t>(device()) << 32) ^ device();
    Reseed();
}

void ClockRandom::Reseed() {
    const auto ticks = static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
    const std::uint64_t mixed = SplitMix(ticks ^ SplitMix(entropy_ + ++counter_));
    std::seed_seq seq{static_cast<std::uint32_t>(mixed), static_cast<std::uint32_t>(mixed >> 32),
                      static_cast<std::uint32_t>(counter_)};
    engine_.seed(seq);
}

float ClockRandom::Next() { return UnitFloat(engine_); }

float SeededRandom::Next() { return UnitFloat(engine_); }

void Shuffle(DeckArrays& decks, int n, RandomSource& random) {
    random.Reseed();
    int range = n;
    for (int i = 1; i <= n; ++i) decks.ShuffleDeck[i] = static_cast<CardNumber>(i);
    for (int i = n; i >= 1; --i) {
        const float r = random.Next();
        int j = 1 + static_cast<int>(std::floor(static_cast<double>(range) * r));
        if (j > i) j = i;  // a source that returns 1.0 must not step outside 1..i
        if (j < 1) j = 1;
        std::swap(decks.ShuffleDeck[i], decks.ShuffleDeck[j]);
        --range;
    }
    for (int i = 1; i <= n; ++i) decks.DealtDeck[i] = decks.ShuffleDeck[i];
}

}  // namespace corvalen
