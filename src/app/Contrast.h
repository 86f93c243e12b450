// Marks that show on any table: a frame or outline drawn black over a light
// ground and white over a dark one, by the ground's relative luminance.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>

namespace corvalen {

// Relative luminance (0 black .. 1 white) of a colour 0x00BBGGRR, from its
// sRGB channels.
inline double RelativeLuminance(std::int32_t color) {
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(color & 0xFF) + 0.7152 * linear((color >> 8) & 0xFF) +
           0.0722 * linear((color >> 16) & 0xFF);
}

// The contrast ratio of two colours, 1 (equal) to 21 (black on white).
inline double ContrastRatio(std::int32_t a, std::int32_t b) {
    const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

inline constexpr std::int32_t kMarkBlack = 0x000000;
inline constexpr std::int32_t kMarkWhite = 0xFFFFFF;

// Black or white, whichever stands out more from every colour of the ground
// under the mark (the rows of a gradient it spans, or one plain colour).
inline std::int32_t MarkColorOver(std::span<const std::int32_t> ground) {
    double black = 21, white = 21;
    for (const std::int32_t c : ground) {
        black = std::min(black, ContrastRatio(kMarkBlack, c));
        white = std::min(white, ContrastRatio(kMarkWhite, c));
    }
    return black >= white ? kMarkBlack : kMarkWhite;
}

inline std::int32_t MarkColorOver(std::int32_t ground) { return MarkColorOver(std::span(&ground, 1)); }

}  // namespace corvalen
