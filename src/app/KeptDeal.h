// The deal on the table as the program keeps it when it ends, to be played
// again at the next start: its text, and reading one back, whatever a hand
// or another version made of it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Cards.h"
#include "Game.h"

namespace corvalen {

struct KeptDeal {
    int game = 0;                   // catalogue index
    DealNumber number = 0;          // the number the deal panel shows
    std::vector<CardNumber> order;  // ShuffleDeck(1..52) or (1..104), as shuffled
    PlayedMoves moves;
    std::int16_t score = 0;         // Score once the moves are played again
    // What the exit's statistics question counted of this deal: nothing, or
    // the deal as played with countedScore.
    bool counted = false;
    std::int16_t countedScore = 0;

    friend bool operator==(const KeptDeal&, const KeptDeal&) = default;
};

// The text's first line, and the version of what follows it.
inline constexpr std::string_view kKeptDealHeading = "Corvalen kept deal";
inline constexpr int kKeptDealVersion = 1;

std::string KeptDealText(const KeptDeal& deal);

// The deal a text holds, or nothing with the reason in `fault`. Checks the
// form only (every line, number and range); whether the moves still play is
// for the game to find.
std::optional<KeptDeal> ReadKeptDeal(std::string_view text, std::string& fault);

}  // namespace corvalen
