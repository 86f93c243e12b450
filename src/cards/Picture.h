// Which picture a card control shows. The pixels are drawn by the window layer.
#pragma once

#include <cstdint>
#include <functional>

namespace corvalen {

struct Picture {
    enum class Kind : std::uint8_t { None, Face, GreyFace, Back, EmptyPile };
    Kind kind = Kind::None;
    std::int16_t index = 0;  // face 0..52 or deck back 0..17

    friend bool operator==(const Picture&, const Picture&) = default;
};

// Face of card n; a second-pack card shows the picture of n - 52.
constexpr Picture iCard(int n) {
    return {Picture::Kind::Face, static_cast<std::int16_t>(n > 52 ? n - 52 : n)};
}
// The same face on grey: the look of a picked card.
constexpr Picture iGCard(int n) {
    return {Picture::Kind::GreyFace, static_cast<std::int16_t>(n > 52 ? n - 52 : n)};
}
constexpr Picture iDeck(int k) { return {Picture::Kind::Back, static_cast<std::int16_t>(k)}; }
constexpr Picture EmptyPilePicture() { return {Picture::Kind::EmptyPile, 0}; }
constexpr Picture NoPicture() { return {}; }

constexpr int kFaceCount = 53;      // iCard(0..52), iGCard(0..52)
constexpr int kDeckBackCount = 18;  // iDeck(0..17)

}  // namespace corvalen

template <>
struct std::hash<corvalen::Picture> {
    std::size_t operator()(const corvalen::Picture& p) const noexcept {
        return static_cast<std::size_t>(p.kind) * 1024 + static_cast<std::size_t>(p.index);
    }
};
