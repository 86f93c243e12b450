// Deals for the pair games on a grid, laid out as the program replays one,
// and a fixture that opens one of their windows.
#pragma once

#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>
#include <vector>

#include "support/Harness.h"

namespace corvalen::testing {

// Place i of a grid takes DealtDeck(52 - i); the stock then gives
// DealtDeck(52 - places) first, DealtDeck(51 - places) next, and so on.
inline std::vector<int> GridOrder(const std::vector<int>& places, const std::vector<int>& stock) {
    if (places.size() + stock.size() != 52) throw std::logic_error("a grid deal needs 52 cards");
    std::vector<int> order(52);
    for (std::size_t i = 0; i < places.size(); ++i) order[51 - i] = places[i];
    for (std::size_t k = 0; k < stock.size(); ++k) order[51 - places.size() - k] = stock[k];
    return order;
}

// Deal position (1-based) of grid place i.
constexpr int At(int i) { return 52 - i; }

// The window of game G, open at catalogue index `index`, with what the tests
// look at and do on its grid.
template <typename G, int index>
class GridTest : public ::testing::Test {
protected:
    Harness h;
    G& g = h.template Open<G>(index);

    Picture PictureAt(int i) const { return g.Table()[g.P1(i)].picture; }
    bool Shown(int i) const { return g.Table().Visible(g.P1(i)); }
    void ClickAt(int i) { ASSERT_TRUE(h.ClickAsPlayer(g.P1(i))) << "P1(" << i << ") does not show"; }
    void Pair(int first, int second) {
        ClickAt(first);
        ClickAt(second);
    }
    const DealGlobals& Deal() const { return h.start.deal; }
    // Looks at the table while the win dialog is open.
    struct DuringDialog {
        bool wonFlag = true;
        std::string score;
    };
    void WatchWinDialog(DuringDialog& seen) {
        h.services.onWinDialog = [this, &seen] {
            seen.wonFlag = h.start.deal.GameWon;
            seen.score = g.Panel(2);
        };
    }
};

// One row of a pair table: a card of rank `first` picked, one of rank
// `second` clicked, and whether the two go.
struct RankPair {
    int first;
    int second;
    bool pairs;
};
inline void PrintTo(const RankPair& p, std::ostream* os) {
    *os << p.first << " then " << p.second << (p.pairs ? " pair" : " do not pair");
}
inline std::string RankPairName(const ::testing::TestParamInfo<RankPair>& info) {
    return "Rank" + std::to_string(info.param.first) + "Then" + std::to_string(info.param.second);
}

}  // namespace corvalen::testing
