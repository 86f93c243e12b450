// Pyramid: twenty-eight cards in a pyramid, a face-up stock card and a waste
// pile; free cards leave in pairs making 13, kings alone; a double click moves
// the stock card onto the waste. Won when all 52 cards are gone.
#pragma once

#include <array>
#include <cstdint>

#include "GameWith.h"
#include "pyramid/PyramidPairs.h"

namespace corvalen {

struct PyramidState {
    // The card each position records and whether it shows: 0..27 the
    // pyramid, 28 the waste's top, 29 the stock card DealtDeck(DeckLeft).
    std::array<CardNumber, 30> PositionCard{};
    std::array<bool, 30> PositionShown{};
    std::array<CardNumber, 25> WastePile{};  // WastePile(1..WasteCount), bottom first
    std::int16_t WasteCount = 0;
    std::int16_t DeckLeft = 0;  // cards left in the stock, the face-up stock card included
    std::int16_t PickRank = 0;  // rank of the picked card

    friend bool operator==(const PyramidState&, const PyramidState&) = default;
};

class frmPyramid : public GameWith<PyramidState> {
public:
    explicit frmPyramid(DealContext& context);

    static constexpr ControlArray P1{0, 30};  // 0..27 the pyramid, 28 the waste, 29 the stock card
    static constexpr int kWaste = pyramid::kWaste;
    static constexpr int kStock = 29;

    static void Deal(Pos& p);
    static Outcome Act(Pos& p, Action a);
    static void Actions(const DealGlobals& deal, const PyramidState& s, ActionList& out);
    static void Census(const DealGlobals& deal, const PyramidState& s, CardCensus& out);
    static void Forget(Snapshot<PyramidState>& position);
    static bool Prune(const Snapshot<PyramidState>& position);
    static bool Forced(const Snapshot<PyramidState>& position, ActionList& out);
    static Key128 Key(const Snapshot<PyramidState>& position);

    // For the shared click steps: removal by position and the win test.
    static void Remove(Pos& p, int i);
    static void ShowScoreAndTestWin(Pos& p);

protected:
    void Show(const DealGlobals& deal, const PyramidState& s) override;
    std::vector<std::string> GamePanelTexts(int n) const override;

private:
    static Outcome MoveStockCardToWaste(Pos& p);
    // The stock card is gone: the next one shows, or the empty stock hides.
    static void NextStockCard(Pos& p);
};

}  // namespace corvalen
