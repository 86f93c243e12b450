// Pairs: nine cards in three rows of three; two cards of one rank go
// together and the stock refills their places.
#pragma once

#include "games/pairs/Grid.h"
#include "shell/GameWith.h"

namespace corvalen {

using PairsState = RefilledGrid<9>;

class frmPairs : public GameWith<PairsState> {
public:
    explicit frmPairs(Start& start);

    // This window's Deck Back item has no access key.
    std::string_view MenuCaption(const MenuItemSpec& item) const override;

    static constexpr ControlArray P1{0, 9};  // P1(i): row i div 3, column i mod 3

    static void Deal(Pos& p);
    static Outcome Act(Pos& p, Action a);
    static void Actions(const DealGlobals& deal, const PairsState& s, ActionList& out);
    static void Census(const DealGlobals& deal, const PairsState& s, CardCensus& out);
    // With a card picked, the card at i completes its pair: the same rank.
    static bool Pairs(const DealGlobals& deal, const PairsState& s, int i);

protected:
    void Show(const DealGlobals& deal, const PairsState& s) override;

private:
    static Outcome ClickP1(Pos& p, int i);
};

}  // namespace corvalen
