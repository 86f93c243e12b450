// Pyramid 2: Pyramid's pyramid and pairs with a face-down stock turned one
// card at a time onto the waste; only the waste's top takes part. Won when
// the pyramid is cleared, and announced again at every removal after that.
#pragma once

#include <array>
#include <cstdint>

#include "GameWith.h"
#include "pyramid/PyramidPairs.h"

namespace corvalen {

struct Pyramid2State {
    // The card each position records and whether it shows: 0..27 the
    // pyramid, 28 the waste's top.
    std::array<CardNumber, 29> PositionCard{};
    std::array<bool, 29> PositionShown{};
    std::array<CardNumber, 25> WastePile{};  // WastePile(1..WasteCount), bottom first
    std::int16_t WasteCount = 0;
    std::int16_t DeckLeft = 0;  // cards left in the face-down stock; the next is DealtDeck(DeckLeft)
    std::int16_t PickRank = 0;  // rank of the picked card
    bool DeckShown = false;     // pDeck, until the stock is empty

    friend bool operator==(const Pyramid2State&, const Pyramid2State&) = default;
};

class frmPyramid2 : public GameWith<Pyramid2State> {
public:
    explicit frmPyramid2(DealContext& context);

    static constexpr ControlArray P1{0, 29};  // 0..27 the pyramid, 28 the waste
    static constexpr int pDeck = 29;
    static constexpr int kWaste = pyramid::kWaste;

    static void Deal(Pos& p);
    static Outcome Act(Pos& p, Action a);
    static void Actions(const DealGlobals& deal, const Pyramid2State& s, ActionList& out);
    static void Census(const DealGlobals& deal, const Pyramid2State& s, CardCensus& out);
    static void Forget(Snapshot<Pyramid2State>& position);
    static bool Prune(const Snapshot<Pyramid2State>& position);
    static bool Forced(const Snapshot<Pyramid2State>& position, ActionList& out);
    static Key128 Key(const Snapshot<Pyramid2State>& position);

    // For the shared click steps: removal by position and the win test.
    static void Remove(Pos& p, int i);
    static void ShowScoreAndTestWin(Pos& p);

protected:
    void Show(const DealGlobals& deal, const Pyramid2State& s) override;
    std::vector<std::string> GamePanelTexts(int n) const override;

private:
    static Outcome TurnStockCard(Pos& p);
};

}  // namespace corvalen
