/*
 * Supplies the deal search with a byte hash, a per-thread CPU clock and a memory-bounded set of
 * 128-bit keys. The set uses linear probing over a power-of-two table, so a mask replaces the
 * modulo. It doubles when more than half full, until the byte limit forbids it.
 */
#include "shell/Search.h"

#include <cstring>
#include <ctime>

#ifdef _WIN32
#include <windows.h>
#endif

namespace corvalen::search {

std::uint64_t HashBytes(const void* data, std::size_t size, std::uint64_t seed) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::uint64_t h = (0x9E3779B97F4A7C15ULL ^ size) + seed * 0xD1B54A32D192ED03ULL;
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes + i, 8);
        h = (h ^ word) * 0xBF58476D1CE4E5B9ULL;
        h ^= h >> 29;
    }
    // The last 0 to 7 bytes are padded with zeros; the size mixed into the starting value tells
    // such inputs from ones that really end in zeros.
    std::uint64_t tail = 0;
    std::memcpy(&tail, bytes + i, size - i);
    h = (h ^ tail) * 0x94D049BB133111EBULL;
    h ^= h >> 32;
    h *= 0xD6E8FEB86659FD93ULL;
    h ^= h >> 32;
    return h;
}

double ThreadCpuSeconds() {
#ifdef _WIN32
    FILETIME created, exited, kernel, user;
    if (!GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user)) return 0;
    const auto ticks = [](FILETIME t) { return (static_cast<std::uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime; };
    return static_cast<double>(ticks(kernel) + ticks(user)) * 1e-7;
#else
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
#endif
}

SeenSet::SeenSet(std::size_t maxBytes) : slots_(1u << 12), maxBytes_(maxBytes) {}

SeenSet::Added SeenSet::Insert(Key128 key) {
    key.hi |= kUsed;
    // When growth is refused, filling goes on to three quarters: 4096 slots take 3072 keys, then
    // the answer is Full. The empty slots left over are what ends the probe below.
    if ((size_ + 1) * 2 > slots_.size() && !Grow() && (size_ + 1) * 4 > slots_.size() * 3) return Added::Full;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = Slot(key);; i = (i + 1) & mask) {
        if (slots_[i] == key) return Added::Seen;
        if (slots_[i].hi == 0) {
            slots_[i] = key;
            ++size_;
            return Added::New;
        }
    }
}

bool SeenSet::Reserve(std::size_t n) {
    while ((size_ + n) * 2 > slots_.size())
        if (!Grow()) return (size_ + n) * 4 <= slots_.size() * 3;
    return true;
}

bool SeenSet::Grow() {
    if (slots_.size() * 2 * sizeof(Key128) > maxBytes_) return false;
    std::vector<Key128> old(slots_.size() * 2);
    old.swap(slots_);
    const std::size_t mask = slots_.size() - 1;
    for (const Key128& k : old) {
        if (k.hi == 0) continue;
        // The mask has changed, so each key must be placed again from its own start slot.
        std::size_t i = Slot(k);
        while (slots_[i].hi != 0) i = (i + 1) & mask;
        slots_[i] = k;
    }
    return true;
}

}  // namespace corvalen::search
