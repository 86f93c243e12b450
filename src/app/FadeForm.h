// The gradient background: horizontal lines from the table colour at the top
// to black at the bottom, one a pixel row.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace corvalen {

// Draws one line from (left, y) to (right, y) in a colour 0x00BBGGRR.
using GradientLine = std::function<void(float left, float right, float y, std::int32_t color)>;

// Draws the rows y = top, top + 1, ... while y <= bottom, in single precision:
// the top row has backColor (0x00BBGGRR), each channel falls by its value /
// (bottom - top) a row, and is rounded half to even. A height below 1 counts
// as 1, so a 0-high area still gets one line.
void PaintGradient(std::int32_t backColor, float left, float right, float top, float bottom,
                   const GradientLine& line);

// The colours of the rows PaintGradient draws, from the top row down.
std::vector<std::int32_t> GradientColors(std::int32_t backColor, float top, float bottom);

}  // namespace corvalen
