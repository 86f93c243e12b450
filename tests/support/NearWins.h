#pragma once
#include <cstdint>
#include <random>
#include <string>
#include <vector>
#include "GameWith.h"
#include "Search.h"
#include "support/Harness.h"

namespace corvalen::testing {

// The search's shortcuts (the key, the lost test, the forced moves) against
// the search without them, where a win is close. Each of `deals`, orders
// that can be won, must be won with the shortcuts by a line that replays to
// the win; then at the positions of that line, and up to three random moves
// off them, once at most `fewCards` cards are in play: where both searches
// decide they agree, and no position of a winning line found without the
// shortcuts is called lost. Counts the positions both decided, and of them
// those won and lost. (The all-games test compares them after random play,
// which seldom leaves a deal of the games that use this one still winnable.)
struct NearWinsRecord {
    std::string fault;
    int compared = 0, won = 0, lost = 0;
};
template <typename State>
NearWinsRecord CheckShortcutsNearWins(Harness& h, const GameWith<State>& game,
                                      const std::vector<std::vector<int>>& deals, int fewCards, std::uint64_t nodes) {
    using Snap = corvalen::Snapshot<State>;
    const GameRules<State>& rules = game.GameRulesOf();
    GameRules<State> plain = rules;
    plain.Key = {};
    plain.Forget = {};
    plain.Prune = {};
    plain.Forced = {};
    std::mt19937 rng(20250101u);
    NearWinsRecord out;
    const auto inPlay = [&](const Snap& at) {
        CardCensus census;
        rules.Census(at.deal, at.s, census);
        return census.Count();
    };
    const auto compare = [&](const Snap& at, const std::string& where) {
        const SearchResult with = SearchDeal(rules, at, SearchLimits{nodes});
        const SearchResult without = SearchDeal(plain, at, SearchLimits{nodes});
        if (with.verdict == Verdict::Undecided || without.verdict == Verdict::Undecided) return;
        ++out.compared;
        if (with.verdict != without.verdict) out.fault = where + "the verdicts differ";
        if (without.verdict != Verdict::Winnable) {
            ++out.lost;
            return;
        }
        ++out.won;
        Snap on = at;
        for (const Action a : without.line) {
            if (rules.Prune && rules.Prune(on)) out.fault = where + "a position of the winning line is called lost";
            Position<State> p(on);
            rules.Act(p, a);
        }
    };
    // Up to three moves at random from `at`, each a click or a pair (a pick
    // with no partner is no move: a few clicks at most).
    const auto wander = [&](Snap at) {
        int moves = 1 + static_cast<int>(rng() % 3);
        for (int clicks = 0; clicks < 12 && moves > 0 && !at.deal.GameWon; ++clicks) {
            ActionList legal;
            rules.Actions(at.deal, at.s, legal);
            if (legal.Empty()) break;
            Position<State> p(at);
            if (rules.Act(p, legal[static_cast<int>(rng() % static_cast<unsigned>(legal.Size()))]) == Outcome::Move)
                --moves;
        }
        at.deal.PickActive = false;
        return at;
    };
    for (std::size_t d = 0; d < deals.size() && out.fault.empty(); ++d) {
        h.Lay(deals[d]);
        Snap at{h.start.deal, game.S()};
        const SearchResult win = SearchDeal(rules, at, SearchLimits{});
        const std::string deal = "deal " + std::to_string(d) + ": ";
        if (win.verdict != Verdict::Winnable) {
            out.fault = deal + "a deal that can be won is not found winnable";
            break;
        }
        for (std::size_t k = 0; k < win.line.size() && out.fault.empty(); ++k) {
            if (!at.deal.PickActive && inPlay(at) <= fewCards) {
                const std::string where = deal + "move " + std::to_string(k) + ": ";
                compare(at, where);
                const Snap off = wander(at);
                if (!off.deal.GameWon) compare(off, where + "off the line: ");
            }
            Position<State> p(at);
            rules.Act(p, win.line[k]);
        }
        if (out.fault.empty() && !at.deal.GameWon) out.fault = deal + "the searched line does not win";
    }
    return out;
}

}  // namespace corvalen::testing
