/*
 * Builds spoken names in layers: a card number gives rank and suit, a role gives the place word,
 * and PlaceName joins them according to the picture shown. A tableau card is named by itself,
 * while cards in the other roles carry the place word too.
 */
#include "CardNames.h"

#include <array>

namespace corvalen {

namespace {

constexpr std::array<const char*, 13> kRanks{"ace", "two", "three", "four", "five", "six", "seven",
                                             "eight", "nine", "ten", "jack", "queen", "king"};
constexpr std::array<const char*, 4> kSuits{"clubs", "diamonds", "hearts", "spades"};

std::string Cards(int n) { return std::to_string(n) + (n == 1 ? " card" : " cards"); }

}  // namespace

std::string CardName(int card) {
    if (card < 1 || card > 104) return {};
    const int n = card > 52 ? card - 52 : card;
    // Card 85 becomes n = 33, and 32 gives remainder 6 (seven) and quotient 2 (hearts).
    return std::string(kRanks[static_cast<std::size_t>((n - 1) % 13)]) + " of " +
           kSuits[static_cast<std::size_t>((n - 1) / 13)];
}

const char* RoleName(PlaceRole role) {
    switch (role) {
        case PlaceRole::TableauCard: return "place";
        case PlaceRole::Stock: return "stock";
        case PlaceRole::Waste: return "waste";
        case PlaceRole::Foundation: return "foundation";
        case PlaceRole::Reserve: return "reserve";
    }
    // Reached only by a value outside the enumerators, as the switch covers each of them.
    return "place";
}

std::string PlaceName(PlaceRole role, const Picture& picture, int stockCards) {
    const bool tableau = role == PlaceRole::TableauCard;
    const std::string where = RoleName(role);
    std::string name;
    switch (picture.kind) {
        case Picture::Kind::Face:
        case Picture::Kind::GreyFace: {
            // Face 0 is the plain card some games show for a card out of play.
            const std::string card = picture.index >= 1 ? CardName(picture.index) : "blank card";
            name = tableau ? card : where + ": " + card;
            // Added last, so it comes before the place: "picked: waste: seven of hearts".
            if (picture.kind == Picture::Kind::GreyFace) name = "picked: " + name;
            break;
        }
        case Picture::Kind::Back: name = tableau ? "face-down card" : "face-down " + where; break;
        case Picture::Kind::EmptyPile:
        case Picture::Kind::None: name = "empty " + where; break;
    }
    // The count follows a face-up stock as well as a face-down one; an empty stock stays "empty
    // stock".
    if (role == PlaceRole::Stock && picture.kind != Picture::Kind::EmptyPile && picture.kind != Picture::Kind::None)
        name += ", " + Cards(stockCards);
    return name;
}

}  // namespace corvalen
