// Robert: one foundation built one rank up or down, suits ignored, king and ace
// adjacent both ways, from a stock turned one card at a time onto a waste,
// three passes in all.
#pragma once

#include <cstdint>

#include "stock/StockWaste.h"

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

    // Deck, DeckPic, WasteDeck and WastePic: the stock and the waste (StockPlaces).
    static constexpr int Foundation = 4;

    static void Deal(Pos& p);
    static Outcome Act(Pos& p, Action a);
    static void Actions(const DealGlobals& deal, const RobertState& s, ActionList& out);
    static void Census(const DealGlobals& deal, const RobertState& s, CardCensus& out);
    static void Forget(Snapshot<RobertState>& position);
    static Key128 Key(const Snapshot<RobertState>& position);
    // Lost positions: in the last pass, cards it cannot all play; in the
    // second, more cards than it and a last pass could play.
    static bool Prune(const Snapshot<RobertState>& position);
    // The waste's top card is one rank from the foundation's.
    static bool CanPlay(const RobertState& s);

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
