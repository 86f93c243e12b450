// Suits: rows of four dealt forward from a face-down stock onto four piles;
// two top cards of one suit go together, whatever their ranks. Won when 48
// cards are gone, one card of each suit left.
#pragma once

#include <array>
#include <cstdint>

#include "shell/GameWith.h"

namespace corvalen {

struct SuitsState {
    std::array<CardNumber, 52> PositionCard{};  // the card laid last at each place
    std::array<std::int16_t, 4> PileHeight{};   // pile p holds rows 0 .. PileHeight(p) - 1
    std::int16_t NextDeal = 0;                  // the stock: DealtDeck(NextDeal .. 52)
    std::int16_t RowsDealt = 0;                 // 0 to 13
    std::int16_t PickSuit = 0;                  // the picked card's suit, while a card is picked

    friend bool operator==(const SuitsState&, const SuitsState&) = default;
};

class frmSuits : public GameWith<SuitsState> {
public:
    explicit frmSuits(DealContext& context);

    static constexpr ControlArray P1{0, 52};  // P1(i): pile i mod 4, row i div 4
    static constexpr int pDeck = 52;

    static void Deal(Pos& p);
    static Outcome Act(Pos& p, Action a);
    static void Actions(const DealGlobals& deal, const SuitsState& s, ActionList& out);
    static void Census(const DealGlobals& deal, const SuitsState& s, CardCensus& out);
    static void Forget(Snapshot<SuitsState>& position);
    static bool Hopeless(const Snapshot<SuitsState>& position);

    // P1(i) is the last card laid on its pile.
    static bool IsTop(const SuitsState& s, int i);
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
