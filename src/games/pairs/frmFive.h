// Five Piles: rows of five dealt from a face-down stock onto five piles; a king
// on top of a pile goes alone, two top cards whose ranks add up to 13 go
// together. Won when all 52 cards are gone.
#pragma once

#include <array>
#include <cstdint>

#include "pairs/RowPiles.h"

namespace corvalen {

// PositionCard and PileHeight of five piles, P1(i) pile i mod 5, row i div 5.
struct FiveState : RowPiles<5> {
    std::array<std::int16_t, 52> PositionRank{};  // the rank of the card laid last at each place
    std::int16_t DeckLeft = 0;                    // the stock: DealtDeck(1 .. DeckLeft)
    std::int16_t PickRank = 0;                    // the picked card's rank; 0 with no pick

    friend bool operator==(const FiveState&, const FiveState&) = default;
};

// Controls: P1(0..51) and pDeck.
class frmFive : public RowPilesWindow<FiveState> {
public:
    explicit frmFive(DealContext& context);

    static void Deal(Pos& p);
    static Outcome Act(Pos& p, Action a);
    static void Actions(const DealGlobals& deal, const FiveState& s, ActionList& out);
    static void Census(const DealGlobals& deal, const FiveState& s, CardCensus& out);
    static void Forget(Snapshot<FiveState>& position);
    // For the search: the ranks on each pile and the stock's place.
    static Key128 Key(const Snapshot<FiveState>& position);
    static bool Hopeless(const Snapshot<FiveState>& position);
    static bool Forced(const Snapshot<FiveState>& position, ActionList& out);
    // A click on P1(i), a top card, changes something: a king with nothing
    // picked, any card to pick, the pick itself, or the pick's partner to 13.
    static bool Playable(const DealGlobals& deal, const FiveState& s, int i);

protected:
    void Show(const DealGlobals& deal, const FiveState& s) override;
    std::vector<std::string> GamePanelTexts(int n) const override;

private:
    static Outcome ClickP1(Pos& p, int i);
    static void DealRow(Pos& p);
};

}  // namespace corvalen
