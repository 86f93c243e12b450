// The win chime: a rising C major arpeggio of bell-like notes, synthesised
// into a 16-bit PCM mono WAV file. Standard library only; the same build
// always yields the same bytes.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <span>
#include <string_view>
#include <vector>

namespace corvalen::chime {

inline constexpr int kSampleRate = 44100;
inline constexpr double kSeconds = 1.3;
// Loudest sample as a fraction of full scale.
inline constexpr double kPeak = 0.6;

struct Note {
    double frequency;  // Hz
    double onset;      // seconds from the start
    double level;      // relative loudness
};

// C5, E5, G5, C6.
inline constexpr std::array<Note, 4> kNotes{{
    {523.251, 0.00, 1.00},
    {659.255, 0.11, 0.85},
    {783.991, 0.22, 0.80},
    {1046.502, 0.33, 0.90},
}};

struct Partial {
    double ratio;  // to the note's frequency
    double level;
    double decay;  // time constant, seconds
};

// A strong fundamental, softer harmonics dying away sooner, and a faint
// inharmonic shimmer that gives the bell colour.
inline constexpr std::array<Partial, 4> kPartials{{
    {1.0, 1.00, 0.45},
    {2.0, 0.30, 0.25},
    {3.0, 0.10, 0.14},
    {4.17, 0.05, 0.08},
}};

inline constexpr double kAttack = 0.008;  // raised-cosine rise, seconds
inline constexpr double kFadeOut = 0.40;  // raised-cosine fall to silence at the end

// The chime as mono samples at kSampleRate.
inline std::vector<std::int16_t> Synthesise() {
    constexpr double kTwoPi = 2.0 * std::numbers::pi;
    const auto count = static_cast<std::size_t>(kSeconds * kSampleRate);
    std::vector<double> mix(count, 0.0);
    for (const Note& note : kNotes) {
        const auto first = static_cast<std::size_t>(note.onset * kSampleRate);
        for (std::size_t i = first; i < count; ++i) {
            const double t = static_cast<double>(i - first) / kSampleRate;
            const double rise = t < kAttack ? 0.5 - 0.5 * std::cos(std::numbers::pi * t / kAttack) : 1.0;
            double v = 0.0;
            for (const Partial& p : kPartials)
                v += p.level * std::exp(-t / p.decay) * std::sin(kTwoPi * note.frequency * p.ratio * t);
            mix[i] += note.level * rise * v;
        }
    }
    const auto fadeLength = static_cast<std::size_t>(kFadeOut * kSampleRate);
    for (std::size_t k = 0; k < fadeLength; ++k) {
        // k = 0 is the last sample: exactly silent.
        const double x = static_cast<double>(k) / static_cast<double>(fadeLength);
        mix[count - 1 - k] *= 0.5 - 0.5 * std::cos(std::numbers::pi * x);
    }
    double peak = 0.0;
    for (double v : mix) peak = std::max(peak, std::abs(v));
    const double scale = peak > 0.0 ? kPeak * 32767.0 / peak : 0.0;
    std::vector<std::int16_t> samples(count);
    std::transform(mix.begin(), mix.end(), samples.begin(),
                   [scale](double v) { return static_cast<std::int16_t>(std::lround(v * scale)); });
    return samples;
}

// A canonical 44-byte-header PCM WAV file of 16-bit samples.
inline std::vector<std::uint8_t> EncodeWav(std::span<const std::int16_t> samples, int sampleRate, int channels) {
    std::vector<std::uint8_t> out;
    out.reserve(44 + samples.size() * 2);
    auto tag = [&out](std::string_view s) { out.insert(out.end(), s.begin(), s.end()); };
    auto u16 = [&out](std::uint32_t v) {
        out.push_back(static_cast<std::uint8_t>(v & 0xFF));
        out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
    };
    auto u32 = [&u16](std::uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    };
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    const auto rate = static_cast<std::uint32_t>(sampleRate);
    const auto blockAlign = static_cast<std::uint32_t>(channels * 2);
    tag("RIFF");
    u32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);  // PCM
    u16(static_cast<std::uint32_t>(channels));
    u32(rate);
    u32(rate * blockAlign);
    u16(blockAlign);
    u16(16);
    tag("data");
    u32(dataBytes);
    for (std::int16_t s : samples) u16(static_cast<std::uint16_t>(s));
    return out;
}

inline std::vector<std::uint8_t> MakeChimeWav() { return EncodeWav(Synthesise(), kSampleRate, 1); }

}  // namespace corvalen::chime
