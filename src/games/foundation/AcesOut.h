// Taking the aces out of a deal: the foundation games start their foundations
// with the aces and deal only the other cards.
#pragma once

#include <array>

#include "Cards.h"

namespace corvalen {

// Walks from(1..n) in order and copies every card that is not an ace to
// to(1), to(2), ...; returns how many it wrote. Positions past those it
// writes keep what they held. from and to may be the same array.
inline int TakeAcesOut(const std::array<CardNumber, 105>& from, std::array<CardNumber, 105>& to, int n) {
    int written = 0;
    for (int i = 1; i <= n; ++i) {
        const CardNumber card = from[static_cast<std::size_t>(i)];
        if (CardRank(card) != 1) to[static_cast<std::size_t>(++written)] = card;
    }
    return written;
}

// What Redeal starts from: the deal order as the last shuffle left it.
inline void RestoreShuffled(const std::array<CardNumber, 105>& shuffle, std::array<CardNumber, 105>& dealt, int n) {
    for (int i = 1; i <= n; ++i) dealt[static_cast<std::size_t>(i)] = shuffle[static_cast<std::size_t>(i)];
}

}  // namespace corvalen
