// The play of the column pair games as a player clicks: what a click picks,
// and a deal of ColumnDeals.h cleared to the win.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/ColumnDeals.h"
#include "support/Harness.h"

namespace corvalen::testing {

// The places a player's click picks now, nothing being picked: each shown
// place is clicked where it shows; a pick must show its grey face and is
// dropped again by a second click.
inline std::vector<int> PickedByClicks(Harness& h, Game& g, ControlArray P1) {
    std::vector<int> picked;
    for (int i = 0; i < P1.Count(); ++i) {
        if (!h.ClickAsPlayer(P1(i)) || !h.start.deal.PickActive) continue;
        EXPECT_EQ(h.start.deal.PickIndex, i);
        EXPECT_EQ(g.Table()[P1(i)].picture.kind, Picture::Kind::GreyFace) << "P1(" << i << ") picked";
        picked.push_back(i);
        h.ClickAsPlayer(P1(i));
        EXPECT_FALSE(h.start.deal.PickActive) << "a second click on P1(" << i << ") did not drop the pick";
    }
    return picked;
}

// Clears a deal built by OrderOfPairs as a player does, pair by pair, and
// checks the win: one dialog, opened by the last pair with the table empty,
// the won flag set only once it is closed; afterwards no click changes anything.
inline void PlayToTheWin(Harness& h, Game& g, ControlArray P1, const std::vector<std::pair<int, int>>& pairs,
                         const char* name) {
    bool wonDuringDialog = true;
    std::string scoreDuringDialog;
    int shownDuringDialog = -1;
    h.services.onWinDialog = [&] {
        wonDuringDialog = h.start.deal.GameWon;
        scoreDuringDialog = g.Panel(2);
        shownDuringDialog = 0;
        for (int id = 0; id < g.Table().Count(); ++id) shownDuringDialog += g.Table().Visible(id) ? 1 : 0;
    };
    for (std::size_t k = 0; k < pairs.size(); ++k) {
        SCOPED_TRACE("pair " + std::to_string(k) + ": P1(" + std::to_string(pairs[k].first) + "), P1(" +
                     std::to_string(pairs[k].second) + ")");
        ASSERT_EQ(h.services.winDialogs, 0);
        ASSERT_TRUE(h.ClickAsPlayer(P1(pairs[k].first)));
        ASSERT_TRUE(h.ClickAsPlayer(P1(pairs[k].second)));
        ASSERT_EQ(h.start.deal.Score, 2 * static_cast<int>(k + 1)) << "the pair did not go";
    }
    EXPECT_EQ(h.services.winDialogs, 1);
    EXPECT_EQ(h.services.calls.back(), std::string("WinDialog:") + name);
    EXPECT_EQ(h.services.sounds, std::vector<std::string>{"SPACE.WAV"});
    EXPECT_FALSE(wonDuringDialog);
    EXPECT_EQ(scoreDuringDialog, "Score:  52");
    EXPECT_EQ(shownDuringDialog, 0);
    EXPECT_TRUE(h.start.deal.GameWon);

    const std::vector<std::string> won = Snapshot(g.Table());
    h.ClickAllOver();
    EXPECT_EQ(Snapshot(g.Table()), won);
    EXPECT_EQ(h.services.winDialogs, 1);
    EXPECT_EQ(g.Panel(2), "Score:  52");
}

}  // namespace corvalen::testing
