// The catalogue of the games: one line a game, in index order, with its display
// name and its window class. The index is the stored Defaults/Game, the game's
// place in the Select Game list and one less than its help topic, so the list is
// alphabetical and a game never changes its line. Everything else is derived from
// it: the windows (Catalogue.cpp), GameCount and GameNames, the indices tests use;
// the AppStream file, the man page and the help contents are checked against it.
#pragma once

#include <array>
#include <memory>
#include <string_view>

// GAME(display name, window class) for each game.
#define CORVALEN_CATALOGUE(GAME)            \
    GAME("Aces Square", frmAces)            \
    GAME("Auld Lang Syne", frmAuld)         \
    GAME("Black Hole", frmBlack)            \
    GAME("Block Ten", frmBlockTen)          \
    GAME("Carpet", frmCarpet)               \
    GAME("Double Auld Lang Syne", frmAuld2) \
    GAME("Double or Quits", frmDouble)      \
    GAME("Doublets", frmDoublets)           \
    GAME("Easy Golf", frmEasyGolf)          \
    GAME("Five Piles", frmFive)             \
    GAME("Fourteen Out", frmFourteen)       \
    GAME("Golf", frmGolf)                   \
    GAME("Monte Carlo", frmMonte)           \
    GAME("Nestor", frmNestor)               \
    GAME("Pairs", frmPairs)                 \
    GAME("Pyramid", frmPyramid)             \
    GAME("Pyramid 2", frmPyramid2)          \
    GAME("Quadrille", frmQuadrille)         \
    GAME("Robert", frmRobert)               \
    GAME("Suits", frmSuits)                 \
    GAME("Thirteens", frmThirteen)          \
    GAME("Treasure Trove", frmTreasure)     \
    GAME("Triangle", frmTriangle)           \
    GAME("Twenty One", frmTwenty)           \
    GAME("Vertical", frmVertical)

namespace corvalen {

class DealContext;
class Game;

#define CORVALEN_CATALOGUE_NAME(name, window) std::string_view{name},
// The display names by catalogue index, known at compile time.
inline constexpr std::array kCatalogueNames{CORVALEN_CATALOGUE(CORVALEN_CATALOGUE_NAME)};
#undef CORVALEN_CATALOGUE_NAME

struct CatalogueEntry {
    std::string_view name;    // display name, also the statistics section
    std::string_view window;  // frmGolf
    std::unique_ptr<Game> (*make)(DealContext&);  // the window with its game
};

const std::array<CatalogueEntry, kCatalogueNames.size()>& Catalogue();

// The catalogue index of a display name (exact, case-sensitive), or -1.
constexpr int CatalogueIndex(std::string_view name) {
    for (std::size_t i = 0; i < kCatalogueNames.size(); ++i)
        if (kCatalogueNames[i] == name) return static_cast<int>(i);
    return -1;
}

// The game of a catalogue index, or null for an index outside the catalogue.
std::unique_ptr<Game> MakeGame(int index, DealContext& context);

}  // namespace corvalen
