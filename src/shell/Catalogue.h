// The 25 games: display name, window and maker, by catalogue index. The index is
// stored as Defaults/Game and is one less than the game's help topic.
#pragma once

#include <array>
#include <memory>
#include <string_view>

namespace corvalen {

class DealContext;
class Game;

struct CatalogueEntry {
    std::string_view name;    // display name, also the statistics section
    std::string_view window;  // frmGolf
    std::unique_ptr<Game> (*make)(DealContext&);  // the window with its game
};

const std::array<CatalogueEntry, 25>& Catalogue();

// The game of a catalogue index, or null for an index outside 0..24.
std::unique_ptr<Game> MakeGame(int index, DealContext& context);

}  // namespace corvalen
