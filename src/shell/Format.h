// Number texts: the signed decimal form of panels, tags and Stats boxes.
#pragma once

#include <string>

namespace corvalen {

// A blank where a plus sign would stand (a minus sign when negative), then the
// digits: 5 -> " 5", -5 -> "-5".
inline std::string SignedDecimal(long long v) {
    return (v < 0 ? "-" : " ") + std::to_string(v < 0 ? -v : v);
}

}  // namespace corvalen
