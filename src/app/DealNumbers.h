// The deal number as the player sees it: in the deal panel, and typed into
// the Deal Number dialog.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Cards.h"

namespace corvalen {

// "Deal 1234567"; empty before the first deal.
std::string DealPanelText(DealNumber number);

// A number the player typed: 1..4294967295 in decimal digits, blanks around
// it allowed. Anything else gives nothing, and the message that says why.
std::optional<DealNumber> ParseDealNumber(std::string_view typed, std::string& message);

inline constexpr std::string_view kDealNumberRange = "Deal numbers go from 1 to 4294967295.";

}  // namespace corvalen
