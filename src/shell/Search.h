// The deal search: depth-first over a game's moves, from a copy of its
// position, with a table of the positions already seen. It plays the game's
// own rules, so its win is the game's win.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "shell/Rules.h"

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

private:
    void Grow();
    std::vector<std::uint64_t> slots_;
    std::size_t size_ = 0;
};

}  // namespace search

// Searches the deal from a copy of its position. A pick showing at the start
// is dropped first; the line starts from the position without it.
template <typename State>
SearchResult SearchDeal(const GameRules<State>& rules, const Snapshot<State>& from, const SearchLimits& limits) {
    using Snap = Snapshot<State>;
    struct Move {
        Action first, second;
        int clicks = 0;
    };
    struct Child {
        Snap pos;
        Move move;
    };
    struct Frame {
        Snap pos;
        Move move;  // what led here from the frame below
        std::vector<Child> children;
        std::size_t next = 0;
    };

    SearchResult result;
    search::SeenSet seen;
    // Most games never change the deal order in play: hash it only where it
    // differs from the start's.
    const DeckArrays& rootDecks = from.deal;
    const std::uint64_t rootDeckHash = search::HashBytes(&rootDecks, sizeof rootDecks);
    const auto hash = [&](const Snap& s) {
        const DeckArrays& decks = s.deal;
        const std::uint64_t deckHash =
            decks == rootDecks ? rootDeckHash : search::HashBytes(&decks, sizeof decks);
        const DealGlobals& d = s.deal;
        const std::int16_t globals[] = {d.Score, d.PickIndex, d.StockCount, static_cast<std::int16_t>(d.GameWon),
                                        static_cast<std::int16_t>(d.PickActive)};
        return search::HashBytes(&s.s, sizeof s.s) ^ (search::HashBytes(globals, sizeof globals) * 31) ^
               (deckHash * 0x9E3779B97F4A7C15ULL);
    };

    // Fills a frame's children with the unseen positions one move away;
    // returns a winning child's move, if there is one.
    Move win;
    const auto expand = [&](Frame& f) {
        ++result.nodes;
        bool won = false;
        const auto consider = [&](const Snap& c, const Move& m) {
            if (c.deal.GameWon) {
                win = m;
                won = true;
            } else if (seen.Insert(hash(c))) {
                f.children.push_back({c, m});
            }
        };
        ActionList first;
        rules.Actions(f.pos.deal, f.pos.s, first);
        for (const Action& a : first) {
            Snap c = f.pos;
            Position<State> pc(c);
            const Outcome o = rules.Act(pc, a);
            if (o == Outcome::Move) {
                consider(c, {a, {}, 1});
            } else if (o == Outcome::Pick && c.deal.PickActive) {
                // A pair: the pick, then the click that completes it.
                ActionList second;
                rules.Actions(c.deal, c.s, second);
                for (const Action& b : second) {
                    Snap d = c;
                    Position<State> pd(d);
                    if (rules.Act(pd, b) == Outcome::Move) consider(d, {a, b, 2});
                    if (won) return true;
                }
            }
            if (won) return true;
        }
        // Moves that score first.
        std::stable_sort(f.children.begin(), f.children.end(),
                         [](const Child& x, const Child& y) { return x.pos.deal.Score > y.pos.deal.Score; });
        return false;
    };
    const auto lineTo = [&](const std::vector<Frame>& stack, const Move& last) {
        std::vector<Action> line;
        const auto add = [&](const Move& m) {
            if (m.clicks >= 1) line.push_back(m.first);
            if (m.clicks >= 2) line.push_back(m.second);
        };
        for (std::size_t i = 1; i < stack.size(); ++i) add(stack[i].move);
        add(last);
        return line;
    };

    std::vector<Frame> stack;
    stack.push_back({from, {}, {}, 0});
    stack.back().pos.deal.PickActive = false;
    if (stack.back().pos.deal.GameWon) {
        result.verdict = Verdict::Winnable;
        return result;
    }
    seen.Insert(hash(stack.back().pos));
    if (expand(stack.back())) {
        result.verdict = Verdict::Winnable;
        result.line = lineTo(stack, win);
        return result;
    }
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.next == top.children.size()) {
            stack.pop_back();
            continue;
        }
        if (result.nodes >= limits.maxNodes) {
            result.verdict = Verdict::Undecided;
            return result;
        }
        Child& c = top.children[top.next++];
        Frame next{c.pos, c.move, {}, 0};
        stack.push_back(std::move(next));
        if (expand(stack.back())) {
            result.verdict = Verdict::Winnable;
            result.line = lineTo(stack, win);
            return result;
        }
    }
    result.verdict = Verdict::NotWinnable;
    return result;
}

}  // namespace corvalen
