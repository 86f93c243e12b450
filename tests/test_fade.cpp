// The gradient rows and the zoom rectangles, as tables of cases.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

#include "Contrast.h"
#include "Explode.h"
#include "FadeForm.h"

namespace corvalen {
namespace {

// In hex this is 0x804000, with red in the lowest byte: 0x00 red, 0x40 green, 0x80 blue.
constexpr std::int32_t kDefaultColor = 8404992;  // red 0, green 64, blue 128

// Some rows stand for the whole gradient: the expected number of rows is checked first, and then
// just the sampled ones.
struct GradientCase {
    const char* what;
    std::int32_t color;
    float top, bottom;
    std::size_t rows;
    std::vector<std::pair<std::size_t, std::int32_t>> samples;  // row from the top, colour
};

TEST(PaintGradient, RowColours) {
    // Rows lie one unit apart from top for as long as they do not pass bottom. From 2.5 to 5 there
    // are three, at 2.5, 3.5 and 4.5. Blue falls by 128 / 2.5 = 51.2 a row, giving 76.8 and 25.6,
    // which round to 0x4D and 0x1A. The last row is not black, because it lies half a unit above
    // the bottom.
    const std::vector<GradientCase> cases{
        {"default colour over 552 rows", kDefaultColor, 0, 552, 553,
         {{0, 0x804000}, {1, 0x804000}, {3, 0x7F4000}, {28, 0x7A3D00}, {138, 0x603000}, {276, 0x402000},
          {549, 0x010000}, {550, 0}, {552, 0}}},
        // Steps of exactly -1/2 and -1: each half goes to the even neighbour.
        {"default colour over 128 rows", kDefaultColor, 0, 128, 129,
         {{1, 0x7F4000}, {2, 0x7E3F00}, {3, 0x7D3E00}, {125, 0x030200}, {127, 0x010000}, {128, 0}}},
        // Green falls by a single-precision 1/6: the sums at rows 3, 9, 15
        // fall just short of 63.5, 62.5, 61.5.
        {"default colour over 384 rows", kDefaultColor, 0, 384, 385,
         {{3, 0x7F3F00}, {9, 0x7D3E00}, {15, 0x7B3D00}, {383, 0}, {384, 0}}},
        {"green and blue reach 0 on the same row", kDefaultColor, 0, 100, 101,
         {{98, 0x030100}, {99, 0x010100}, {100, 0}}},
        {"red is the lowest byte", 0x0000FF, 0, 255, 256, {{0, 0xFF}, {100, 0x9B}, {255, 0}}},
        {"white", 0xFFFFFF, 0, 3, 4, {{0, 0xFFFFFF}, {1, 0xAAAAAA}, {2, 0x555555}, {3, 0}}},
        {"area 0 pixels high", kDefaultColor, 40, 40, 1, {{0, kDefaultColor}}},
        {"area half a pixel high", kDefaultColor, 10, 10.5f, 1, {{0, kDefaultColor}}},
        {"bottom above top", kDefaultColor, 5, 4, 0, {}},
        {"fractional top", kDefaultColor, 2.5f, 5, 3, {{0, 0x804000}, {1, 0x4D2600}, {2, 0x1A0D00}}},
    };
    for (const GradientCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::int32_t> rows = GradientColors(c.color, c.top, c.bottom);
        // This has to stop the test on a mismatch, because the samples index into rows without a
        // bounds check.
        ASSERT_EQ(rows.size(), c.rows);
        for (const auto& [row, color] : c.samples) EXPECT_EQ(rows[row], color) << "row " << row;
    }
}

TEST(PaintGradient, BlackStaysBlack) {
    for (const float bottom : {0.0f, 1.0f, 552.0f, 1052.0f}) {
        const std::vector<std::int32_t> rows = GradientColors(0, 0, bottom);
        // Both ends have a row, so a bottom of 0 still gives one.
        ASSERT_EQ(rows.size(), static_cast<std::size_t>(bottom) + 1);
        for (const std::int32_t c : rows) ASSERT_EQ(c, 0);
    }
}

TEST(PaintGradient, EveryChannelFallsToBlackAtTheBottom) {
    for (const std::int32_t color : {kDefaultColor, 0xFFFFFF, 0x123456, 0x0000FF}) {
        for (const int height : {1, 2, 37, 552, 1052, 2160}) {
            const std::vector<std::int32_t> rows = GradientColors(color, 0, static_cast<float>(height));
            ASSERT_EQ(rows.front(), color);
            // At a whole height the last row falls exactly on the bottom. Rounding errors that
            // build up row by row must not leave a trace of colour there.
            ASSERT_EQ(rows.back(), 0) << "height " << height;
            // The channels are compared one at a time. As whole numbers, a fall in blue would hide
            // a rise in green or red.
            for (std::size_t k = 1; k < rows.size(); ++k)
                for (const int shift : {0, 8, 16})
                    ASSERT_LE((rows[k] >> shift) & 0xFF, (rows[k - 1] >> shift) & 0xFF) << "row " << k;
        }
    }
}

TEST(PaintGradient, OneLineEachRowAcrossTheArea) {
    std::vector<std::pair<float, float>> ends;
    std::vector<float> ys;
    PaintGradient(kDefaultColor, 3, 640, 10, 13, [&](float left, float right, float y, std::int32_t) {
        ends.emplace_back(left, right);
        ys.push_back(y);
    });
    // Both ends of the range are painted, so 10 to 13 takes four lines and not three.
    EXPECT_EQ(ys, (std::vector<float>{10, 11, 12, 13}));
    for (const auto& e : ends) EXPECT_EQ(e, (std::pair<float, float>{3, 640}));
}

// The step i counts from 1 to steps, and at i = steps the rectangle is the window itself.
struct ZoomCase {
    const char* what;
    ZoomRect window;
    int i;
    std::int16_t steps;
    ZoomRect expected;
};

// A frame is black on a light table and white on a dark one, and stands out
// at least 3:1 from every row of the ground it spans.
TEST(MarkColour, StandsOutFromTheTableUnderIt) {
    // Black and white are the two ends of the scale: (1 + 0.05) / (0 + 0.05) = 21. A colour
    // against itself gives 1, the lowest ratio there is.
    EXPECT_DOUBLE_EQ(ContrastRatio(kMarkBlack, kMarkWhite), 21.0);
    EXPECT_DOUBLE_EQ(ContrastRatio(0x804000, 0x804000), 1.0);
    const std::vector<std::int32_t> white = GradientColors(0xFFFFFF, 0, 523);
    struct Case {
        const char* name;
        std::vector<std::int32_t> ground;
        std::int32_t mark;
    };
    // White's gradient has 524 rows and needs both answers: its first 100 rows are still above
    // grey level 200 and take black, those from row 400 on are below 61 and take white.
    const Case cases[] = {
        {"black", {0x000000}, kMarkWhite},
        {"white", {0xFFFFFF}, kMarkBlack},
        {"the default dark blue", {0x804000}, kMarkWhite},
        {"the default's gradient", GradientColors(0x804000, 0, 523), kMarkWhite},
        {"light grey", {0xC0C0C0}, kMarkBlack},
        {"the upper rows of white's gradient", std::vector<std::int32_t>(white.begin(), white.begin() + 100), kMarkBlack},
        {"the lower rows of white's gradient", std::vector<std::int32_t>(white.begin() + 400, white.end()), kMarkWhite},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MarkColorOver(c.ground), c.mark) << c.name;
        for (const std::int32_t g : c.ground) EXPECT_GE(ContrastRatio(MarkColorOver(c.ground), g), 3.0) << c.name;
    }
}

TEST(ZoomRectangles, Rectangles) {
    const ZoomRect dialog{100, 200, 376, 326};  // 276 x 126
    // The expected numbers follow from two roundings, both to the even neighbour on a half: first
    // the scaled size, then each edge at half that size from the centre. For {0, 0, 2, 5} at 1 of
    // 2, height 2.5 becomes 2, and the edges 2.5 - 1 = 1.5 and 2.5 + 1 = 3.5 become 2 and 4.
    const std::vector<ZoomCase> cases{
        {"the last covers the window", dialog, 2000, 2000, dialog},
        {"the next to last already rounds to it", dialog, 1999, 2000, dialog},
        {"half way: y 231.5 and 294.5 round to even", dialog, 1000, 2000, {169, 232, 307, 294}},
        {"a quarter", dialog, 500, 2000, {204, 247, 272, 279}},
        {"the first is empty at the centre", dialog, 1, 2000, {238, 263, 238, 263}},
        {"height 2.5 rounds to 2", {0, 0, 2, 5}, 1, 2, {0, 2, 2, 4}},
        {"height 3.5 rounds to 4", {0, 0, 2, 7}, 1, 2, {0, 2, 2, 6}},
        {"x 1.5 and 2.5 both round to 2", {1, 0, 3, 2}, 1, 2, {2, 0, 2, 2}},
    };
    for (const ZoomCase& c : cases) {
        SCOPED_TRACE(c.what);
        const ZoomRect r = ZoomRectangle(c.window, c.i, c.steps);
        EXPECT_EQ(r, c.expected) << r.left << "," << r.top << "," << r.right << "," << r.bottom;
    }
}

TEST(ZoomRectangles, GrowFromTheCentreUntilTheLastCoversTheWindow) {
    // The windows cover an even size, a single pixel, and odd sizes with a negative left edge.
    for (const ZoomRect window : {ZoomRect{100, 200, 376, 326}, ZoomRect{0, 0, 1, 1}, ZoomRect{-300, 40, 501, 639}}) {
        const std::vector<ZoomRect> all = ZoomRectangles(window, 2000);
        ASSERT_EQ(all.size(), 2000u);
        EXPECT_EQ(all.back(), window);
        for (std::size_t i = 1; i < all.size(); ++i) {
            const ZoomRect& a = all[i - 1];
            const ZoomRect& b = all[i];
            // An edge that moved inward for one step would leave part of the rectangle before it
            // uncovered.
            ASSERT_TRUE(b.left <= a.left && b.top <= a.top && b.right >= a.right && b.bottom >= a.bottom)
                << "rectangle " << i + 1 << " does not cover the one before";
            // The sum of two opposite edges is twice the centre, so a difference of 1 is half a
            // pixel. That much is unavoidable when an odd size gives way to an even one.
            ASSERT_LE(std::abs((b.left + b.right) - (window.left + window.right)), 1) << i + 1;
            ASSERT_LE(std::abs((b.top + b.bottom) - (window.top + window.bottom)), 1) << i + 1;
        }
    }
    EXPECT_TRUE(ZoomRectangles({0, 0, 10, 10}, 0).empty());
}

TEST(ZoomRectangles, StepShownAtATime) {
    struct Case {
        double elapsed, duration;
        std::int16_t steps;
        int step;
    };
    // Half of the time gives half of the steps, 75 / 150 * 2000 = 1000. The result stays between 1
    // and steps, even long after the end. A duration of 0 goes straight to the last step, and with
    // no steps the answer is 0.
    const std::vector<Case> cases{
        {0, 150, 2000, 1},     {0.01, 150, 2000, 1},   {75, 150, 2000, 1000}, {149.9, 150, 2000, 1999},
        {150, 150, 2000, 2000}, {900, 150, 2000, 2000}, {10, 0, 2000, 2000},   {10, 150, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZoomStepAt(c.elapsed, c.duration, c.steps), c.step) << c.elapsed << " of " << c.duration;
}

}  // namespace
}  // namespace corvalen
