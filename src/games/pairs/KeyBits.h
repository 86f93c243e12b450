// The search's exact key of a pair game's position, written a field at a
// time: each field takes the bits it is given, the first in the lowest.
#pragma once

#include <cstdint>

#include "Rules.h"

namespace corvalen {

class KeyBits {
public:
    // Appends the low `bits` bits of value (bits 1..63).
    constexpr void Add(std::uint64_t value, int bits) {
        value &= (std::uint64_t{1} << bits) - 1;
        if (used_ < 64) {
            lo_ |= value << used_;
            if (used_ + bits > 64) hi_ |= value >> (64 - used_);
        } else {
            hi_ |= value << (used_ - 64);
        }
        used_ += bits;
    }
    constexpr int Used() const { return used_; }
    // The key; a game's fields never take more than 127 bits.
    constexpr Key128 Key() const { return {lo_, hi_ & ~(std::uint64_t{1} << 63)}; }

private:
    std::uint64_t lo_ = 0, hi_ = 0;
    int used_ = 0;
};

}  // namespace corvalen
