/*
 * Works out the growing rectangles of the zoom effect and which of them is due at a given time.
 */
#include "Explode.h"

#include <algorithm>
#include <cmath>

namespace corvalen {

namespace {

// Half to the even neighbour (the default rounding mode).
int Whole(double v) { return static_cast<int>(std::nearbyint(v)); }

}  // namespace

ZoomRect ZoomRectangle(const ZoomRect& r, int i, std::int16_t steps) {
    const auto w = static_cast<std::int16_t>(r.right - r.left);
    const auto h = static_cast<std::int16_t>(r.bottom - r.top);
    const double part = static_cast<double>(i) / steps;
    const double pw = part * w;
    const int ph = Whole(part * h);
    // For a 100 by 50 rectangle at 0, 0, step 1 of 4 gives pw 25 and ph 12 (from 12.5), hence 38,
    // 19, 62, 31.
    const double x = r.left + (w - pw) / 2;
    const double y = r.top + (h - ph) / 2.0;
    return {Whole(x), Whole(y), Whole(x + pw), Whole(y + ph)};
}

std::vector<ZoomRect> ZoomRectangles(const ZoomRect& r, std::int16_t steps) {
    std::vector<ZoomRect> out;
    for (int i = 1; i <= steps; ++i) out.push_back(ZoomRectangle(r, i, steps));
    return out;
}

int ZoomStepAt(double elapsedMs, double durationMs, std::int16_t steps) {
    if (steps < 1) return 0;
    if (durationMs <= 0 || elapsedMs >= durationMs) return steps;
    // Rounding up moves on early: with 10 steps in 300 ms, 45 ms gives 1.5 and shows step 2. At 0
    // ms the clamp lifts 0 to 1.
    const int step = static_cast<int>(std::ceil(steps * (elapsedMs / durationMs)));
    return std::clamp(step, 1, static_cast<int>(steps));
}

}  // namespace corvalen
