// Turns presses, moves and releases over the table into the Click and DblClick
// events of its card controls, and a card dragged onto another place into the
// clicks that make that move.
#pragma once

#include <optional>
#include <vector>

#include "CardTable.h"

namespace corvalen {

class Game;

class PointerRouter {
public:
    // A card being dragged.
    struct Drag {
        int control = -1;
        // A move takes two clicks (the first picks the card): a drop on a
        // target is the click on the card and then the one on the target.
        // Otherwise the card's own click moves it, and a target is a place
        // that click changes.
        bool twoClicks = false;
        std::vector<int> targets;
        int over = -1;  // the target under the pointer, -1 for none
        int x = 0, y = 0;          // the pointer
        int grabX = 0, grabY = 0;  // the pointer less the card's top-left corner at the press
        // What the card's place shows while it is dragged: the table after its
        // click where that click moves it, else nothing (what lies below shows).
        bool placeShown = false;
        Picture placePicture;
    };

    // Pixels of a view that draws the table through `at`. secondOfDouble: this
    // press completes a double press.
    void Press(Game& game, const TableTransform& at, int x, int y, bool secondOfDouble);
    // The pointer moved with the button held: past the drag distance from the
    // press, on a card a click would pick or move, a drag starts (dropping a
    // pick made before).
    void Move(Game& game, const TableTransform& at, int x, int y);
    void Release(Game& game, const TableTransform& at, int x, int y);
    // Client-area pixels at the table's own size.
    void Press(Game& game, int x, int y, bool secondOfDouble) { Press(game, TableTransform{}, x, y, secondOfDouble); }
    void Release(Game& game, int x, int y) { Release(game, TableTransform{}, x, y); }
    // Forgets a press in progress and puts a dragged card back (Esc, or the
    // window lost its game or the mouse).
    void Cancel() {
        pressed_ = -1;
        drag_.reset();
    }

    // Dragging on or off, and how far (in pixels, along both axes together)
    // the pointer goes from the press before a drag starts.
    void SetDrag(bool enabled, int distance) {
        dragEnabled_ = enabled;
        dragDistance_ = distance;
    }
    const std::optional<Drag>& Dragging() const { return drag_; }

private:
    void StartDrag(Game& game, const TableTransform& at, int x, int y);
    static int TargetAt(const Game& game, const Drag& drag, const TableTransform& at, int x, int y);

    int pressed_ = -1;     // control under the press, -1 for none
    int pressX_ = 0, pressY_ = 0;
    int lastClicked_ = -1; // control of the last Click, for a double press
    bool dragEnabled_ = false;
    int dragDistance_ = 10;
    std::optional<Drag> drag_;
};

}  // namespace corvalen
