// Suits: rows of four dealt forward from a face-down stock onto four piles;
// two top cards of one suit go together, whatever their ranks. Won when 48
// cards are gone, one card of each suit left.
#pragma once

#include <array>
#include <cstdint>

#include "pairs/RowPiles.h"

namespace corvalen {

// PositionCard and PileHeight of four piles, P1(i) pile i mod 4, row i div 4.
struct SuitsState : RowPiles<4> {
    std::int16_t NextDeal = 0;                  // the stock: DealtDeck(NextDeal .. 52)
    std::int16_t RowsDealt = 0;                 // 0 to 13
    std::int16_t PickSuit = 0;                  // the picked card's suit, while a card is picked

    friend bool operator==(const SuitsState&, const SuitsState&) = default;
};

// Controls: P1(0..51) and pDeck.
class frmSuits : public RowPilesWindow<SuitsState> {
public:
    explicit frmSuits(DealContext& context);

    static void Deal(Pos& p);
    static Outcome Act(Pos& p, Action a);
    static void Actions(const DealGlobals& deal, const SuitsState& s, ActionList& out);
    static void Census(const DealGlobals& deal, const SuitsState& s, CardCensus& out);
    static void Forget(Snapshot<SuitsState>& position);
    // For the search: the suits on each pile and the rows dealt, all that
    // play reads (the ranks never count).
    static Key128 Key(const Snapshot<SuitsState>& position);
    // For the search: the stock before the pairs.
    static int Promise(const Snapshot<SuitsState>& position);
    // Lost: a pile holds more of a suit than the other piles can pair off.
    static bool Hopeless(const Snapshot<SuitsState>& position);
    // Lost: the rows still to come jam every pile, so that the cards under
    // them never come out again (or would have to be gone before they come).
    static bool JammedByLastRows(const Snapshot<SuitsState>& position);
    // The search's Prune: Hopeless or jammed.
    static bool Lost(const Snapshot<SuitsState>& position);
    // A click on P1(i) changes something: a top card to pick, the pick
    // itself, or a top card of the pick's suit.
    static bool Playable(const DealGlobals& deal, const SuitsState& s, int i);
    // The stock still holds a row.
    static bool StockShown(const SuitsState& s) { return s.RowsDealt < 13; }

protected:
    void Show(const DealGlobals& deal, const SuitsState& s) override;
    std::vector<std::string> GamePanelTexts(int n) const override;

private:
    static Outcome ClickP1(Pos& p, int i);
    static void DealRow(Pos& p);
};

}  // namespace corvalen
