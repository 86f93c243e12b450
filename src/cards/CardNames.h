// The words a screen reader says for a card and for a place on the table.
#pragma once

#include <string>

#include "Picture.h"

namespace corvalen {

// "seven of hearts": card 1..104 (a second-pack card has the name of its
// first-pack copy); empty for anything else.
std::string CardName(int card);

// What a place holds, as a game sees it.
enum class PlaceRole {
    TableauCard,  // a card of the layout
    Stock,
    Waste,
    Foundation,
    Reserve,
};

// "stock", "waste", ...; "place" for a tableau card's place.
const char* RoleName(PlaceRole role);

// A place's name from what it shows: "seven of hearts", "picked: seven of
// hearts", "face-down card", "empty foundation", "foundation: seven of
// hearts"; a stock tells its cards ("face-down stock, 23 cards").
std::string PlaceName(PlaceRole role, const Picture& picture, int stockCards);

}  // namespace corvalen
