// Aces Square: a square of four by four; two cards of one suit in the same row
// or column are removed and refilled from the stock; aces never go. Once the
// stock is empty, Consolidate closes the gaps.
#pragma once

#include <array>
#include <cstdint>

#include "shell/Game.h"

namespace corvalen {

class frmAces : public Game {
public:
    explicit frmAces(Start& start);

    void DealCards() override;
    void Click(int control) override;
    std::vector<GameCommand> GameCommands() const override;
    void RunGameCommand(int id) override;

    static constexpr int kConsolidate = 1;  // Command1 and mnuGameGroup

    ControlArray P1;  // P1(0..15): row i div 4, column i mod 4
    std::array<std::int16_t, 16> PositionCard{};  // the card each position shows

    std::int16_t PickSuit = 0;
    std::int16_t PickRow = 0;
    std::int16_t PickColumn = 0;

private:
    void ClickP1(int i);
    void Consolidate();
    void ShowCard(int i, int card);
    void WriteDeckPanel();
};

}  // namespace corvalen
