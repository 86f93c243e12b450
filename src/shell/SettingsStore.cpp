/*
 * Keeps settings in memory and turns their texts into numbers without ever failing on bad input.
 * LeadingNumber reads the number at the start of a text as a double, and ToInt16 and ToInt32 round
 * and clamp such a double to their range. The web address check and the saturating sum stand on
 * their own.
 */
#include "shell/SettingsStore.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace corvalen {

std::string MemoryStore::Read(std::string_view section, std::string_view key, std::string_view def) {
    const auto it = values_.find({std::string(section), std::string(key)});
    // A missing key gives the default, while a stored empty text is returned as empty; Has tells
    // the two apart.
    return it == values_.end() ? std::string(def) : it->second;
}

void MemoryStore::Write(std::string_view section, std::string_view key, std::string_view value) {
    values_[{std::string(section), std::string(key)}] = std::string(value);
}

bool MemoryStore::Has(std::string_view section, std::string_view key) const {
    return values_.count({std::string(section), std::string(key)}) != 0;
}

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

template <typename Int>
Int RoundSaturated(double value) {
    // NaN has to go first, since it fails the comparisons below and would reach a cast that is
    // undefined for it.
    if (std::isnan(value)) return 0;
    double r = std::floor(value);
    const double frac = value - r;
    // Halves go to the even neighbour: 2.5 stays 2, 3.5 becomes 4, and -2.5 has floor -3, which is
    // odd, so it becomes -2.
    if (frac > 0.5 || (frac == 0.5 && std::fmod(r, 2.0) != 0.0)) r += 1.0;
    // Clamping comes before the cast because converting an out-of-range double to an integer is
    // undefined; 40000 as a 16-bit value gives 32767.
    if (r <= static_cast<double>(std::numeric_limits<Int>::min())) return std::numeric_limits<Int>::min();
    if (r >= static_cast<double>(std::numeric_limits<Int>::max())) return std::numeric_limits<Int>::max();
    return static_cast<Int>(r);
}

}  // namespace

// Skips leading blanks and ignores what follows the number: "12abc" gives 12, "1.5e3x" gives 1500,
// "7e+" gives 7, and a text without digits gives 0.
double LeadingNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    const std::size_t start = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    }
    if (digits == 0) return 0.0;
    std::size_t end = i;
    // An exponent counts only when digits follow it.
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        if (j < text.size() && IsDigit(text[j])) {
            while (j < text.size() && IsDigit(text[j])) ++j;
            end = j;
        }
    }
    std::string_view number = text.substr(start, end - start);
    const bool negative = !number.empty() && number.front() == '-';
    // std::from_chars does not accept a plus sign, so the sign is cut off here and a minus is put
    // back at the end.
    if (!number.empty() && (number.front() == '+' || number.front() == '-')) number.remove_prefix(1);
    double value = 0.0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        // Too large or too small for a double: infinity or zero, by the exponent's sign.
        const auto e = number.find_first_of("eE");
        const bool tiny = e != std::string_view::npos && e + 1 < number.size() && number[e + 1] == '-';
        value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    } else if (result.ec != std::errc()) {
        return 0.0;
    }
    return negative ? -value : value;
}

std::int16_t ToInt16(double value) { return RoundSaturated<std::int16_t>(value); }
std::int32_t ToInt32(double value) { return RoundSaturated<std::int32_t>(value); }

bool IsWebAddress(std::string_view url) {
    auto startsWithNoCase = [&](std::string_view prefix) {
        if (url.size() < prefix.size()) return false;
        for (std::size_t i = 0; i < prefix.size(); ++i) {
            char c = url[i];
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            if (c != prefix[i]) return false;
        }
        return true;
    };
    std::size_t rest;
    if (startsWithNoCase("https://"))
        rest = 8;
    else if (startsWithNoCase("http://"))
        rest = 7;
    else
        return false;
    if (rest >= url.size()) return false;
    const char first = url[rest];
    if (first == '/' || first == '?' || first == '#' || first == '@' || first == ':') return false;
    // No blanks or control characters anywhere.
    for (char c : url)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return false;
    return true;
}

std::int32_t AddSaturated(std::int32_t a, std::int32_t b) {
    // The sum is formed in 64 bits because overflow of a signed 32-bit addition is undefined;
    // 2147483647 + 1 stays 2147483647.
    const long long sum = static_cast<long long>(a) + b;
    if (sum > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (sum < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(sum);
}

}  // namespace corvalen
