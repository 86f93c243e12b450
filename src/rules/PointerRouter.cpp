/*
 * Turns a press, its moves and its release into clicks on the game, with the state between calls
 * held in the router. Press records the control hit, Move starts a drag once the pointer has gone
 * far enough, and Release clears both and sends the clicks. StartDrag finds the drop targets by
 * trying clicks through OnCopy and Preview, so a drag plays no move before Release.
 */
#include "PointerRouter.h"

#include <array>
#include <cstdlib>

#include "Game.h"

namespace corvalen {

namespace {

// What a place shows: hidden, or its picture.
bool SameLook(const CardControl& a, const CardControl& b) {
    return a.visible == b.visible && (!a.visible || a.picture == b.picture);
}

}  // namespace

void PointerRouter::Press(Game& game, const TableTransform& at, int x, int y, bool secondOfDouble) {
    drag_.reset();
    const int hit = game.Table().HitTest(x, y, at);
    // Both presses must hit the same control; clearing lastClicked_ afterwards makes a third quick
    // press a plain one.
    if (secondOfDouble && hit >= 0 && hit == lastClicked_ && game.HandlesDblClick(hit)) {
        // The second press of a double press gives DblClick instead of a Click.
        pressed_ = -1;
        lastClicked_ = -1;
        game.DblClick(hit);
        return;
    }
    pressed_ = hit;
    pressX_ = x;
    pressY_ = y;
}

void PointerRouter::Move(Game& game, const TableTransform& at, int x, int y) {
    if (drag_) {
        drag_->x = x;
        drag_->y = y;
        drag_->over = TargetAt(game, *drag_, at, x, y);
        return;
    }
    // The distance is the sum of both axes: with a limit of 10, going 6 across and 4 down starts a
    // drag, 5 and 4 does not.
    if (pressed_ < 0 || !dragEnabled_ || std::abs(x - pressX_) + std::abs(y - pressY_) < dragDistance_) return;
    StartDrag(game, at, x, y);
}

void PointerRouter::StartDrag(Game& game, const TableTransform& at, int x, int y) {
    const int source = pressed_;
    game.DropPick();  // a drag starts from no pick
    bool changed = false;
    const Outcome first = game.OnCopy(ClickOn(source), changed);
    if (first == Outcome::None || !changed) {
        pressed_ = -1;  // nothing to drag, and no click on release either
        return;
    }
    const CardTable& table = game.Table();
    Drag d;
    d.control = source;
    d.twoClicks = first == Outcome::Pick;
    d.x = x;
    d.y = y;
    const PixelRect r = table[source].Pixels(at);
    // Measured from the press, not from where the pointer is now: a press at x 110 on a card at
    // 100 gives 10.
    d.grabX = pressX_ - r.x;
    d.grabY = pressY_ - r.y;
    if (d.twoClicks) {
        // A partner: the second click makes a move that changes the picked
        // card's place (it goes, or another card takes its place).
        CardTable picked, paired;
        const std::array<Action, 1> pick{ClickOn(source)};
        game.Preview(pick, &picked);
        for (int id = 0; id < table.Count(); ++id) {
            if (id == source || !table.Visible(id)) continue;
            const std::array<Action, 2> clicks{ClickOn(source), ClickOn(id)};
            if (game.Preview(clicks, nullptr) != Outcome::Move) continue;
            game.Preview(clicks, &paired);
            // A pick merely dropped leaves the place looking as in table, and one still standing
            // as in picked; neither makes id a target.
            if (!SameLook(paired[source], table[source]) && !SameLook(paired[source], picked[source]))
                d.targets.push_back(id);
        }
    } else {
        CardTable after;
        const std::array<Action, 1> click{ClickOn(source)};
        game.Preview(click, &after);
        for (int id = 0; id < table.Count(); ++id)
            if (id != source && !SameLook(after[id], table[id])) d.targets.push_back(id);
        d.placeShown = after[source].visible;
        d.placePicture = after[source].picture;
    }
    d.over = TargetAt(game, d, at, x, y);
    drag_ = std::move(d);
}

int PointerRouter::TargetAt(const Game& game, const Drag& drag, const TableTransform& at, int x, int y) {
    const CardTable& table = game.Table();
    // Goes from the end of ZOrder, so where two targets overlap the later one in that order wins.
    const std::vector<int>& order = table.ZOrder();
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        for (const int target : drag.targets)
            if (target == *it && table[target].Pixels(at).Contains(x, y)) return target;
    return -1;
}

void PointerRouter::Release(Game& game, const TableTransform& at, int x, int y) {
    const int pressed = pressed_;
    pressed_ = -1;
    if (drag_) {
        // Taken out before the clicks, so Dragging is already empty while the game handles them.
        const Drag d = std::move(*drag_);
        drag_.reset();
        lastClicked_ = -1;
        const int over = TargetAt(game, d, at, x, y);
        if (over >= 0) {
            game.Click(d.control);
            if (d.twoClicks) game.Click(over);
        } else if (game.Table()[d.control].Pixels(at).Contains(x, y)) {
            // Back over its own place: the card's click.
            lastClicked_ = d.control;
            game.Click(d.control);
        }
        return;
    }
    // A release on another control gives no click and leaves lastClicked_ as it was.
    if (pressed < 0 || game.Table().HitTest(x, y, at) != pressed) return;
    lastClicked_ = pressed;
    game.Click(pressed);
}

}  // namespace corvalen
