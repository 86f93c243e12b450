// Black Hole: seventeen fans of three; the top card of a fan goes into the hole
// one rank above or below its top card, ace and king adjacent both ways.
#pragma once

#include <array>
#include <cstdint>

#include "shell/Game.h"

namespace corvalen {

class frmBlack : public Game {
public:
    explicit frmBlack(Start& start);

    void DealCards() override;
    void Click(int control) override;

    ControlArray P1;  // fan f is P1(3f), P1(3f + 1), P1(3f + 2), the last on top
    int pFound;       // the hole

    std::array<bool, 51> CardFree{};
    std::array<std::int16_t, 51> PositionRank{};
    std::int16_t FoundationRank = 0;

private:
    void WriteScorePanel();
};

}  // namespace corvalen
