// Which clickable place of the table the keyboard's ring moves to: by the
// places' centres, in a direction, in reading order, or the nearest one.
#pragma once

#include <vector>

namespace corvalen {

// A place the ring can stand on: a card control (control >= 0) or a game
// button (button >= 0), with its rectangle in table twips.
struct FocusPlace {
    int control = -1;
    int button = -1;
    int left = 0, top = 0, width = 0, height = 0;

    int CentreX() const { return left + width / 2; }
    int CentreY() const { return top + height / 2; }
    bool SameAs(const FocusPlace& o) const { return control == o.control && button == o.button; }
};

enum class FocusStep { Left, Right, Up, Down, First, Last, Next, Previous };

// Indices of the places in reading order: by centre, top to bottom, then
// left to right.
std::vector<int> ReadingOrder(const std::vector<FocusPlace>& places);

// The index the ring goes to from places[from] (from < 0: none yet): the
// nearest place whose centre lies within 45 degrees of the direction (else
// the one least far across it beyond; a diagonal counts as within for Up and
// Down only); the first or last in reading order; the next
// or previous one in it. -1 where there is none (Next at the last place).
int StepFocus(const std::vector<FocusPlace>& places, int from, FocusStep step);

// The index of the place whose centre lies nearest (x, y); -1 for none.
int NearestPlace(const std::vector<FocusPlace>& places, int x, int y);

}  // namespace corvalen
