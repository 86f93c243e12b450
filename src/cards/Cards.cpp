/*
 * Draws the numbers of new deals, either from clock and device entropy or from a seeded generator.
 * Both sources pass through NonZero, which redraws until the top 32 bits are not 0.
 */
#include "Cards.h"

#include <chrono>
#include <random>

namespace corvalen {

namespace {

std::uint64_t SplitMix(std::uint64_t x) {
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

// 32 bits of a 64-bit draw, 0 drawn again: uniform in 1..4294967295.
template <typename Draw>
DealNumber NonZero(Draw&& draw) {
    for (;;) {
        const auto number = static_cast<DealNumber>(draw() >> 32);
        if (number != 0) return number;
    }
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
    // Mixed into the old entropy rather than replacing it, so the device's bits still count.
    entropy_ = SplitMix(entropy_ ^ ticks);
}

DealNumber ClockRandom::NextDealNumber() {
    return NonZero([this] {
        const auto ticks = static_cast<std::uint64_t>(
            std::chrono::high_resolution_clock::now().time_since_epoch().count());
        // The counter moves on with each draw, so a redraw after 0 gets a new input even within
        // one clock tick.
        return SplitMix(ticks ^ SplitMix(entropy_ + ++counter_));
    });
}

DealNumber SeededRandom::NextDealNumber() {
    return NonZero([this] { return random_.NextBits(); });
}

}  // namespace corvalen
