#include <gtest/gtest.h>

#include "Catalogue.h"
#include "support/Harness.h"

namespace corvalen {
namespace {

TEST(Layout, TheCommonClientSizeLeavesTheStatusBarAt7530) {
    EXPECT_EQ(Game::kClientWidth, 11385);
    EXPECT_EQ(Game::kClientHeight - Game::kStatusBarHeight, 7530);
}

// Every card place and button of every built game lies inside its client
// area, below a docked toolbar and above the status bar.
TEST(Layout, EveryPlaceOfEveryGameLiesBetweenToolbarAndStatusBar) {
    int games = 0;
    for (int index = 0; index < static_cast<int>(Catalogue().size()); ++index) {
        ++games;
        testing::Harness h;
        Game& g = h.Open(index);
        SCOPED_TRACE(std::string(Catalogue()[static_cast<std::size_t>(index)].name));
        const int top = g.ToolbarDocked() ? Game::kToolbarHeight : 0;
        const int bottom = g.ClientHeight() - Game::kStatusBarHeight;
        const auto inside = [&](int left, int t, int width, int height) {
            return left >= 0 && left + width <= g.ClientWidth() && t >= top && t + height <= bottom;
        };
        for (int id = 0; id < g.Table().Count(); ++id) {
            const CardControl& c = g.Table()[id];
            EXPECT_TRUE(inside(c.left, c.top, c.width, c.height))
                << "control " << id << " at " << c.left << "," << c.top;
        }
        for (const GameCommand& c : g.GameCommands()) {
            if (!c.buttonCaption.empty()) {
                EXPECT_TRUE(inside(c.left, c.top, c.width, c.height)) << c.buttonCaption;
            }
        }
    }
    EXPECT_GE(games, 4);
}

}  // namespace
}  // namespace corvalen
