// The deal search: depth-first over a game's moves, from a copy of its
// position, with a table of the positions already seen. It plays the game's
// own rules, so its win is the game's win.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "Rules.h"

namespace corvalen {

struct SearchLimits {
    std::uint64_t maxNodes = 20'000'000;  // positions expanded before giving up
};

enum class Verdict { Winnable, NotWinnable, Undecided };

struct SearchResult {
    Verdict verdict = Verdict::Undecided;
    std::vector<Action> line;  // the winning clicks, in order, when winnable
    std::uint64_t nodes = 0;
};

namespace search {

std::uint64_t HashBytes(const void* data, std::size_t size);

// A set of 64-bit position hashes, open addressing. Two positions with the
// same hash count as one: at the sizes searched here a collision is far less
// likely than a cosmic ray.
class SeenSet {
public:
    SeenSet();
    // True when the hash was not there yet.
    bool Insert(std::uint64_t hash);
    std::size_t Size() const { return size_; }
    // Room for n more hashes without growing, so that slots can be fetched ahead.
    void Reserve(std::size_t n) {
        while ((size_ + n) * 2 > slots_.size()) Grow();
    }
    // Starts loading a hash's slot into the cache; Insert follows soon after.
    void Prefetch(std::uint64_t hash) const {
        __builtin_prefetch(&slots_[(hash == 0 ? 1 : hash) & (slots_.size() - 1)]);
    }

private:
    void Grow();
    std::vector<std::uint64_t> slots_;
    std::size_t size_ = 0;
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
    };
    // A position on the path, with its children: children[first, end) of the
    // one arena, the next to visit at next.
    struct Frame {
        std::size_t first, end, next;
        Move move;  // what led here from the frame below
    };

    SearchResult result;
    search::SeenSet seen;
    // Most games never change the deal order in play: hash it only where it
    // differs from the start's.
    const auto& rootDecks = from.deal.DealtDeck;
    const std::uint64_t rootDeckHash = search::HashBytes(&rootDecks, sizeof rootDecks);
    const auto hash = [&](const Snap& position) {
        Snap key = position;
        if (rules.Forget) rules.Forget(key);
        const Snap& s = key;
        const auto& decks = s.deal.DealtDeck;
        const std::uint64_t deckHash =
            decks == rootDecks ? rootDeckHash : search::HashBytes(&decks, sizeof decks);
        const DealGlobals& d = s.deal;
        const std::int16_t globals[] = {d.Score, d.PickIndex, d.StockCount, static_cast<std::int16_t>(d.GameWon),
                                        static_cast<std::int16_t>(d.PickActive)};
        return search::HashBytes(&s.s, sizeof s.s) ^ (search::HashBytes(globals, sizeof globals) * 31) ^
               (deckHash * 0x9E3779B97F4A7C15ULL);
    };

    std::vector<Child> children;  // the arena, a stack of every frame's children
    std::vector<std::uint64_t> hashes;
    std::vector<std::pair<int, std::size_t>> promise;
    std::vector<Child> reordered;
    std::vector<Frame> path;
    Move win;
    // Appends the unseen positions one move away from pos; true when a move wins.
    const auto expand = [&](const Snap& pos) {
        ++result.nodes;
        const std::size_t first = children.size();
        // Every position one move away, then those not seen before: their
        // slots in the table of seen positions are fetched all at once.
        ActionList actions;
        if (!rules.Forced || !rules.Forced(pos, actions)) rules.Actions(pos.deal, pos.s, actions);
        for (const Action& a : actions) {
            Snap c = pos;
            Position<State> pc(c);
            const Outcome o = rules.Act(pc, a);
            if (o == Outcome::Move) {
                children.push_back({c, {a, {}, 1}});
            } else if (o == Outcome::Pick && c.deal.PickActive) {
                // A pair: the pick, then the click that completes it.
                ActionList second;
                rules.Actions(c.deal, c.s, second);
                for (const Action& b : second) {
                    if (b.kind == Action::Kind::Command) continue;  // a command drops the pick: no pair
                    Snap d = c;
                    Position<State> pd(d);
                    if (rules.Act(pd, b) == Outcome::Move) children.push_back({d, {a, b, 2}});
                }
            }
        }
        hashes.clear();
        std::size_t hopeful = first;  // the children not pruned
        for (std::size_t i = first; i < children.size(); ++i) {
            if (children[i].pos.deal.GameWon) {
                win = children[i].move;
                children.resize(first);
                return true;
            }
            if (rules.Prune && rules.Prune(children[i].pos)) continue;  // never visited
            if (hopeful != i) children[hopeful] = children[i];
            hashes.push_back(hash(children[hopeful++].pos));
        }
        children.resize(hopeful);
        seen.Reserve(hashes.size());
        for (const std::uint64_t h : hashes) seen.Prefetch(h);
        std::size_t kept = first;
        for (std::size_t i = first; i < children.size(); ++i) {
            if (!seen.Insert(hashes[i - first])) continue;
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

    Snap root = from;
    root.deal.PickActive = false;
    if (root.deal.GameWon) {
        result.verdict = Verdict::Winnable;
        return result;
    }
    seen.Insert(hash(root));
    if (expand(root)) {
        result.verdict = Verdict::Winnable;
        result.line = lineTo(win);
        return result;
    }
    path.push_back({0, children.size(), 0, {}});
    while (!path.empty()) {
        Frame& top = path.back();
        if (top.next == top.end) {
            children.resize(top.first);
            path.pop_back();
            continue;
        }
        if (result.nodes >= limits.maxNodes) {
            result.verdict = Verdict::Undecided;
            return result;
        }
        const std::size_t at = top.next++;
        const Move move = children[at].move;
        const std::size_t first = children.size();
        // The child stays in the arena below its own children while they are visited.
        const Snap pos = children[at].pos;
        if (expand(pos)) {
            path.push_back({first, first, first, move});
            result.verdict = Verdict::Winnable;
            result.line = lineTo(win);
            return result;
        }
        path.push_back({first, children.size(), first, move});
    }
    result.verdict = Verdict::NotWinnable;
    return result;
}

}  // namespace corvalen
