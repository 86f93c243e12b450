// Robert: one foundation built one rank up or down, suits ignored, king and ace
// adjacent both ways, from a stock turned one card at a time onto a waste,
// three passes in all.
#pragma once

#include <cstdint>

#include "games/stock/StockWaste.h"

namespace corvalen {

struct RobertState {
    std::int16_t PassCount = 0;  // times the last card of the stock has been turned
    std::int16_t CardsLeft = 0;  // stock and waste together
    std::int16_t WasteTop = 0;   // position of the waste's top card; 0 = empty
    std::int16_t WasteRank = 0;
    std::int16_t FoundationRank = 0;
    CardNumber FoundationCard = 0;  // the card the foundation shows
    bool DeckShown = false;
    bool DeckPicShown = false;

    friend bool operator==(const RobertState&, const RobertState&) = default;
};

class frmRobert : public StockWindow<RobertState> {
public:
    explicit frmRobert(DealContext& context);

    static constexpr int Deck = 0;
    static constexpr int DeckPic = 1;  // the empty-stock placeholder, over Deck
    static constexpr int WasteDeck = 2;
    static constexpr int WastePic = 3;  // the empty-waste placeholder, over WasteDeck
    static constexpr int Foundation = 4;

    static void Deal(Pos& p);
    static Outcome Act(Pos& p, Action a);
    static void Actions(const DealGlobals& deal, const RobertState& s, ActionList& out);
    static void Census(const DealGlobals& deal, const RobertState& s, CardCensus& out);
    static void Forget(Snapshot<RobertState>& position);
    // The waste's top card is one rank from the foundation's.
    static bool CanPlay(const RobertState& s);
    // The stock control in front, or -1 once the stock has left the table.
    static int StockControl(const RobertState& s) { return StockOnTop(Deck, s.DeckShown, DeckPic, s.DeckPicShown); }

    // The waste's top card onto the foundation; then CheckTotal.
    static void RemoveWasteCard(Pos& p);
    // Counts the card played and tests for the win.
    static void CheckTotal(Pos& p);
    static void ClickStock(Pos& p);

    // The public procedures, on the deal on the table.
    void RemoveWasteCard();
    void CheckTotal();

protected:
    void Show(const DealGlobals& deal, const RobertState& s) override;
    std::vector<std::string> GamePanelTexts(int n) const override;
};

}  // namespace corvalen
