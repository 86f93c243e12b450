// The deal search: depth-first over a game's moves, from a copy of its
// position, with a table of the positions already seen. It plays the game's
// own rules, so its win is the game's win.
#pragma once

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

#include "Rules.h"

namespace corvalen {

struct SearchLimits {
    std::uint64_t maxNodes = 20'000'000;  // positions expanded before giving up; 0: no limit
    double maxCpuSeconds = 0;             // CPU time of the searching thread; 0: no limit
    std::size_t maxBytes = std::size_t{256} << 20;  // the search's own memory
    std::size_t tableBytes = 0;  // of it, the table of seen positions at most; 0: half
    // Polled every few thousand positions: set, the search stops at once.
    const std::atomic<bool>* cancel = nullptr;
};

enum class Verdict { Winnable, NotWinnable, Undecided };

// Why a search gave up (Undecided).
enum class GaveUp { No, Nodes, Time, Memory, Cancelled };

struct SearchResult {
    Verdict verdict = Verdict::Undecided;
    std::vector<Action> line;  // the winning clicks, in order, when winnable
    std::uint64_t nodes = 0;
    GaveUp gaveUp = GaveUp::No;
    std::size_t peakBytes = 0;  // the most memory the search held at once
};

namespace search {

std::uint64_t HashBytes(const void* data, std::size_t size, std::uint64_t seed = 0);

// CPU seconds used by the calling thread so far.
double ThreadCpuSeconds();

// The set of positions seen, each as a key of at most 127 bits (bit 127 is
// the set's own mark of a used slot): a game's exact key where it gives one,
// else a 127-bit hash of the position. Buckets of four keys, one cache line
// each, in a table that doubles up to a memory cap. At the cap it forgets: a
// key that finds its bucket full takes the place of one of the four. A
// forgotten position is searched again if met again (the verdict stays the
// same, the search takes longer), and the search then checks its own path so
// that it never goes round in a circle.
class SeenSet {
public:
    explicit SeenSet(std::size_t maxBytes = std::size_t{128} << 20);
    enum class Added { New, Seen };
    Added Insert(Key128 key);
    std::size_t Size() const { return size_; }
    std::size_t Bytes() const { return buckets_.size() * sizeof(Bucket); }
    // Whether positions have been forgotten.
    bool Forgetting() const { return forgetting_; }
    // Starts loading a key's bucket into the cache; Insert follows soon after.
    void Prefetch(Key128 key) const { __builtin_prefetch(&buckets_[BucketOf(key)]); }

private:
    static constexpr std::uint64_t kUsed = std::uint64_t{1} << 63;
    struct alignas(64) Bucket {
        std::array<Key128, 4> keys{};
    };
    std::size_t BucketOf(Key128 key) const {
        std::uint64_t h = (key.lo ^ (key.hi * 0x9E3779B97F4A7C15ULL)) * 0xBF58476D1CE4E5B9ULL;
        return static_cast<std::size_t>(h ^ (h >> 31)) & (buckets_.size() - 1);
    }
    bool Grow();
    std::vector<Bucket> buckets_;
    std::size_t size_ = 0;
    std::size_t maxBytes_;
    bool forgetting_ = false;
};

}  // namespace search

// Searches the deal from a copy of its position. A pick showing at the start
// is dropped first; the line starts from the position without it. Any rules
// object of a game serves (a GameRules, or one whose members the compiler
// sees as constants).
template <RulesOfAGame Rules>
SearchResult SearchDeal(const Rules& rules, const Snapshot<typename Rules::State>& from, const SearchLimits& limits) {
    using State = typename Rules::State;
    using Snap = Snapshot<State>;
    struct Move {
        Action first, second;
        int clicks = 0;
    };
    struct Child {
        Snap pos;
        Move move;
        Key128 key;
    };
    // A position on the path, with its children: children[first, end) of the
    // one arena, the next to visit at next.
    struct Frame {
        std::size_t first, end, next;
        Move move;  // what led here from the frame below
        Key128 key;  // of the position itself
    };

    SearchResult result;
    // Half the memory for the table, so that it can grow into its last size
    // beside the old one, with room left for the positions on the path.
    search::SeenSet seen(limits.tableBytes != 0 ? std::min(limits.tableBytes, limits.maxBytes) : limits.maxBytes / 2);
    result.peakBytes = seen.Bytes();
    // Most games never change the deal order in play: hash it only where it
    // differs from the start's.
    const auto& rootDecks = from.deal.DealtDeck;
    const std::uint64_t rootDeckLo = search::HashBytes(&rootDecks, sizeof rootDecks, 1);
    const std::uint64_t rootDeckHi = search::HashBytes(&rootDecks, sizeof rootDecks, 2);
    // The exact key where the game gives one; else two independent 64-bit
    // hashes of the position after Forget, of which 127 bits are kept: a
    // Not winnable is then wrong only if two of the positions searched share
    // all 127 bits (for 10^8 positions, a chance below 10^-22).
    const auto keyOf = [&](const Snap& position) -> Key128 {
        if (rules.Key) return rules.Key(position);
        Snap forgotten = position;
        if (rules.Forget) rules.Forget(forgotten);
        const Snap& s = forgotten;
        const auto& decks = s.deal.DealtDeck;
        const bool rootOrder = decks == rootDecks;
        const DealGlobals& d = s.deal;
        const std::int16_t globals[] = {d.Score, d.PickIndex, d.StockCount, static_cast<std::int16_t>(d.GameWon),
                                        static_cast<std::int16_t>(d.PickActive)};
        Key128 k;
        for (const std::uint64_t seed : {std::uint64_t{1}, std::uint64_t{2}}) {
            const std::uint64_t deck =
                rootOrder ? (seed == 1 ? rootDeckLo : rootDeckHi) : search::HashBytes(&decks, sizeof decks, seed);
            const std::uint64_t h = search::HashBytes(&s.s, sizeof s.s, seed) ^
                                    (search::HashBytes(globals, sizeof globals, seed) * 31) ^
                                    (deck * 0x9E3779B97F4A7C15ULL);
            (seed == 1 ? k.lo : k.hi) = h;
        }
        k.hi >>= 1;
        return k;
    };

    std::vector<Child> children;  // the arena, a stack of every frame's children
    std::vector<std::pair<int, std::size_t>> promise;
    std::vector<Child> reordered;
    std::vector<Frame> path;
    Move win;
    // Appends the unseen positions one move away from pos; true when a move wins.
    const auto expand = [&](const Child& pos) {
        ++result.nodes;
        const std::size_t first = children.size();
        // Every position one move away, then those not seen before: their
        // slots in the table of seen positions are fetched all at once.
        ActionList actions;
        if (!rules.Forced || !rules.Forced(pos.pos, actions)) rules.Actions(pos.pos.deal, pos.pos.s, actions);
        for (const Action& a : actions) {
            Snap c = pos.pos;
            Position<State> pc(c);
            const Outcome o = rules.Act(pc, a);
            if (o == Outcome::Move) {
                children.push_back({c, {a, {}, 1}, {}});
            } else if (o == Outcome::Pick && c.deal.PickActive) {
                // A pair: the pick, then the click that completes it.
                ActionList second;
                rules.Actions(c.deal, c.s, second);
                for (const Action& b : second) {
                    if (b.kind == Action::Kind::Command) continue;  // a command drops the pick: no pair
                    Snap d = c;
                    Position<State> pd(d);
                    if (rules.Act(pd, b) == Outcome::Move) children.push_back({d, {a, b, 2}, {}});
                }
            }
        }
        for (std::size_t i = first; i < children.size(); ++i) {
            if (children[i].pos.deal.GameWon) {
                win = children[i].move;
                children.resize(first);
                return true;
            }
            children[i].key = keyOf(children[i].pos);
            seen.Prefetch(children[i].key);
        }
        // Only positions not seen before are judged by Prune; a pruned one
        // stays in the table, so it is never judged again (unless forgotten).
        const auto onPath = [&](Key128 k) {
            return std::any_of(path.begin(), path.end(), [&](const Frame& f) { return f.key == k; });
        };
        std::size_t kept = first;
        for (std::size_t i = first; i < children.size(); ++i) {
            if (seen.Insert(children[i].key) != search::SeenSet::Added::New) continue;
            if (seen.Forgetting() && (onPath(children[i].key) || children[i].key == pos.key)) continue;  // a circle
            if (rules.Prune && rules.Prune(children[i].pos)) continue;  // never visited
            if (kept != i) children[kept] = children[i];
            ++kept;
        }
        children.resize(kept);
        // The most promising first.
        promise.clear();
        for (std::size_t i = first; i < children.size(); ++i)
            promise.push_back({rules.Promise ? rules.Promise(children[i].pos) : children[i].pos.deal.Score, i});
        const auto better = [](const std::pair<int, std::size_t>& x, const std::pair<int, std::size_t>& y) {
            return x.first > y.first || (x.first == y.first && x.second < y.second);
        };
        if (!std::is_sorted(promise.begin(), promise.end(), better)) {
            std::sort(promise.begin(), promise.end(), better);
            reordered.clear();
            for (const auto& p : promise) reordered.push_back(children[p.second]);
            std::copy(reordered.begin(), reordered.end(), children.begin() + static_cast<std::ptrdiff_t>(first));
        }
        return false;
    };
    const auto lineTo = [&](const Move& last) {
        std::vector<Action> line;
        const auto add = [&](const Move& m) {
            if (m.clicks >= 1) line.push_back(m.first);
            if (m.clicks >= 2) line.push_back(m.second);
        };
        for (std::size_t i = 1; i < path.size(); ++i) add(path[i].move);
        add(last);
        return line;
    };

    // Checked before each position is entered; the clock and the cancel flag
    // only every few thousand positions.
    const double cpuStart = limits.maxCpuSeconds > 0 ? search::ThreadCpuSeconds() : 0;
    std::uint64_t nextPoll = 0;
    const auto giveUp = [&]() -> GaveUp {
        const std::size_t bytes = seen.Bytes() + (children.capacity() + reordered.capacity()) * sizeof(Child) +
                                  path.capacity() * sizeof(Frame);
        result.peakBytes = std::max(result.peakBytes, bytes);
        if (bytes > limits.maxBytes) return GaveUp::Memory;
        if (limits.maxNodes != 0 && result.nodes >= limits.maxNodes) return GaveUp::Nodes;
        if (result.nodes < nextPoll) return GaveUp::No;
        nextPoll = result.nodes + 4096;
        if (limits.cancel && limits.cancel->load(std::memory_order_relaxed)) return GaveUp::Cancelled;
        if (limits.maxCpuSeconds > 0 && search::ThreadCpuSeconds() - cpuStart > limits.maxCpuSeconds)
            return GaveUp::Time;
        return GaveUp::No;
    };

    Snap root = from;
    root.deal.PickActive = false;
    if (root.deal.GameWon) {
        result.verdict = Verdict::Winnable;
        return result;
    }
    const Child start{root, {}, keyOf(root)};
    seen.Insert(start.key);
    if (expand(start)) {
        result.verdict = Verdict::Winnable;
        result.line = lineTo(win);
        return result;
    }
    path.push_back({0, children.size(), 0, {}, start.key});
    while (!path.empty()) {
        Frame& top = path.back();
        if (top.next == top.end) {
            children.resize(top.first);
            path.pop_back();
            continue;
        }
        if (const GaveUp why = giveUp(); why != GaveUp::No) {
            result.verdict = Verdict::Undecided;
            result.gaveUp = why;
            return result;
        }
        const std::size_t at = top.next++;
        const Move move = children[at].move;
        const std::size_t first = children.size();
        // The child stays in the arena below its own children while they are visited.
        const Child pos = children[at];
        if (expand(pos)) {
            path.push_back({first, first, first, move, pos.key});
            result.verdict = Verdict::Winnable;
            result.line = lineTo(win);
            return result;
        }
        path.push_back({first, children.size(), first, move, pos.key});
    }
    result.verdict = Verdict::NotWinnable;
    return result;
}

}  // namespace corvalen
