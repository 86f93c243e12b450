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
    if (ranks == Ranks::Line && (h == 12 || left[12] > 1)) return false;
    // The walk is a trail through the ranks with degree 2 c(r) at every rank,
    // one more where it starts and one less where it ends; the crossings t(r)
    // of each step r..r + 1 follow from the degrees.
    for (int e = 0; e < 13; ++e) {
        if (left[static_cast<std::size_t>(e)] == 0) continue;
        if (ranks == Ranks::Line && left[12] == 1 && e != 12) continue;  // a king ends the walk
        std::array<int, 13> d{};
        for (int r = 0; r < 13; ++r) d[static_cast<std::size_t>(r)] = 2 * left[static_cast<std::size_t>(r)];
        if (e != h) {
            ++d[static_cast<std::size_t>(h)];
            --d[static_cast<std::size_t>(e)];
        }
        std::array<int, 13> t{};  // t[r]: crossings between r and r + 1 (t[12]: king and ace, on the ring)
        if (ranks == Ranks::Ring) {
            // On a ring of odd length: 2 t(0) = the alternating sum of the degrees.
            int twice = 0;
            for (int j = 1; j <= 13; ++j) twice += ((13 - j) % 2 == 0 ? 1 : -1) * d[static_cast<std::size_t>(j % 13)];
            if (twice < 0 || twice % 2 != 0) continue;
            t[0] = twice / 2;
            bool ok = true;
            for (int r = 1; r < 13 && ok; ++r) {
                t[static_cast<std::size_t>(r)] = d[static_cast<std::size_t>(r)] - t[static_cast<std::size_t>(r - 1)];
                ok = t[static_cast<std::size_t>(r)] >= 0;
            }
            if (!ok || t[12] + t[0] != d[0]) continue;
        } else {
            // On a line the ace's degree is the first step's crossings, and so on up.
            bool ok = true;
            int before = 0;
            for (int r = 0; r < 12 && ok; ++r) {
                t[static_cast<std::size_t>(r)] = d[static_cast<std::size_t>(r)] - before;
                ok = t[static_cast<std::size_t>(r)] >= 0;
                before = t[static_cast<std::size_t>(r)];
            }
            if (!ok || before != d[12]) continue;
        }
        // The crossed steps must join the start to every rank with cards.
        std::array<bool, 13> reached{};
        reached[static_cast<std::size_t>(h)] = true;
        for (int r = h; t[static_cast<std::size_t>(r)] > 0 && (ranks == Ranks::Ring || r < 12); r = (r + 1) % 13) {
            if (reached[static_cast<std::size_t>((r + 1) % 13)]) break;
            reached[static_cast<std::size_t>((r + 1) % 13)] = true;
        }
        for (int r = h; (ranks == Ranks::Ring || r > 0) && t[static_cast<std::size_t>((r + 12) % 13)] > 0;
             r = (r + 12) % 13) {
            if (reached[static_cast<std::size_t>((r + 12) % 13)]) break;
            reached[static_cast<std::size_t>((r + 12) % 13)] = true;
        }
        bool all = true;
        for (int r = 0; r < 13; ++r)
            if (left[static_cast<std::size_t>(r)] > 0 && !reached[static_cast<std::size_t>(r)]) all = false;
        if (all) return true;
    }
    return false;
}

}  // namespace corvalen::rankwalk
