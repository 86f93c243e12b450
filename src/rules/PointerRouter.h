// Turns presses and releases over the table into the Click and DblClick events
// of its card controls.
#pragma once

namespace corvalen {

class Game;

class PointerRouter {
public:
    // Client-area pixels. secondOfDouble: this press completes a double press.
    void Press(Game& game, int x, int y, bool secondOfDouble);
    void Release(Game& game, int x, int y);
    // Forgets a press in progress (the window lost its game or the mouse).
    void Cancel() { pressed_ = -1; }

private:
    int pressed_ = -1;     // control under the press, -1 for none
    int lastClicked_ = -1; // control of the last Click, for a double press
};

}  // namespace corvalen
