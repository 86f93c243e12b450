/*
 * Works out from geometry alone where the keyboard's ring goes next. Places are compared by their
 * centres, and each answer is an index into the list the caller passed, so it is of use only with
 * that same list. ReadingOrder serves the steps along the list and also settles ties in the
 * searches by distance: these visit places in that order and replace the best only by a strictly
 * better one.
 */
#include "TableFocus.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <numeric>

namespace corvalen {

std::vector<int> ReadingOrder(const std::vector<FocusPlace>& places) {
    std::vector<int> order(places.size());
    std::iota(order.begin(), order.end(), 0);
    // Centres are compared exactly, so a place one twip lower comes after the whole row above,
    // however far left it lies. The stable sort keeps places with equal centres in the order
    // given.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const FocusPlace& p = places[static_cast<std::size_t>(a)];
        const FocusPlace& q = places[static_cast<std::size_t>(b)];
        if (p.CentreY() != q.CentreY()) return p.CentreY() < q.CentreY();
        return p.CentreX() < q.CentreX();
    });
    return order;
}

int StepFocus(const std::vector<FocusPlace>& places, int from, FocusStep step) {
    if (places.empty()) return -1;
    const std::vector<int> order = ReadingOrder(places);
    // With no ring yet, `from` is -1 and is not found: Next then starts at the first place and
    // Previous at the last.
    const auto at = std::find(order.begin(), order.end(), from);
    switch (step) {
        case FocusStep::First: return order.front();
        case FocusStep::Last: return order.back();
        case FocusStep::Next:
            if (at == order.end()) return order.front();
            return at + 1 == order.end() ? -1 : *(at + 1);
        case FocusStep::Previous:
            if (at == order.end()) return order.back();
            return at == order.begin() ? -1 : *(at - 1);
        default: break;
    }
    // An arrow key with no ring yet puts it on the first place.
    if (from < 0 || from >= static_cast<int>(places.size())) return order.front();
    const FocusPlace& here = places[static_cast<std::size_t>(from)];
    int best = -1;
    long long bestScore = std::numeric_limits<long long>::max();
    for (const int i : order) {
        const FocusPlace& p = places[static_cast<std::size_t>(i)];
        const long long dx = p.CentreX() - here.CentreX(), dy = p.CentreY() - here.CentreY();
        // How far the place lies in the direction asked for, and how far to the side of it. For
        // Up, a place 300 higher and 100 to the right has along 300 and across 100.
        long long along = 0, across = 0;
        switch (step) {
            case FocusStep::Left: along = -dx, across = dy; break;
            case FocusStep::Right: along = dx, across = dy; break;
            case FocusStep::Up: along = -dy, across = dx; break;
            case FocusStep::Down: along = dy, across = dx; break;
            default: break;
        }
        // Leaves out what lies behind or level, and with it the starting place itself, whose
        // distance is 0.
        if (along <= 0) continue;
        // Within 45 degrees of the direction the nearest; beyond, only where
        // there is none within, weighing the distance across double. Up and
        // Down take a place at 45 degrees too, Left and Right do not: in a
        // pyramid's overlapping rows they stay in the row, Up and Down go to
        // the cards over and under.
        const bool vertical = step == FocusStep::Up || step == FocusStep::Down;
        const bool within = vertical ? std::llabs(across) <= along : std::llabs(across) < along;
        // Going Right, a place at dx 300, dy 100 is within and scores 90000 + 10000 = 100000. One
        // at dx 100, dy 300 is not, and scores 2^50 + 10000 + 360000. The 2^50 ranks it behind
        // every place within, as long as squared distances stay below that.
        const long long score = within ? along * along + across * across
                                       : (1LL << 50) + along * along + 4 * across * across;
        if (score < bestScore) {
            bestScore = score;
            best = i;
        }
    }
    return best;
}

int NearestPlace(const std::vector<FocusPlace>& places, int x, int y) {
    int best = -1;
    long long bestDistance = std::numeric_limits<long long>::max();
    for (const int i : ReadingOrder(places)) {
        const FocusPlace& p = places[static_cast<std::size_t>(i)];
        const long long dx = p.CentreX() - x, dy = p.CentreY() - y;
        // Squared distances order places as true ones do, so no root is needed.
        if (dx * dx + dy * dy < bestDistance) {
            bestDistance = dx * dx + dy * dy;
            best = i;
        }
    }
    return best;
}

}  // namespace corvalen
