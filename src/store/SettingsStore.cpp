/*
 * Turns stored texts into bounded numbers and holds a store in memory. A value goes through
 * LeadingNumber, which takes the longest numeric start of the text, and then through
 * RoundSaturated, which fits it to an integer width, so malformed or huge text still gives a
 * usable number. MemoryStore keeps its values in a map by section and key, and logs a line for
 * each Update.
 */
#include "SettingsStore.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace corvalen {

std::string MemoryStore::Read(std::string_view section, std::string_view key, std::string_view def) {
    const auto it = values_.find({std::string(section), std::string(key)});
    return it == values_.end() ? std::string(def) : it->second;
}

void MemoryStore::Update(std::string_view section,
                         const std::function<StoreValues(const StoredSection& stored)>& values) {
    // A view of one section over the live map; it holds references only, so it is good just for
    // the call below.
    struct Stored final : StoredSection {
        MemoryStore& store;
        std::string_view section;
        Stored(MemoryStore& s, std::string_view n) : store(s), section(n) {}
        std::string Read(std::string_view key, std::string_view def) const override {
            return store.Read(section, key, def);
        }
    };
    // The callback finishes before the first value is stored, so it sees the section as it was
    // before this save. An empty result still logs the section name.
    const StoreValues written = values(Stored(*this, section));
    std::string log(section);
    for (std::size_t i = 0; i < written.size(); ++i) {
        values_[{std::string(section), std::string(written[i].key)}] = written[i].value;
        log += i == 0 ? ": " : ", ";
        log += written[i].key;
    }
    saves_.push_back(std::move(log));
}

bool MemoryStore::Has(std::string_view section, std::string_view key) const {
    return values_.count({std::string(section), std::string(key)}) != 0;
}

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Works from the floor and steps up past a half, or at a half when the floor is odd: 2.5 stays 2,
// 3.5 becomes 4, and -2.5 has floor -3 and becomes -2. NaN gives 0.
template <typename Int>
Int RoundSaturated(double value) {
    if (std::isnan(value)) return 0;
    double r = std::floor(value);
    const double frac = value - r;
    if (frac > 0.5 || (frac == 0.5 && std::fmod(r, 2.0) != 0.0)) r += 1.0;
    // The limits are compared as doubles before the cast, because casting an infinity or an
    // out-of-range double to an integer is undefined.
    if (r <= static_cast<double>(std::numeric_limits<Int>::min())) return std::numeric_limits<Int>::min();
    if (r >= static_cast<double>(std::numeric_limits<Int>::max())) return std::numeric_limits<Int>::max();
    return static_cast<Int>(r);
}

// For a decimal number ("digits[.digits][e[sign]digits]") out of a double's
// range: true when it is below 1, by the power of ten of its first significant
// digit ("0.000…1", "5e-400"), false when it is too large.
bool TooSmall(std::string_view number) {
    // Caps the digit counts and the exponent so that neither the multiplication by ten nor the
    // final sum can overflow a long long.
    constexpr long long kLimit = 1'000'000'000'000'000LL;
    std::size_t i = 0;
    while (i < number.size() && number[i] == '0') ++i;
    long long power = 0;  // of the first significant digit, without the exponent
    std::size_t whole = 0;
    while (i < number.size() && IsDigit(number[i])) ++i, ++whole;
    if (whole > 0) {
        // In "123e-400" the three whole digits give power 2, and 2 - 400 is below zero: too small.
        power = static_cast<long long>(std::min<std::size_t>(whole, kLimit)) - 1;
        while (i < number.size() && number[i] != 'e' && number[i] != 'E') ++i;
    } else {
        if (i < number.size() && number[i] == '.') ++i;
        std::size_t zeros = 0;
        while (i < number.size() && number[i] == '0') ++i, ++zeros;
        // Without whole digits the zeros after the point count: "0.0005" has three, so its power
        // is -4.
        power = -static_cast<long long>(std::min<std::size_t>(zeros, kLimit)) - 1;
        while (i < number.size() && IsDigit(number[i])) ++i;
    }
    long long exponent = 0;
    if (i < number.size() && (number[i] == 'e' || number[i] == 'E')) {
        ++i;
        const bool negative = i < number.size() && number[i] == '-';
        if (i < number.size() && (number[i] == '+' || number[i] == '-')) ++i;
        for (; i < number.size() && IsDigit(number[i]); ++i) exponent = std::min(exponent * 10 + (number[i] - '0'), kLimit);
        if (negative) exponent = -exponent;
    }
    return power + exponent < 0;
}

}  // namespace

// Finds the end of the number by hand first, so that "12abc" reads as 12 and "3e" as 3, then
// converts just that part.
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
    // from_chars accepts no leading plus, so the sign is taken off here and a minus is put back on
    // the result.
    if (!number.empty() && (number.front() == '+' || number.front() == '-')) number.remove_prefix(1);
    double value = 0.0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        // Too large or too small for a double: infinity or zero.
        value = TooSmall(number) ? 0.0 : std::numeric_limits<double>::infinity();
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
    // The sum is made in 64 bits, where two 32-bit values cannot overflow: 2147483647 + 1 is seen
    // as too large and stays 2147483647.
    const long long sum = static_cast<long long>(a) + b;
    if (sum > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (sum < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(sum);
}

}  // namespace corvalen
