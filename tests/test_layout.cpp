#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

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
        // The edges are inclusive: a card whose bottom equals the top of the status bar passes,
        // one twip lower fails.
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
    // Without this, an empty catalogue would pass with nothing checked.
    EXPECT_GE(games, 4);
}

}  // namespace
}  // namespace corvalen

namespace corvalen {
namespace {

// Which control takes a click at each pixel of a table drawn through `at`:
// for each control, how many pixels, and its pixel most inside them (the one
// farthest from the edge of its part along the row and the column).
struct Strips {
    struct Strip {
        int count = 0;
        int x = -1, y = -1, depth = -1;
    };
    std::vector<Strip> of;
    Strips(const Game& g, const TableTransform& at) : of(static_cast<std::size_t>(g.Table().Count())) {
        const CardTable& t = g.Table();
        const int w = at.X(g.ClientWidth()) + 1, h = at.Y(g.ClientHeight()) + 1;
        // Painted back to front, the topmost place keeps each pixel.
        std::vector<int> hit(static_cast<std::size_t>(w * h), -1);
        for (const int id : t.ZOrder()) {
            if (!t.Visible(id)) continue;
            const PixelRect r = t[id].Pixels(at);
            for (int y = std::max(0, r.y); y < std::min(h, r.y + r.height); ++y)
                for (int x = std::max(0, r.x); x < std::min(w, r.x + r.width); ++x) hit[static_cast<std::size_t>(y * w + x)] = id;
        }
        const auto at_ = [&](int x, int y) { return hit[static_cast<std::size_t>(y * w + x)]; };
        // Runs of one control along rows and columns, from each side.
        std::vector<int> left(hit.size()), right(hit.size()), up(hit.size()), down(hit.size());
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x)
                left[static_cast<std::size_t>(y * w + x)] = x > 0 && at_(x - 1, y) == at_(x, y) ? left[static_cast<std::size_t>(y * w + x - 1)] + 1 : 0;
            for (int x = w - 1; x >= 0; --x)
                right[static_cast<std::size_t>(y * w + x)] = x + 1 < w && at_(x + 1, y) == at_(x, y) ? right[static_cast<std::size_t>(y * w + x + 1)] + 1 : 0;
        }
        for (int x = 0; x < w; ++x) {
            for (int y = 0; y < h; ++y)
                up[static_cast<std::size_t>(y * w + x)] = y > 0 && at_(x, y - 1) == at_(x, y) ? up[static_cast<std::size_t>((y - 1) * w + x)] + 1 : 0;
            for (int y = h - 1; y >= 0; --y)
                down[static_cast<std::size_t>(y * w + x)] = y + 1 < h && at_(x, y + 1) == at_(x, y) ? down[static_cast<std::size_t>((y + 1) * w + x)] + 1 : 0;
        }
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const std::size_t i = static_cast<std::size_t>(y * w + x);
                if (hit[i] < 0) continue;
                Strip& s = of[static_cast<std::size_t>(hit[i])];
                ++s.count;
                const int depth = std::min({left[i], right[i], up[i], down[i]});
                if (depth > s.depth) s.x = x, s.y = y, s.depth = depth;
            }
    }
};

// At every scale, a click on the middle of the part of a card that shows at
// the table's own size, scaled as the view scales it, reaches that card: for
// every place of a deal of one game of each family, with cards covering
// cards. And no card's part shrinks more than the table does.
TEST(Layout, TheShowingPartOfEveryCardTakesItsClickAtEveryScale) {
    namespace games = testing::games;
    const int families[] = {games::kGolf,   games::kPyramid,      games::kFourteenOut, games::kAcesSquare,
                            games::kRobert, games::kAuldLangSyne, games::kVertical};
    for (const int index : families) {
        testing::Harness h;
        Game& g = h.Open(index);
        const CardTable& t = g.Table();
        const Strips own(g, TableTransform{});
        for (const double scale : {0.6, 1.0, 1.5, 2.37}) {
            SCOPED_TRACE(std::string(Catalogue()[static_cast<std::size_t>(index)].name) + " at " + std::to_string(scale));
            const TableTransform at{scale, 31, g.ToolbarDocked() ? 0 : 28, Game::kToolbarHeight};
            const Strips scaled(g, at);
            int checked = 0;
            for (int id = 0; id < t.Count(); ++id) {
                const Strips::Strip& o = own.of[static_cast<std::size_t>(id)];
                if (!t.Visible(id) || o.depth < 2) continue;  // hidden, or a sliver under five pixels across
                ++checked;
                // The middle of that pixel, in twips, on the scaled table.
                const double tx = (o.x + 0.5) * kTwipsPerPixel, ty = (o.y + 0.5) * kTwipsPerPixel;
                const int x = at.left + static_cast<int>(std::floor(tx * scale / kTwipsPerPixel));
                const int y = at.top + static_cast<int>(std::floor((ty - at.originTwips) * scale / kTwipsPerPixel));
                EXPECT_EQ(t.HitTest(x, y, at), id) << g.ControlName(id) << " at " << x << "," << y;
                EXPECT_GE(scaled.of[static_cast<std::size_t>(id)].count, static_cast<int>(o.count * scale * scale * 0.6))
                    << g.ControlName(id);
            }
            EXPECT_GE(checked, 2);
        }
    }
}

}  // namespace
}  // namespace corvalen
