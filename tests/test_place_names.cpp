// The names a screen reader says for cards and places, and the roles the
// games give their controls.
#include <gtest/gtest.h>

#include <string>

#include "CardNames.h"
#include "foundation/frmCarpet.h"
#include "foundation/frmTwenty.h"
#include "pyramid/frmPyramid.h"
#include "pyramid/frmTriangle.h"
#include "sequence/frmBlack.h"
#include "sequence/frmGolf.h"
#include "stock/frmQuadrille.h"
#include "stock/frmRobert.h"
#include "stock/frmTreasure.h"
#include "support/Harness.h"

namespace corvalen {
namespace {

namespace games = testing::games;

// Cards count from 1 in four runs of thirteen: clubs, diamonds, hearts, spades. Card 33 is the
// seventh of the third run, the seven of hearts, and 38 is the twelfth, its queen.
TEST(PlaceNames, CardsByRankAndSuit) {
    // Numbers 53 to 104 are a second deck and repeat the names of the first: 85 - 52 = 33, so both
    // are the seven of hearts. Just outside the range, at 0 and 105, and for a negative number,
    // the name is empty.
    const std::pair<int, const char*> cases[] = {
        {1, "ace of clubs"},     {10, "ten of clubs"},    {20, "seven of diamonds"}, {33, "seven of hearts"},
        {38, "queen of hearts"}, {52, "king of spades"},  {53, "ace of clubs"},      {85, "seven of hearts"},
        {104, "king of spades"}, {0, ""},                 {105, ""},                 {-3, ""},
    };
    for (const auto& [card, name] : cases) EXPECT_EQ(CardName(card), name) << card;
}

TEST(PlaceNames, FromRoleAndPicture) {
    // The stock field matters to the Stock rows; the others pass 0, and no count appears in their
    // names.
    struct Case {
        PlaceRole role;
        Picture picture;
        int stock;
        const char* name;
    };
    // The rows fix the order of the parts: "picked: " for a grey face comes before the role's own
    // prefix, and the count comes last, with "card" in the singular for 1. A back reads as
    // face-down and its number is not spoken. Picture 0 is "blank card" here, although CardName(0)
    // is empty, so PlaceName cannot simply pass CardName's answer on.
    const Case cases[] = {
        {PlaceRole::TableauCard, iCard(33), 0, "seven of hearts"},
        {PlaceRole::TableauCard, iGCard(33), 0, "picked: seven of hearts"},
        {PlaceRole::TableauCard, iDeck(3), 0, "face-down card"},
        {PlaceRole::TableauCard, EmptyPilePicture(), 0, "empty place"},
        {PlaceRole::Stock, iDeck(0), 23, "face-down stock, 23 cards"},
        {PlaceRole::Stock, iDeck(0), 1, "face-down stock, 1 card"},
        {PlaceRole::Stock, iCard(1), 5, "stock: ace of clubs, 5 cards"},
        {PlaceRole::Stock, EmptyPilePicture(), 0, "empty stock"},
        {PlaceRole::Waste, iCard(52), 0, "waste: king of spades"},
        {PlaceRole::Waste, iGCard(52), 0, "picked: waste: king of spades"},
        {PlaceRole::Foundation, NoPicture(), 0, "empty foundation"},
        {PlaceRole::Foundation, iCard(14), 0, "foundation: ace of diamonds"},
        {PlaceRole::Reserve, EmptyPilePicture(), 0, "empty reserve"},
        {PlaceRole::Reserve, iCard(0), 0, "reserve: blank card"},
    };
    for (const Case& c : cases) EXPECT_EQ(PlaceName(c.role, c.picture, c.stock), c.name) << c.name;
}

// Roles from the controls' names, and the games' own where the names do not tell.
TEST(PlaceNames, RolesOfTheGamesControls) {
    struct Case {
        int game, control;
        PlaceRole role;
    };
    // Several rows sit on either side of a boundary within one run of controls. Nestor's eight
    // columns of six fill 0 to 47, so 48 is its first reserve place; Vertical changes at 42, and
    // Triangle's P1 turns from tableau to waste at 28. Quadrille's ReserveDeck counts as a
    // foundation in spite of its name.
    const Case cases[] = {
        {games::kGolf, frmGolf::P1(0), PlaceRole::TableauCard},
        {games::kGolf, frmGolf::pDeck, PlaceRole::Stock},
        {games::kGolf, frmGolf::pWaste, PlaceRole::Waste},
        {games::kBlackHole, frmBlack::pFound, PlaceRole::Foundation},
        {games::kPyramid, frmPyramid::P1(27), PlaceRole::TableauCard},
        {games::kPyramid, frmPyramid::P1(frmPyramid::kWaste), PlaceRole::Waste},
        {games::kPyramid, frmPyramid::P1(frmPyramid::kStock), PlaceRole::Stock},
        {games::kTriangle, frmTriangle::P1(27), PlaceRole::TableauCard},
        {games::kTriangle, frmTriangle::P1(28), PlaceRole::Waste},
        {games::kTriangle, frmTriangle::P1(51), PlaceRole::Waste},
        {games::kTriangle, frmTriangle::pDeck, PlaceRole::Stock},
        {games::kRobert, frmRobert::Deck, PlaceRole::Stock},
        {games::kRobert, frmRobert::DeckPic, PlaceRole::Stock},
        {games::kRobert, frmRobert::WasteDeck, PlaceRole::Waste},
        {games::kRobert, frmRobert::Foundation, PlaceRole::Foundation},
        {games::kTreasureTrove, frmTreasure::ReserveDeck(0), PlaceRole::Reserve},
        {games::kTreasureTrove, frmTreasure::FoundationDeck(51), PlaceRole::Foundation},
        {games::kQuadrille, frmQuadrille::ReserveDeck(0), PlaceRole::Foundation},
        {games::kQuadrille, frmQuadrille::QueensDeck, PlaceRole::Foundation},
        {games::kCarpet, frmCarpet::F(3), PlaceRole::Foundation},
        {games::kNestor, 47, PlaceRole::TableauCard},
        {games::kNestor, 48, PlaceRole::Reserve},
        {games::kNestor, 51, PlaceRole::Reserve},
        {games::kVertical, 41, PlaceRole::TableauCard},
        {games::kVertical, 42, PlaceRole::Reserve},
        {games::kVertical, 51, PlaceRole::Reserve},
        {games::kCarpet, frmCarpet::P1(19), PlaceRole::TableauCard},
        {games::kTwentyOne, frmTwenty::ImgDeck, PlaceRole::Stock},
        {games::kTwentyOne, frmTwenty::ImgFound(0), PlaceRole::Foundation},
        {games::kTwentyOne, frmTwenty::ImgLayout(0), PlaceRole::TableauCard},
    };
    testing::Harness h;
    for (const Case& c : cases) {
        // One harness opens the games in turn, so the reference is taken anew for each row and
        // used before the next Open.
        const Game& game = h.Open(c.game);
        // The same control number can mean different places in different games, so a failure
        // prints the control's name.
        EXPECT_EQ(game.RoleOf(c.control), c.role) << game.ControlName(c.control);
    }
}

// The stock counts the cards the game has not dealt: Golf deals 35 and one
// onto the waste, and each turn takes one.
TEST(PlaceNames, StockCountsItsCards) {
    testing::Harness h;
    Game& golf = h.Open(games::kGolf);
    // 52 - 35 - 1 = 16 cards are left as soon as the game is open; the two turns below bring that
    // to 14.
    EXPECT_EQ(golf.PlaceNameOf(frmGolf::pDeck), "face-down stock, 16 cards");
    golf.Click(frmGolf::pDeck);
    golf.Click(frmGolf::pDeck);
    EXPECT_EQ(golf.PlaceNameOf(frmGolf::pDeck), "face-down stock, 14 cards");
    // No order is laid here, so the expected card is read from the waste picture and the check
    // holds for whatever was dealt.
    EXPECT_EQ(golf.PlaceNameOf(frmGolf::pWaste), "waste: " + CardName(golf.Table().GetPicture(frmGolf::pWaste).index));
}

}  // namespace
}  // namespace corvalen
