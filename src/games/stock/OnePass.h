// What one pass through a stock turned one card at a time can still play
// onto a single foundation, for the search's tests of lost positions.
//
// The waste is a stack: the stock's cards go onto it in their order and only
// its top card leaves. So in a pass over the sequence x[0..n) (the waste
// x[0..m), its top x[m - 1], then the stock) a card that stays in the waste
// keeps every card under it there too, and the cards played come off in
// runs: every card turned after one that stays and before the next one that
// stays is played before that next one is turned. A run x[a..b) played in
// full plays x[a] after the cards x[a + 1..k) it lies under, all of them,
// and then the cards x[k..b) after it.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace corvalen::onepass {

// A set of ranks, rank r as bit r.
using RankSet = std::uint16_t;
// By rank e: the ranks that go onto a foundation whose top card has rank e.
using Takes = std::array<RankSet, 14>;

// The ranks of a sequence, first card first.
struct Ranks {
    int n = 0;
    std::array<std::uint8_t, 52> at{};
};

namespace detail {

// Sixteen lanes, lane s for the rank a run starts from.
using Lanes = std::uint16_t __attribute__((vector_size(32)));
using Counts = std::int8_t __attribute__((vector_size(16)));

// Room for n values of T on a cache line's boundary: the alignment the
// wider instruction sets assume of the lanes, which code for the narrower
// ones (and so the heap) does not give them.
template <typename T>
class Aligned {
public:
    static constexpr std::size_t kLine = 64;
    explicit Aligned(std::size_t n) : bytes_(n * sizeof(T) + kLine) {
        void* p = bytes_.data();
        std::size_t room = bytes_.size();
        data_ = static_cast<T*>(std::align(kLine, n * sizeof(T), p, room));
    }
    T& operator[](std::size_t i) { return data_[i]; }
    const T& operator[](std::size_t i) const { return data_[i]; }

private:
    std::vector<unsigned char> bytes_;
    T* data_;
};

// By rank r: the ranks a card of rank r goes onto.
inline Takes Under(const Takes& takes) {
    Takes under{};
    for (int e = 1; e <= 13; ++e)
        for (int r = 1; r <= 13; ++r)
            if (takes[static_cast<std::size_t>(e)] >> r & 1) under[static_cast<std::size_t>(r)] |= RankSet(1u << e);
    return under;
}

// The cards at the end of the sequence a table's rows were worked out for.
// Row t (the sequence's x[n - t..n)) reads those t cards alone, so a row
// holds for any later sequence that ends in the same t cards: a pass only
// takes cards off the waste's top and turns the stock's front, and its
// stock keeps its end, so from call to call most rows hold.
class Tail {
public:
    // The rows of the last `length` cards of x that hold (those past it
    // too where all do); the cards after them become x's, their rows to be
    // worked out again by the caller.
    int Keep(const Ranks& x, int length, const Takes& under) {
        if (under != under_) {
            under_ = under;
            valid_ = 0;
        }
        int same = 0;
        while (same < valid_ && same < length && cards_[static_cast<std::size_t>(same)] == End(x, same)) ++same;
        if (same == length) return valid_;
        for (int t = same; t < length; ++t) cards_[static_cast<std::size_t>(t)] = End(x, t);
        valid_ = length;
        return same;
    }

private:
    static std::uint8_t End(const Ranks& x, int t) { return x.at[static_cast<std::size_t>(x.n - 1 - t)]; }
    std::array<std::uint8_t, 52> cards_{};  // cards_[t]: the card t places from the end
    int valid_ = 0;
    Takes under_{};
};

// Run(a, b, s): the ranks the foundation can end on once every card of
// x[a..b) has been turned and played, from rank s; a run of no cards ends on s.
class Runs {
public:
    // Works out the rows of x[lo..n) that the last sequence's do not give;
    // returns how many rows from the end held. Inlined, so as to be built
    // for the caller's instruction set.
    [[gnu::always_inline]] int Build(const Ranks& x, int lo, const Takes& under) {
        n_ = x.n;
        const int held = tail_.Keep(x, x.n - lo, under);
        Lanes same{};
        for (int s = 1; s <= 13; ++s) same[s] = RankSet(1u << s);
        At(x.n, x.n) = same;
        for (int a = x.n - held - 1; a >= lo; --a) {
            At(a, a) = same;
            const int r = x.at[static_cast<std::size_t>(a)];
            const RankSet goesOnto = under[static_cast<std::size_t>(r)];
            for (int b = a + 1; b <= x.n; ++b) {
                Lanes ends{};
                for (int k = a + 1; k <= b; ++k) {
                    // The cards above x[a] played down to a rank it goes onto, then x[a] and the rest.
                    const Lanes above = At(a + 1, k) & goesOnto;
                    const RankSet after = At(k, b)[r];
                    if (after != 0) ends |= reinterpret_cast<Lanes>(above != 0) & after;
                }
                At(a, b) = ends;
            }
        }
        return held;
    }
    RankSet Run(int a, int b, int s) const { return runs_[Index(a, b)][s]; }

private:
    static constexpr int kMax = 53;
    // Rows and columns counted from the sequence's end.
    std::size_t Index(int a, int b) const { return static_cast<std::size_t>((n_ - a) * kMax + (n_ - b)); }
    Lanes& At(int a, int b) { return runs_[Index(a, b)]; }
    int n_ = 0;
    Tail tail_;
    Aligned<Lanes> runs_{kMax * kMax};
};

// The tables live on the heap of the thread that searches, made once
// (outside the functions compiled for more than one instruction set).
// most[t][s][e] (MostPlayed's table, counted from the sequence's end like
// the runs it is worked out from): rows 0..mostHeld hold.
struct Pass {
    Runs runs;
    std::array<std::array<Counts, 14>, 53> most;
    int mostHeld = 0;
};
[[gnu::noinline]] inline Pass& Workspace() {
    thread_local Pass pass;
    return pass;
}
using Cleared = std::array<Counts, 16>;
struct ClearedTable {
    Aligned<Cleared> rows{53 * 53};
    Tail tail;
};
[[gnu::noinline]] inline ClearedTable& ClearedWorkspace() {
    thread_local ClearedTable cleared;
    return cleared;
}

// Stock positions m..n as bits.
using Places = std::uint64_t;

// The waste's cards x[m - 1], x[m - 2], ... played one after another, each
// after a run of the stock played in full: visit(i, j, rank) for every way
// to have played i of them and the stock up to x[j], the foundation then at
// rank. Stops early when visit returns true, and returns true then.
template <typename Visit>
bool WasteRuns(const Ranks& x, int m, int f, const Runs& runs, const Takes& under, Visit&& visit) {
    Places reach = Places{1} << m;
    int rank = f;
    for (int i = 0;; ++i) {
        for (int j = m; j <= x.n; ++j)
            if ((reach >> j & 1) && visit(i, j, rank)) return true;
        if (i == m) return false;
        const int w = x.at[static_cast<std::size_t>(m - 1 - i)];
        const RankSet goesOnto = under[static_cast<std::size_t>(w)];
        Places next = 0;
        for (int j = m; j <= x.n; ++j) {
            if (!(reach >> j & 1)) continue;
            for (int k = j; k <= x.n; ++k)
                if (runs.Run(j, k, rank) & goesOnto) next |= Places{1} << k;
        }
        if (next == 0) return false;
        reach = next;
        rank = w;
    }
}

}  // namespace detail

// Whether every card of the sequence can still be played in this pass, the
// waste x[0..m) and the stock after it, from a foundation of rank f.
inline bool ClearsAll(const Ranks& x, int m, int f, const Takes& takes) {
    const Takes under = detail::Under(takes);
    detail::Pass& pass = detail::Workspace();
    detail::Runs& runs = pass.runs;
    pass.mostHeld = std::min(pass.mostHeld, runs.Build(x, m, under));
    return detail::WasteRuns(x, m, f, runs, under,
                             [&](int i, int j, int rank) { return i == m && runs.Run(j, x.n, rank) != 0; });
}

// The two passes below are built for AVX2 and for any x86-64, the loader
// choosing (glibc's ifunc). Elsewhere, and under ThreadSanitizer (whose
// runtime is not up yet when the loader resolves them), one plain build.
#if defined(__x86_64__) && defined(__GLIBC__) && !defined(__SANITIZE_THREAD__)
#define CORVALEN_AVX2_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define CORVALEN_AVX2_CLONES
#endif

// By rank: a number of cards for a foundation ending, or starting, on it.
using ByRank = std::array<std::int8_t, 14>;
inline constexpr std::int8_t kNoWay = -1;

// The most cards the rest of this pass can play, from the waste x[0..m) and
// the stock after it, with a foundation of rank f, by the rank the
// foundation ends on (kNoWay where it cannot).
CORVALEN_AVX2_CLONES inline ByRank MostPlayed(const Ranks& x, int m, int f, const Takes& takes) {
    const Takes under = detail::Under(takes);
    detail::Pass& pass = detail::Workspace();
    detail::Runs& runs = pass.runs;
    pass.mostHeld = std::min(pass.mostHeld, runs.Build(x, m, under));
    // most(j)[s][e]: the most the stock x[j..n) can play with nothing under
    // it still to play, from rank s, ending on e: x[j] stays, or a run
    // x[j..k) goes in full. Rows by x.n - j, those held kept.
    using Ends = detail::Counts;
    const auto most = [&](int j) -> std::array<Ends, 14>& { return pass.most[static_cast<std::size_t>(x.n - j)]; };
    Ends none;
    for (int e = 0; e < 16; ++e) none[e] = kNoWay;
    for (int s = 0; s < 14; ++s) {
        Ends stay = none;
        stay[s] = 0;
        most(x.n)[static_cast<std::size_t>(s)] = stay;
    }
    for (int j = x.n - pass.mostHeld - 1; j >= m; --j)
        for (int s = 1; s <= 13; ++s) {
            Ends best = most(j + 1)[static_cast<std::size_t>(s)];
            for (int k = j + 1; k <= x.n; ++k)
                for (RankSet ends = runs.Run(j, k, s); ends != 0; ends &= RankSet(ends - 1)) {
                    const Ends& after = most(k)[static_cast<std::size_t>(__builtin_ctz(ends))];
                    const Ends played = after + static_cast<std::int8_t>(k - j);
                    best = (after >= 0 && played > best) ? played : best;
                }
            most(j)[static_cast<std::size_t>(s)] = best;
        }
    pass.mostHeld = std::max(pass.mostHeld, x.n - m);
    Ends best = none;
    detail::WasteRuns(x, m, f, runs, under, [&](int i, int j, int rank) {
        const Ends& after = most(j)[static_cast<std::size_t>(rank)];
        const Ends played = after + static_cast<std::int8_t>(i + (j - m));
        best = (after >= 0 && played > best) ? played : best;
        return false;
    });
    ByRank out;
    for (int e = 0; e < 14; ++e) out[static_cast<std::size_t>(e)] = best[e];
    return out;
}

// The most cards of the sequence that one pass could play in full, all the
// others left out of it, by the rank of the foundation it starts from: what
// a last pass can play of the cards some earlier play leaves it. A sequence
// taken from inside another can play no more.
CORVALEN_AVX2_CLONES inline ByRank LongestCleared(const Ranks& x, const Takes& takes) {
    using detail::Counts;
    const Takes under = detail::Under(takes);
    constexpr int kMax = 53;
    constexpr std::int8_t kNone = -100;
    // most[a][b][s][e]: the most cards of x[a..b) played in full from rank s,
    // ending on rank e; lanes by e.
    // Rows and columns counted from the sequence's end; the rows of the
    // cards it ends in like the last sequence are kept.
    detail::ClearedTable& table = detail::ClearedWorkspace();
    const int held = table.tail.Keep(x, x.n, under);
    const auto at = [&](int a, int b) -> std::array<Counts, 16>& {
        return table.rows[static_cast<std::size_t>((x.n - a) * kMax + (x.n - b))];
    };
    Counts none;
    for (int e = 0; e < 16; ++e) none[e] = kNone;
    for (int a = x.n; a >= 0; --a) {
        if (a < x.n && a >= x.n - held) continue;
        for (int s = 0; s < 16; ++s) {
            Counts c = none;
            if (s >= 1 && s <= 13) c[s] = 0;
            at(a, a)[static_cast<std::size_t>(s)] = c;
        }
        if (a == x.n) continue;
        const int r = x.at[static_cast<std::size_t>(a)];
        const RankSet goesOnto = under[static_cast<std::size_t>(r)];
        // above[k][s]: the most of x[a + 1..k) played from s down to a rank x[a] goes onto.
        std::array<std::array<std::int8_t, 14>, kMax> above{};
        for (int k = a + 1; k <= x.n; ++k)
            for (int s = 1; s <= 13; ++s) {
                int best = kNone;
                for (RankSet e = goesOnto; e != 0; e &= RankSet(e - 1))
                    best = std::max(best, static_cast<int>(at(a + 1, k)[static_cast<std::size_t>(s)][__builtin_ctz(e)]));
                above[static_cast<std::size_t>(k)][static_cast<std::size_t>(s)] = static_cast<std::int8_t>(best);
            }
        for (int b = a + 1; b <= x.n; ++b) {
            std::array<Counts, 16>& out = at(a, b);
            out = at(a + 1, b);  // x[a] left out
            for (int k = a + 1; k <= b; ++k) {
                // A lane with no way through stays below kNone + 53 < 0: no count.
                const Counts after = at(k, b)[static_cast<std::size_t>(r)];
                for (int s = 1; s <= 13; ++s) {
                    const int before = above[static_cast<std::size_t>(k)][static_cast<std::size_t>(s)];
                    if (before < 0) continue;
                    const Counts played = after + static_cast<std::int8_t>(before + 1);
                    Counts& o = out[static_cast<std::size_t>(s)];
                    o = played > o ? played : o;
                }
            }
            for (Counts& o : out) o = o < 0 ? none : o;
        }
    }
    ByRank best;
    best.fill(kNoWay);
    for (int s = 1; s <= 13; ++s)
        for (int e = 1; e <= 13; ++e)
            best[static_cast<std::size_t>(s)] =
                std::max(best[static_cast<std::size_t>(s)], at(0, x.n)[static_cast<std::size_t>(s)][e]);
    return best;
}

}  // namespace corvalen::onepass
