// The pile games (Five Piles, Suits): their invariants for the generic play
// test, and what their tables show.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "pairs/frmFive.h"
#include "pairs/frmSuits.h"
#include "Start.h"

namespace corvalen::testing {

namespace piles {

inline std::string Fault(bool holds, const std::string& fault) { return holds ? std::string() : fault; }

// The piles of a table with `piles` piles: pile p shows exactly rows 0 ..
// height(p) - 1, each shown place its own card's face, grey only for the pick,
// and the pick lies on top of its pile.
template <typename State>
std::string PileFaults(const Game& game, const DealGlobals& d, const State& s, ControlArray p1, int piles) {
    const CardTable& t = game.Table();
    for (int i = 0; i < 52; ++i) {
        const int pile = i % piles, row = i / piles;
        const bool lies = row < s.PileHeight[static_cast<std::size_t>(pile)];
        const std::string where = "P1(" + std::to_string(i) + ")";
        if (t.Visible(p1(i)) != lies)
            return where + (lies ? " lies on its pile but is hidden" : " shows above its pile");
        if (!lies) continue;
        const int card = s.PositionCard[static_cast<std::size_t>(i)];
        const Picture face = d.PickActive && d.PickIndex == i ? iGCard(card) : iCard(card);
        if (t[p1(i)].picture != face) return where + " does not show its card's face, grey only while picked";
    }
    if (d.PickActive) {
        const int i = d.PickIndex;
        if (i < 0 || i >= 52 || i / piles + 1 != s.PileHeight[static_cast<std::size_t>(i % piles)])
            return "the pick is not the top card of a pile";
    }
    return {};
}

// The cards of 1..52 the census does not list: those removed.
inline std::array<bool, 53> Removed(const Game& game) {
    CardCensus census;
    game.Census(census);
    std::array<bool, 53> removed{};
    for (int c = 1; c <= 52; ++c) removed[static_cast<std::size_t>(c)] = !census.Has(c);
    return removed;
}

inline int InPlay(const Game& game) {
    CardCensus census;
    game.Census(census);
    return census.Count();
}

}  // namespace piles

// The search's own shortcuts (Prune, Forced) against a search without
// them, over shuffled deals: where both decide, they agree, and no position
// on a winning line found without them is called hopeless. Says how many
// deals both decided, and of them how many were won and lost.
struct PruningRecord {
    std::string fault;
    int decided = 0, won = 0, lost = 0;
};
template <typename State>
PruningRecord CheckPruning(Start& start, const GameWith<State>& game, int deals, std::uint64_t nodes) {
    PruningRecord out;
    GameRules<State> plain = game.GameRulesOf();
    plain.Prune = nullptr;
    plain.Forced = nullptr;
    for (int d = 0; d < deals && out.fault.empty(); ++d) {
        start.RunCommand(Command::GameDeal);
        const corvalen::Snapshot<State> dealt{start.deal, game.S()};
        const SearchResult without = SearchDeal(plain, dealt, SearchLimits{nodes});
        const SearchResult with = SearchDeal(game.GameRulesOf(), dealt, SearchLimits{nodes});
        const std::string where = "deal " + std::to_string(d) + ": ";
        if (without.verdict == Verdict::Undecided || with.verdict == Verdict::Undecided) continue;
        ++out.decided;
        if (with.verdict != without.verdict) out.fault = where + "the verdicts differ";
        if (without.verdict != Verdict::Winnable) {
            ++out.lost;
            continue;
        }
        ++out.won;
        corvalen::Snapshot<State> at = dealt;
        for (const Action a : without.line) {
            if (game.GameRulesOf().Prune(at))
                out.fault = where + "a position on the winning line is called hopeless";
            Position<State> p(at);
            game.GameRulesOf().Act(p, a);
        }
        if (!at.deal.GameWon) out.fault = where + "the line did not win";
    }
    return out;
}

// What a table shows: the picture and place of every control that shows, and
// the z-order. (A hidden place keeps whatever it showed last, which a first
// deal and a Redeal after play need not share.)
inline std::vector<std::string> Showing(const CardTable& table) {
    std::vector<std::string> lines;
    for (int id = 0; id < table.Count(); ++id) {
        const CardControl& c = table[id];
        if (!c.visible) continue;
        lines.push_back(c.name + ": " + std::to_string(static_cast<int>(c.picture.kind)) + "/" +
                        std::to_string(c.picture.index) + (c.border ? " border" : "") + " at " +
                        std::to_string(c.left) + "," + std::to_string(c.top));
    }
    std::string z = "z-order:";
    for (const int id : table.ZOrder()) (z += " ") += std::to_string(id);
    lines.push_back(z);
    return lines;
}

// Keeps the first fault of a run of checks.
class Faults {
public:
    void Check(bool holds, const std::string& fault) {
        if (!holds && first_.empty()) first_ = fault;
    }
    const std::string& First() const { return first_; }

private:
    std::string first_;
};

inline std::string FiveInvariants(const Game& game, const DealGlobals& d) {
    const FiveState& s = dynamic_cast<const frmFive&>(game).S();
    if (std::string fault = piles::PileFaults(game, d, s, frmFive::P1, 5); !fault.empty()) return fault;
    Faults f;
    int lying = 0;
    for (const std::int16_t h : s.PileHeight) lying += h;
    f.Check(piles::InPlay(game) == 52 - d.Score, "the cards in play are not 52 - Score");
    f.Check(d.Score + s.DeckLeft + lying == 52, "Score + DeckLeft + cards on the piles is not 52");
    f.Check(s.DeckLeft == 0 || (s.DeckLeft <= 47 && s.DeckLeft % 5 == 2), "DeckLeft is not where a row ends");
    f.Check(game.Table().Visible(frmFive::pDeck) == (s.DeckLeft > 0), "pDeck shows while empty, or hides while full");
    if (d.PickActive)
        f.Check(s.PickRank == s.PositionRank[d.PickIndex] && s.PickRank != 13,
                "PickRank is not the picked card's rank, or a king is picked");
    for (int i = 0; i < 52; ++i)
        if (i / 5 < s.PileHeight[i % 5])
            f.Check(s.PositionRank[i] == CardRank(s.PositionCard[i]),
                    "PositionRank(" + std::to_string(i) + ") is not its card's rank");
    // Pairs add up to 13; kings go alone.
    const std::array<bool, 53> removed = piles::Removed(game);
    std::array<int, 14> byRank{};
    for (int c = 1; c <= 52; ++c) byRank[CardRank(c)] += removed[c] ? 1 : 0;
    for (int r = 1; r <= 6; ++r)
        f.Check(byRank[r] == byRank[13 - r],
                "removed cards of ranks " + std::to_string(r) + " and " + std::to_string(13 - r) + " differ");
    f.Check(game.Panel(3) == Labelled("Cards Left in Deck: ", s.DeckLeft), "panel 3 reads " + game.Panel(3));
    return f.First();
}

inline std::string SuitsInvariants(const Game& game, const DealGlobals& d) {
    const SuitsState& s = dynamic_cast<const frmSuits&>(game).S();
    if (std::string fault = piles::PileFaults(game, d, s, frmSuits::P1, 4); !fault.empty()) return fault;
    Faults f;
    f.Check(piles::InPlay(game) == 52 - d.Score, "the cards in play are not 52 - Score");
    f.Check(s.NextDeal == 4 * s.RowsDealt + 1 && s.RowsDealt >= 1 && s.RowsDealt <= 13,
            "NextDeal is not 4 x RowsDealt + 1");
    f.Check(game.Table().Visible(frmSuits::pDeck) == (s.RowsDealt < 13),
            "pDeck shows while empty, or hides while full");
    f.Check(d.Score >= 0 && d.Score <= 48, "Score outside 0 to 48");
    if (d.PickActive)
        f.Check(s.PickSuit == CardSuit(s.PositionCard[d.PickIndex]), "PickSuit is not the picked card's suit");
    // Pairs are of one suit.
    const std::array<bool, 53> removed = piles::Removed(game);
    std::array<int, 4> bySuit{};
    for (int c = 1; c <= 52; ++c) bySuit[CardSuit(c)] += removed[c] ? 1 : 0;
    for (int suit = 0; suit < 4; ++suit)
        f.Check(bySuit[suit] % 2 == 0, "an odd number of suit " + std::to_string(suit) + " removed");
    f.Check(game.Panel(3) == Labelled("Cards Left in Deck: ", 52 - s.NextDeal + 1), "panel 3 reads " + game.Panel(3));
    return f.First();
}

}  // namespace corvalen::testing
