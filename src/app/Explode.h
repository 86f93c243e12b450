// The zoom effect before a dialog: rectangles that grow in equal steps from
// the centre of the dialog's screen rectangle until the last one covers it.
#pragma once

#include <cstdint>
#include <vector>

namespace corvalen {

// Screen pixels; right and bottom lie just outside, as a window rectangle's do.
struct ZoomRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    friend bool operator==(const ZoomRect&, const ZoomRect&) = default;
};

// Rectangle i (1..steps) of the effect over the window rectangle r: width
// i / steps of r's, height the same fraction rounded, centred on r, every
// coordinate rounded to a whole pixel (a half to the even neighbour).
ZoomRect ZoomRectangle(const ZoomRect& r, int i, std::int16_t steps);

// Rectangles 1..steps, in drawing order.
std::vector<ZoomRect> ZoomRectangles(const ZoomRect& r, std::int16_t steps);

// The step to show elapsedMs into an effect of durationMs: from 1, reaching
// steps when the time is up; 0 when there are no steps.
int ZoomStepAt(double elapsedMs, double durationMs, std::int16_t steps);

}  // namespace corvalen
