/*
 * Turns a deal number into the panel's text and typed text back into a deal number, with a message
 * for the player when the text is refused.
 */
#include "DealNumbers.h"

namespace corvalen {

std::string DealPanelText(DealNumber number) {
    return number == 0 ? std::string() : "Deal " + std::to_string(number);
}

// The message is written only on failure; on success it keeps what it held.
std::optional<DealNumber> ParseDealNumber(std::string_view typed, std::string& message) {
    const auto first = typed.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        message = "Type the number of the deal to play. " + std::string(kDealNumberRange);
        return std::nullopt;
    }
    typed = typed.substr(first, typed.find_last_not_of(" \t") + 1 - first);
    // A lone "-" is not taken as a sign and fails the digit test below, while "-5" passes it and
    // is refused as a deal that does not exist.
    const bool negative = typed.front() == '-' && typed.size() > 1;
    const std::string_view digits = negative ? typed.substr(1) : typed;
    if (digits.find_first_not_of("0123456789") != std::string_view::npos) {
        const std::string shown(typed.substr(0, 24));
        message = "\"" + shown + (typed.size() > 24 ? "..." : "") + "\" is not a deal number. " +
                  std::string(kDealNumberRange);
        return std::nullopt;
    }
    // Leading zeros do not count towards the size.
    const std::string_view significant = digits.substr(std::min(digits.find_first_not_of('0'), digits.size()));
    unsigned long long value = 0;
    // The highest number has ten digits. A longer one may wrap round in the loop below, but this
    // flag refuses it whatever value results. "000" leaves no digits, so its value is 0, below the
    // lowest.
    const bool tooLarge = significant.size() > 10;
    for (const char c : significant) value = value * 10 + static_cast<unsigned>(c - '0');
    if (negative || tooLarge || value < kLowestDealNumber || value > kHighestDealNumber) {
        message = "There is no deal " + std::string(typed.substr(0, 24)) + (typed.size() > 24 ? "..." : "") + ". " +
                  std::string(kDealNumberRange);
        return std::nullopt;
    }
    return static_cast<DealNumber>(value);
}

}  // namespace corvalen
