// Thirteens: ten cards in two rows of five; a king goes alone, two cards
// whose ranks add up to 13 go together, and the stock refills each place.
#pragma once

#include "games/pairs/Grid.h"
#include "shell/GameWith.h"

namespace corvalen {

using ThirteenState = RefilledGrid<10>;

class frmThirteen : public GameWith<ThirteenState> {
public:
    explicit frmThirteen(Start& start);

    static constexpr ControlArray P1{0, 10};  // P1(0..4) the top row, P1(5..9) below them

    static void Deal(Pos& p);
    static Outcome Act(Pos& p, Action a);
    static void Actions(const DealGlobals& deal, const ThirteenState& s, ActionList& out);
    static void Census(const DealGlobals& deal, const ThirteenState& s, CardCensus& out);
    // With a card picked, the card at i completes its pair: the ranks add up to 13.
    static bool Pairs(const DealGlobals& deal, const ThirteenState& s, int i);

protected:
    void Show(const DealGlobals& deal, const ThirteenState& s) override;

private:
    static Outcome ClickP1(Pos& p, int i);
};

}  // namespace corvalen
