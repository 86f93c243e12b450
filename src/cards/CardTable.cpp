/*
 * Holds the controls in a vector indexed by id and their stacking in a separate list of ids.
 * Controls are never removed, so an id stays valid. The setters here return early when nothing
 * differs and otherwise report through Changed, which passes the control to the observer if one is
 * set.
 */
#include "CardTable.h"

#include <algorithm>
#include <stdexcept>

namespace corvalen {

int CardTable::Add(int left, int top, int width, int height) {
    CardControl c;
    c.left = left;
    c.top = top;
    c.width = width;
    c.height = height;
    controls_.push_back(c);
    const int id = Count() - 1;
    zorder_.push_back(id);
    Changed(id);
    return id;
}

void CardTable::SetPicture(int id, Picture p) {
    CardControl& c = controls_.at(id);
    if (c.picture == p) return;
    c.picture = p;
    // A hidden control changes silently; SetVisible reports it once it is shown, with the new
    // picture already in place.
    if (c.visible) Changed(id);
}

void CardTable::SetVisible(int id, bool visible) {
    CardControl& c = controls_.at(id);
    if (c.visible == visible) return;
    c.visible = visible;
    Changed(id);
}

void CardTable::SetBorder(int id, bool border) {
    CardControl& c = controls_.at(id);
    if (c.border == border) return;
    c.border = border;
    if (c.visible) Changed(id);
}

void CardTable::Move(int id, int left, int top) {
    CardControl& c = controls_.at(id);
    if (c.left == left && c.top == top) return;
    Changed(id);  // the old place
    c.left = left;
    c.top = top;
    Changed(id);
}

void CardTable::BringToFront(int id) {
    (void)controls_.at(id);
    if (!zorder_.empty() && zorder_.back() == id) return;
    // An unknown id has already thrown above, so find hits an entry; erasing end() would be
    // undefined.
    zorder_.erase(std::find(zorder_.begin(), zorder_.end(), id));
    zorder_.push_back(id);
    if (controls_[id].visible) Changed(id);
}

void CardTable::Add(const char* name, int id, int left, int top) {
    // Checked before adding, so a wrong id throws with the table unchanged.
    Expect(id);
    controls_[static_cast<std::size_t>(Add(left, top))].name = name;
}

void CardTable::Expect(int id) const {
    if (id != Count()) throw std::logic_error("control declared with id " + std::to_string(id) + ", added as " +
                                              std::to_string(Count()));
}

void CardTable::SetZOrder(const std::vector<int>& backToFront) {
    if (backToFront == zorder_) return;
    const std::vector<int> old = zorder_;
    // The list must hold each id exactly once: BringToFront and HitTest rely on it.
    zorder_ = backToFront;
    for (std::size_t rank = 0; rank < zorder_.size(); ++rank) {
        const int id = zorder_[rank];
        // Going from 0,1,2 to 0,2,1 reports 2 and 1 but not 0.
        if (rank >= old.size() || old[rank] != id) {
            if (controls_.at(static_cast<std::size_t>(id)).visible) Changed(id);
        }
    }
}

int CardTable::HitTest(int px, int py, const TableTransform& at) const {
    // Front to back, so the first hit is the card seen on top.
    for (auto it = zorder_.rbegin(); it != zorder_.rend(); ++it) {
        const CardControl& c = controls_[*it];
        if (c.visible && c.Pixels(at).Contains(px, py)) return *it;
    }
    return -1;
}

void CardTable::Changed(int id) {
    if (observer_) observer_->ControlChanged(controls_[id]);
}

}  // namespace corvalen
