// What the tests of the pair games on a grid check alike: a fresh deal, a
// pair's verdict on a refilled grid, a pair refilled again and again, the win
// and the table after it, and the Consolidate command.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <random>
#include <initializer_list>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "support/GridDeals.h"
#include "support/Harness.h"

namespace corvalen::testing {

// A few places of P1 as (index, left, top).
inline void ExpectPlaces(const Game& g, ControlArray P1, std::initializer_list<std::tuple<int, int, int>> places) {
    const CardTable& t = g.Table();
    for (const auto& [i, left, top] : places)
        EXPECT_EQ((std::pair{t[P1(i)].left, t[P1(i)].top}), (std::pair{left, top})) << "P1(" << i << ")";
}

// The panels and counters of a fresh deal: the window's name, no score, no
// pick, `stock` cards left, and panel 3 as `deckPanel`.
inline void ExpectFreshDeal(const Harness& h, const Game& g, const std::string& name, int stock,
                            const std::string& deckPanel) {
    EXPECT_EQ(h.start.deal.StockCount, stock);
    EXPECT_FALSE(h.start.deal.PickActive);
    EXPECT_EQ(h.start.deal.Score, 0);
    ASSERT_EQ(g.PanelCount(), 3);
    EXPECT_EQ(g.Panel(1), name);
    EXPECT_EQ(g.Panel(2), "Score:  0");
    EXPECT_EQ(g.Panel(3), deckPanel);
}

// The one command of Monte Carlo and Aces Square: Consolidate, a Game menu
// item after a separator and a button at (left, top).
inline void ExpectConsolidateCommand(const Game& g, int id, int left, int top) {
    const std::vector<GameCommand> commands = g.GameCommands();
    ASSERT_EQ(commands.size(), 1u);
    const GameCommand& c = commands[0];
    EXPECT_EQ(c.id, id);
    EXPECT_EQ(c.menuName, "mnuGameGroup");
    EXPECT_EQ(c.menuCaption, "&Consolidate");
    EXPECT_TRUE(c.separatorBefore);
    EXPECT_EQ(c.buttonCaption, "Consolidate");
    EXPECT_EQ((std::array{c.left, c.top, c.width, c.height}), (std::array{left, top, 1215, 375}));
}

// The stock that refills two places pair after pair: each pair's second card
// first, for the place clicked second takes it.
inline void AddRefills(std::vector<int>& stock, const std::vector<std::pair<int, int>>& pairs) {
    for (const auto& [first, second] : pairs) {
        stock.push_back(second);
        stock.push_back(first);
    }
}

// GridTest with the checks the grid games' tests share.
template <typename G, int index>
class GridPlayTest : public GridTest<G, index> {
protected:
    using Base = GridTest<G, index>;
    using Base::ClickAt;
    using Base::Deal;
    using Base::g;
    using Base::h;
    using Base::Pair;
    using Base::PictureAt;
    using Base::Shown;
    using typename Base::DuringDialog;

    // DealtDeck(n) = 53 - n laid: the table holds the grid alone, and P1(i)
    // shows card i + 1, DealtDeck(52 - i), plain.
    void LayReverseOrder(int places) {
        h.Lay(ReverseOrder());
        const CardTable& t = g.Table();
        ASSERT_EQ(t.Count(), places);
        for (int i = 0; i < places; ++i) {
            SCOPED_TRACE("P1(" + std::to_string(i) + ")");
            EXPECT_EQ(t[g.P1(i)].picture, iCard(i + 1));
            EXPECT_TRUE(t[g.P1(i)].visible);
            EXPECT_FALSE(t[g.P1(i)].border);
        }
    }

    // A refilled grid: a card of rank p.first and suit `firstSuit` at P1(a)
    // picked, one of rank p.second and suit `secondSuit` at P1(b) clicked, on
    // a deal leaving `stock` cards. A pair goes, P1(b) refilled from the stock
    // first, then P1(a), both plain; otherwise the first card stays picked,
    // and a second click on it drops the pick.
    void ExpectPairVerdict(const RankPair& p, int a, int firstSuit, int b, int secondSuit, int stock) {
        const int first = Card(p.first, firstSuit), second = Card(p.second, secondSuit);
        const std::vector<int> order = OrderWith({{At(a), first}, {At(b), second}});
        h.Lay(order);
        Pair(a, b);
        if (p.pairs) {
            EXPECT_EQ(PictureAt(b), iCard(order[static_cast<std::size_t>(stock - 1)]));  // DealtDeck(stock)
            EXPECT_EQ(PictureAt(a), iCard(order[static_cast<std::size_t>(stock - 2)]));
            EXPECT_TRUE(Shown(a) && Shown(b));
            EXPECT_FALSE(Deal().PickActive);
            EXPECT_EQ(g.Panel(2), "Score:  2");
            EXPECT_EQ(g.Panel(3), "Cards Left in Deck: " + std::to_string(stock - 2));
        } else {
            EXPECT_EQ(PictureAt(a), iGCard(first));  // still picked
            EXPECT_EQ(PictureAt(b), iCard(second));
            EXPECT_TRUE(Deal().PickActive);
            EXPECT_EQ(g.Panel(2), "Score:  0");
            EXPECT_EQ(g.Panel(3), "Cards Left in Deck: " + std::to_string(stock));
            ClickAt(a);  // the picked card again: the pick goes
            EXPECT_EQ(PictureAt(a), iCard(first));
            EXPECT_FALSE(Deal().PickActive);
            EXPECT_EQ(Deal().Score, 0);
        }
    }

    // Pairs P1(a) and P1(b) once for each of `refills`, laid by AddRefills:
    // each time P1(b) takes the pair's second card and P1(a) its first.
    void PairAsRefilled(int a, int b, const std::vector<std::pair<int, int>>& refills) {
        for (const auto& [first, second] : refills) {
            Pair(a, b);
            EXPECT_EQ(PictureAt(b), iCard(second));
            EXPECT_EQ(PictureAt(a), iCard(first));
        }
    }

    // The last move brought the win dialog, once, as `dialog`, with GameWon
    // still false and panel 2 reading `score` while it showed.
    void ExpectWonOnce(const DuringDialog& seen, const std::string& dialog, const std::string& score) {
        EXPECT_EQ(h.services.winDialogs, 1);
        EXPECT_EQ(h.services.calls.back(), dialog);
        EXPECT_FALSE(seen.wonFlag);
        EXPECT_EQ(seen.score, score);
        EXPECT_TRUE(Deal().GameWon);
    }

    // On the won table `alsoTry`, then clicks all over it, change nothing:
    // no pick, no second dialog.
    void ExpectWonTableStays(const std::function<void()>& alsoTry = {}) {
        const std::vector<std::string> won = Snapshot(g.Table());
        if (alsoTry) alsoTry();
        h.ClickAllOver();
        EXPECT_EQ(Snapshot(g.Table()), won);
        EXPECT_FALSE(Deal().PickActive);
        EXPECT_EQ(h.services.winDialogs, 1);
    }

    // Redeal lays the table as dealt, with no score and panel 3 as `deckPanel`.
    void ExpectRedealAsDealt(const std::vector<std::string>& dealt, const std::string& deckPanel) {
        h.start.RunCommand(Command::GameRedeal);
        EXPECT_EQ(Snapshot(g.Table()), dealt);
        EXPECT_EQ(g.Panel(2), "Score:  0");
        EXPECT_EQ(g.Panel(3), deckPanel);
    }
};

// The rules without the search's shortcuts.
template <typename State>
GameRules<State> WithoutShortcuts(GameRules<State> rules) {
    rules.Forget = {};
    rules.Promise = {};
    rules.Prune = {};
    rules.Forced = {};
    rules.Key = {};
    return rules;
}

// Every position one move (a pair, or a command) from `at`, as the search makes them.
template <typename State>
std::vector<corvalen::Snapshot<State>> NextPositions(const GameRules<State>& rules, const corvalen::Snapshot<State>& at) {
    std::vector<corvalen::Snapshot<State>> next;
    ActionList first;
    rules.Actions(at.deal, at.s, first);
    for (const Action a : first) {
        corvalen::Snapshot<State> c = at;
        Position<State> pc(c);
        const Outcome o = rules.Act(pc, a);
        if (o == Outcome::Move) next.push_back(c);
        if (o != Outcome::Pick || !c.deal.PickActive) continue;
        ActionList second;
        rules.Actions(c.deal, c.s, second);
        for (const Action b : second) {
            corvalen::Snapshot<State> d = c;
            Position<State> pd(d);
            if (rules.Act(pd, b) == Outcome::Move) next.push_back(d);
        }
    }
    return next;
}

// Random moves from `at` while more(at) holds, up to the win or the end of the moves.
template <typename State, typename More>
void PlayAtRandom(const GameRules<State>& rules, corvalen::Snapshot<State>& at, std::mt19937& rng, More more) {
    while (!at.deal.GameWon && more(at)) {
        const std::vector<corvalen::Snapshot<State>> next = NextPositions(rules, at);
        if (next.empty()) return;
        at = next[rng() % next.size()];
    }
}

// A hand-made grid's stock: `stock` cards of those not on the grid (highest
// first), with the score that leaves `cards` on the grid.
template <typename Snap>
void StockFromTheRest(Snap& at, int stock, int cards) {
    for (int card = 52, n = 0; n < stock; --card) {
        bool used = false;
        for (const CardNumber c : at.s.PositionCard) used = used || c == card;
        if (!used) at.deal.DealtDeck[static_cast<std::size_t>(++n)] = static_cast<CardNumber>(card);
    }
    at.deal.StockCount = static_cast<std::int16_t>(stock);
    at.deal.Score = static_cast<std::int16_t>(52 - stock - cards);
}

}  // namespace corvalen::testing
