// Golf: seven columns of five; the lowest card of a column goes onto the waste
// one rank above or below its top card, never onto a king, no wrap.
#pragma once

#include <array>
#include <cstdint>

#include "shell/GameWith.h"

namespace corvalen {

struct GolfState {
    std::array<std::int16_t, 7> ColumnHeight{};
    std::array<std::int16_t, 35> PositionRank{};
    CardNumber WasteCard = 0;  // the waste's top card
    std::int16_t WasteRank = 0;
    std::int16_t NextDeal = 0;
    std::int16_t DrawCount = 0;
    std::int16_t DeckPanel = 0;  // the count panel 3 shows
    bool DeckShown = false;      // pDeck, until the sixteenth turn

    friend bool operator==(const GolfState&, const GolfState&) = default;
};

// Where Easy Golf differs: its rank test, and its stock click writing panel 3
// after the win test instead of before it.
struct GolfVariant {
    bool (*Fits)(int rank, int wasteRank);
    bool deckPanelAfterWin;
};

class frmGolf : public GameWith<GolfState> {
public:
    explicit frmGolf(DealContext& context);

    static constexpr ControlArray P1{0, 35};  // P1(i): row i div 7, column i mod 7
    static constexpr int pDeck = 35;
    static constexpr int pWaste = 36;

    static void Deal(Pos& p);
    static Outcome Act(Pos& p, Action a, const GolfVariant& v);
    static void Actions(const DealGlobals& deal, const GolfState& s, ActionList& out, const GolfVariant& v);
    static void Census(const DealGlobals& deal, const GolfState& s, CardCensus& out);
    static void Forget(Snapshot<GolfState>& position);
    static int Promise(const Snapshot<GolfState>& position);
    // P1(i) is the lowest card of its column and fits on the waste.
    static bool CanPlay(const GolfState& s, int i, const GolfVariant& v);

protected:
    frmGolf(DealContext& context, const Rules& rules);
    void Show(const DealGlobals& deal, const GolfState& s) override;
    std::vector<std::string> GamePanelTexts(int n) const override;
};

}  // namespace corvalen
