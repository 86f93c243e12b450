// The status bar's panels beyond the game window's own, and every text they
// show, in one place. They stand right of the game's panels and are not
// counted among them; each takes the width left and elides its text, so the
// window never widens for it. A panel with a widest text takes no more than
// that width, and only what the others leave once their texts show whole.
#pragma once

#include <array>
#include <string_view>

namespace corvalen {

enum class ExtraPanel { Deal, Verdict };

// In the order they stand, left to right.
inline constexpr std::array kExtraPanels{ExtraPanel::Deal, ExtraPanel::Verdict};

// The object name of a panel's label.
constexpr std::string_view ExtraPanelName(ExtraPanel panel) {
    switch (panel) {
        case ExtraPanel::Deal:
            return "DealPanel";
        case ExtraPanel::Verdict:
            return "VerdictPanel";
    }
    return {};
}

// The widest text a panel shows, for one that asks for no more than it;
// empty for one that takes all the width left.
constexpr std::string_view ExtraPanelWidest(ExtraPanel panel) {
    switch (panel) {
        case ExtraPanel::Deal:
            return "Deal 4294967295";
        case ExtraPanel::Verdict:
            return {};
    }
    return {};
}

namespace panel_text {

// The verdict panel: whether the deal on the table can still be won.
inline constexpr std::string_view kThinking = "Thinking…";
inline constexpr std::string_view kCanBeWon = "Can be won";
inline constexpr std::string_view kCannotBeWon = "Cannot be won";
inline constexpr std::string_view kTooHardToTell = "Too hard to tell";
// ... and what it says meanwhile.
inline constexpr std::string_view kLookingForWinnable = "Looking for a winnable deal…";
inline constexpr std::string_view kNoWinnableFound = "No winnable deal found";
inline constexpr std::string_view kNoMovesLeft = "No moves left — Deal or Redeal";

}  // namespace panel_text

}  // namespace corvalen
