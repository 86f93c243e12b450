// Golf: seven columns of five; the lowest card of a column goes onto the waste
// one rank above or below its top card, never onto a king, no wrap.
#pragma once

#include <array>
#include <cstdint>

#include "shell/Game.h"

namespace corvalen {

class frmGolf : public Game {
public:
    explicit frmGolf(Start& start);

    void DealCards() override;
    void Click(int control) override;
    void DeckBackChanged() override;

    // Table controls.
    ControlArray P1;  // P1(0..34): row i div 7, column i mod 7
    int pDeck;
    int pWaste;

    std::array<std::int16_t, 7> ColumnHeight{};
    std::array<std::int16_t, 35> PositionRank{};
    std::int16_t WasteRank = 0;
    std::int16_t NextDeal = 0;
    std::int16_t DrawCount = 0;

protected:
    virtual void ClickP1(int i);
    virtual void ClickDeck();
    void WriteScorePanel();
    void WriteDeckPanel();
};

}  // namespace corvalen
