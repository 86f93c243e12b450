// The About dialog's picture, drawn by code: a desert sunset with the maker's
// name and contact details lettered over it.
#pragma once

#include <QImage>
#include <QSize>

namespace corvalen {

inline constexpr QSize kAboutPictureSize{375, 257};  // logical pixels
inline constexpr char kMakerName[] = "Tamberlyn";
inline constexpr char kMakerWeb[] = "www.tamberlyn.com";
inline constexpr char kMakerMail[] = "hello@tamberlyn.com";

// The picture at kAboutPictureSize logical pixels, rendered at the device
// pixel ratio (its ratio set); opaque.
QImage RenderAboutPicture(qreal dpr);

}  // namespace corvalen
