// Number texts: the signed decimal form of panels, tags and Stats boxes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace corvalen {

// A blank where a plus sign would stand (a minus sign when negative), then the
// digits: 5 -> " 5", -5 -> "-5".
inline std::string SignedDecimal(long long v) {
    const unsigned long long magnitude = v < 0 ? 0ULL - static_cast<unsigned long long>(v) : v;
    std::string text(1, v < 0 ? '-' : ' ');
    text += std::to_string(magnitude);
    return text;
}

// A panel text: its label followed by a number in the signed decimal form,
// "Score: " and 5 -> "Score:  5".
inline std::string Labelled(std::string_view label, long long v) {
    std::string text(label);
    text += SignedDecimal(v);
    return text;
}

// Every text of a panel written as Labelled(label, v) for v in lo..hi.
inline std::vector<std::string> LabelledRange(std::string_view label, long long lo, long long hi) {
    std::vector<std::string> texts;
    for (long long v = lo; v <= hi; ++v) texts.push_back(Labelled(label, v));
    return texts;
}

}  // namespace corvalen
