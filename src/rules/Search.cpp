/*
 * Hashes raw bytes, reads the thread's CPU time and keeps a set of seen keys under a memory cap.
 * SearchDeal asks Insert whether each position's key is new. Insert looks through a short run of
 * buckets, has Grow double the table while the cap allows, and later overwrites old keys. Insert
 * and Grow must probe the same eight buckets in the same order, or a key moved by Grow could be
 * missed.
 */
#include "Search.h"

#include <cstring>
#include <ctime>

#ifdef _WIN32
#include <windows.h>
#endif

namespace corvalen::search {

std::uint64_t HashBytes(const void* data, std::size_t size, std::uint64_t seed) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    // The size goes into the start value because the tail is padded with zeros: the bytes 5 and 5,
    // 0 would otherwise hash alike.
    std::uint64_t h = (0x9E3779B97F4A7C15ULL ^ size) + seed * 0xD1B54A32D192ED03ULL;
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes + i, 8);
        h = (h ^ word) * 0xBF58476D1CE4E5B9ULL;
        h ^= h >> 29;
    }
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
    // FILETIME counts in steps of 100 nanoseconds.
    return static_cast<double>(ticks(kernel) + ticks(user)) * 1e-7;
#else
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
#endif
}

SeenSet::SeenSet(std::size_t maxBytes) : maxBytes_(maxBytes) {
    std::size_t buckets = 1;
    while (buckets < 1024 && buckets * 2 * sizeof(Bucket) <= maxBytes) buckets *= 2;
    buckets_.resize(buckets);
}

SeenSet::Added SeenSet::Insert(Key128 key) {
    // With the mark set, hi is never 0 in a used slot, so even an all-zero key differs from an
    // empty one.
    key.hi |= kUsed;
    // Half full at most while the table may still grow.
    if (!forgetting_ && (size_ + 1) * 2 > buckets_.size() * 4 && !Grow()) forgetting_ = true;
    // The key's bucket and, while those are full, the next few.
    constexpr std::size_t kProbes = 8;
    const std::size_t mask = buckets_.size() - 1;
    const std::size_t home = BucketOf(key);
    for (std::size_t probe = 0; probe < kProbes; ++probe) {
        Bucket& b = buckets_[(home + probe) & mask];
        for (Key128& slot : b.keys) {
            if (slot == key) return Added::Seen;
            // Slots fill in probe order and are never emptied, so the key cannot lie beyond the
            // first empty one.
            if (slot.hi == 0) {
                slot = key;
                ++size_;
                return Added::New;
            }
        }
    }
    if (!forgetting_ && Grow()) return Insert(Key128{key.lo, key.hi & ~kUsed});
    forgetting_ = true;
    // The top two bits of lo give a slot from 0 to 3; size_ stays, as one key replaces another.
    buckets_[home].keys[static_cast<std::size_t>(key.lo >> 62)] = key;  // one of the four, by the key's own bits
    return Added::New;
}

bool SeenSet::Grow() {
    if (buckets_.size() * 2 * sizeof(Bucket) > maxBytes_) return false;
    std::vector<Bucket> old(buckets_.size() * 2);
    old.swap(buckets_);
    for (const Bucket& b : old)
        for (const Key128& k : b.keys) {
            if (k.hi == 0) continue;
            bool placed = false;
            const std::size_t home = BucketOf(k), mask = buckets_.size() - 1;
            for (std::size_t probe = 0; probe < 8 && !placed; ++probe)
                for (Key128& slot : buckets_[(home + probe) & mask].keys)
                    if (slot.hi == 0) {
                        slot = k;
                        placed = true;
                        break;
                    }
            // Eight full buckets in a row of the doubled table lose the key
            // (hardly ever): from then on the set counts as forgetting.
            if (!placed) {
                forgetting_ = true;
                --size_;
            }
        }
    return true;
}

}  // namespace corvalen::search
