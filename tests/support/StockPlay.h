// Playing the stock-and-waste games as a player does: the control on top at a
// pile's place, and a click there on whichever control shows.
#pragma once

#include <string>
#include <vector>

#include "support/Harness.h"

namespace corvalen::testing {

// The topmost visible control at the centre of a control's place, or -1.
inline int TopAt(const Game& g, int id) {
    const PixelRect r = g.Table()[id].Pixels();
    return g.Table().HitTest(r.x + r.width / 2, r.y + r.height / 2);
}

// A player's click at the centre of the stock's place, on whichever control
// shows there (the pile or its placeholder). False when nothing shows there.
inline bool ClickStockPlace(Harness& h, int deck) {
    const PixelRect r = h.game().Table()[deck].Pixels();
    const int x = r.x + r.width / 2, y = r.y + r.height / 2;
    if (h.game().Table().HitTest(x, y) < 0) return false;
    h.router.Press(h.game(), x, y, false);
    h.router.Release(h.game(), x, y);
    return true;
}

// What a player sees at a pile's place: the control on top, its picture, and
// whether the pile itself is shown under it.
struct PlaceView {
    int top;
    Picture picture;
    bool pileShown;
    friend bool operator==(const PlaceView&, const PlaceView&) = default;
};
inline PlaceView ViewOf(const Game& g, int pile) {
    const int top = TopAt(g, pile);
    return {top, top < 0 ? NoPicture() : g.Table().GetPicture(top), g.Table().Visible(pile)};
}
inline void PrintTo(const PlaceView& v, std::ostream* os) {
    *os << "control " << v.top << " on top, picture " << static_cast<int>(v.picture.kind) << "/" << v.picture.index
        << (v.pileShown ? ", pile shown" : ", pile hidden");
}

// DealtDeck(1..52) as the deal globals hold it now.
inline std::vector<int> DealOrder(const Start& start) {
    return {start.deal.DealtDeck.begin() + 1, start.deal.DealtDeck.begin() + 53};
}

}  // namespace corvalen::testing
