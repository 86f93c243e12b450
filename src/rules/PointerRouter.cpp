#include "PointerRouter.h"

#include "Game.h"

namespace corvalen {

void PointerRouter::Press(Game& game, int x, int y, bool secondOfDouble) {
    const int hit = game.Table().HitTest(x, y);
    if (secondOfDouble && hit >= 0 && hit == lastClicked_ && game.HandlesDblClick(hit)) {
        // The second press of a double press gives DblClick instead of a Click.
        pressed_ = -1;
        lastClicked_ = -1;
        game.DblClick(hit);
        return;
    }
    pressed_ = hit;
}

void PointerRouter::Release(Game& game, int x, int y) {
    const int pressed = pressed_;
    pressed_ = -1;
    if (pressed < 0 || game.Table().HitTest(x, y) != pressed) return;
    lastClicked_ = pressed;
    game.Click(pressed);
}

}  // namespace corvalen
