/*
 * Fades a colour to black over a run of pixel rows. PaintGradient works out each row's colour and
 * hands it to a callback; GradientColors runs the same loop with a callback that collects the
 * colours, so the list and a painting cannot differ.
 */
#include "FadeForm.h"

#include <algorithm>
#include <cmath>

namespace corvalen {

namespace {

// Nearest whole number, a half going to the even neighbour (the default
// rounding mode), kept within a channel's range.
std::int32_t Channel(float v) {
    const float rounded = std::nearbyint(v);
    return static_cast<std::int32_t>(std::clamp(rounded, 0.0f, 255.0f));
}

}  // namespace

void PaintGradient(std::int32_t backColor, float left, float right, float top, float bottom,
                   const GradientLine& line) {
    const std::int32_t red = backColor % 256;
    const std::int32_t green = (backColor / 256) % 256;
    const std::int32_t blue = backColor / 65536;
    float height = bottom - top;
    if (height < 1.0f) height = 1.0f;
    const float dr = -static_cast<float>(red) / height;
    const float dg = -static_cast<float>(green) / height;
    const float db = -static_cast<float>(blue) / height;
    float r = static_cast<float>(red);
    float g = static_cast<float>(green);
    float b = static_cast<float>(blue);
    // A red of 10 over a height of 4 runs 10, 7.5, 5, 2.5, 0 and is drawn as 10, 8, 5, 2, 0: the
    // sums keep their fractions and Channel rounds a copy.
    for (float y = top; y <= bottom; y += 1.0f) {
        line(left, right, y, Channel(r) | Channel(g) << 8 | Channel(b) << 16);
        r += dr;
        g += dg;
        b += db;
    }
}

std::vector<std::int32_t> GradientColors(std::int32_t backColor, float top, float bottom) {
    std::vector<std::int32_t> rows;
    // Both ends count, so 0 to 3 makes four rows. A negative height must not reach the cast to an
    // unsigned size.
    if (bottom >= top) rows.reserve(static_cast<std::size_t>(bottom - top) + 1);
    PaintGradient(backColor, 0.0f, 0.0f, top, bottom,
                  [&rows](float, float, float, std::int32_t color) { rows.push_back(color); });
    return rows;
}

}  // namespace corvalen
