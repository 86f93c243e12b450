// Whether the cards left can still all go onto one pile that takes a card one
// rank above or below its top: the pile's rank then walks over the ranks, one
// step with each card, and arrives at each rank exactly as often as cards of
// that rank are left. The order the cards lie in is ignored, so a "no" is
// certain and a "yes" only possible.
#pragma once

#include <array>

namespace corvalen::rankwalk {

// Cards left by rank, index 0 = ace.
using Counts = std::array<int, 13>;

// Ring: ace and king adjacent, any rank may be left. Line: no wrap, and a king
// on the pile takes nothing (a king can only be the walk's last card).
enum class Ranks { Ring, Line };

// A walk from rank `from` (1..13) that arrives at every card of `left`.
inline bool Possible(const Counts& left, int from, Ranks ranks) {
    int total = 0;
    for (const int n : left) total += n;
    if (total == 0) return true;
    const int h = from - 1;
    const bool ring = ranks == Ranks::Ring;
    if (!ring && (h == 12 || left[12] > 1)) return false;
    // The walk is a trail through the ranks with degree d(r) = 2 c(r) at every
    // rank, one more where it starts and one less where it ends (unless it
    // ends where it started); the crossings t(r) of each step r..r + 1 then
    // follow from the degrees: t(r - 1) + t(r) = d(r).
    // On the ring of odd length, 2 t(0) is an alternating sum of the degrees,
    // sign(j) d(j) over j = 1..13 (13 being the ace again).
    const auto sign = [](int r) { return r == 0 || r % 2 == 1 ? 1 : -1; };
    int alternating = 0;
    for (int r = 0; r < 13; ++r) alternating += sign(r) * 2 * left[r];
    for (int e = 0; e < 13; ++e) {
        if (left[e] == 0) continue;
        if (!ring && left[12] == 1 && e != 12) continue;  // a king ends the walk
        std::array<int, 13> d;
        for (int r = 0; r < 13; ++r) d[r] = 2 * left[r];
        if (e != h) {
            ++d[h];
            --d[e];
        }
        std::array<int, 13> t{};  // t[r]: crossings between r and r + 1 (t[12]: king and ace, on the ring)
        bool ok = true;
        if (ring) {
            const int twice = alternating + (e != h ? sign(h) - sign(e) : 0);
            if (twice < 0 || twice % 2 != 0) continue;
            t[0] = twice / 2;
            for (int r = 1; r < 13 && ok; ++r) ok = (t[r] = d[r] - t[r - 1]) >= 0;
            ok = ok && t[12] + t[0] == d[0];
        } else {
            // On a line the ace's degree is the first step's crossings, and so on up.
            int before = 0;
            for (int r = 0; r < 12 && ok; ++r) ok = (before = t[r] = d[r] - before) >= 0;
            ok = ok && before == d[12];
        }
        if (!ok) continue;
        // The crossed steps must join the start to every rank with cards.
        std::array<bool, 13> reached{};
        reached[h] = true;
        for (int r = h; t[r] > 0 && (ring || r < 12) && !reached[(r + 1) % 13]; r = (r + 1) % 13) reached[(r + 1) % 13] = true;
        for (int r = h; (ring || r > 0) && t[(r + 12) % 13] > 0 && !reached[(r + 12) % 13]; r = (r + 12) % 13)
            reached[(r + 12) % 13] = true;
        bool all = true;
        for (int r = 0; r < 13 && all; ++r) all = left[r] == 0 || reached[r];
        if (all) return true;
    }
    return false;
}

}  // namespace corvalen::rankwalk
