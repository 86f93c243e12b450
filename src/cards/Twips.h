// The one transform between layout units (twips) and logical pixels.
#pragma once

#include <cmath>

namespace corvalen {

constexpr int kTwipsPerPixel = 15;

// Nearest logical pixel for a twips coordinate or length (non-negative).
constexpr int TwipsToPixels(int twips) { return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel; }
// Exact, but not a full inverse of the rounding above: 1090 twips become 73 pixels, which give
// back 1095.
constexpr int PixelsToTwips(int pixels) { return pixels * kTwipsPerPixel; }

// The right and bottom edges are exclusive: x = 0 with width 72 covers pixels 0 to 71.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool Contains(int px, int py) const {
        return px >= x && py >= y && px < x + width && py < y + height;
    }
    bool Empty() const { return width <= 0 || height <= 0; }
    PixelRect United(const PixelRect& o) const;
    // Rectangles that merely touch do not intersect, nor does an empty one with anything.
    bool Intersects(const PixelRect& o) const {
        return !Empty() && !o.Empty() && x < o.x + o.width && o.x < x + width && y < o.y + o.height &&
               o.y < y + height;
    }
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// The table drawn through one scale factor: twips of the client area to the
// pixels of the view that draws it. Every length is rounded on its own, so
// all cards of a table have one size. The identity (scale 1, no offsets) gives
// the client area's pixels, as TwipsToPixels does.
struct TableTransform {
    double scale = 1.0;
    int left = 0;         // view column of twips column 0
    int top = 0;          // view row of twips row originTwips
    int originTwips = 0;  // the twips row drawn at view row `top`

    // The nearest pixel of twips * scale / 15 (a half away from zero).
    int Length(int twips) const { return static_cast<int>(std::lround(twips * scale / kTwipsPerPixel)); }
    int X(int twips) const { return left + Length(twips); }
    int Y(int twips) const { return top + Length(twips - originTwips); }
    PixelRect Rect(int x, int y, int width, int height) const { return {X(x), Y(y), Length(width), Length(height)}; }

    friend bool operator==(const TableTransform&, const TableTransform&) = default;
};

inline PixelRect PixelRect::United(const PixelRect& o) const {
    // An empty rectangle adds nothing; otherwise a default one would stretch the result to the
    // origin.
    if (Empty()) return o;
    if (o.Empty()) return *this;
    const int left = x < o.x ? x : o.x;
    const int top = y < o.y ? y : o.y;
    const int right = (x + width > o.x + o.width) ? x + width : o.x + o.width;
    const int bottom = (y + height > o.y + o.height) ? y + height : o.y + o.height;
    // For example, {0, 0, 10, 10} and {20, 5, 10, 10} give {0, 0, 30, 15}, gap included.
    return {left, top, right - left, bottom - top};
}

}  // namespace corvalen
