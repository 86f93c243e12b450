// Quadrille: all 52 cards in a stock turned one at a time onto a waste, three
// passes in all. For each suit one foundation builds down from its five to
// the ace and then the king, one up from its six to the jack; the queens go
// to the centre.
#pragma once

#include <array>
#include <cstdint>

#include "stock/StockWaste.h"

namespace corvalen {

struct QuadrilleState {
    std::array<std::int16_t, 8> FoundationTop{};  // rank of the top card; 0 while empty
    // ReserveDeck(0..7), then QueensDeck: empty, with the frame on and no picture.
    std::array<bool, 9> Framed{};
    CardNumber QueensCard = 0;   // the queen the centre shows
    std::int16_t CardsLeft = 0;  // stock and waste together
    std::int16_t WasteTop = 0;   // position of the waste's top card; 0 = empty
    std::int16_t WasteRank = 0;
    std::int16_t WasteSuit = 0;
    std::int16_t PassCount = 0;  // times the last card of the stock has been turned
    bool DeckShown = false;
    bool DeckPicShown = false;
    bool WasteGone = false;  // the stock click after the win took the waste and its placeholder away

    friend bool operator==(const QuadrilleState&, const QuadrilleState&) = default;
};

class frmQuadrille : public StockWindow<QuadrilleState> {
public:
    explicit frmQuadrille(DealContext& context);

    // Deck, DeckPic, WasteDeck and WastePic: the stock and the waste (StockPlaces).
    // The eight foundations: ReserveDeck(s) builds suit s down from the five,
    // ReserveDeck(s + 4) suit s up from the six.
    static constexpr ControlArray ReserveDeck{4, 8};
    static constexpr int QueensDeck = 12;
    static constexpr int kQueens = 8;  // QueensDeck's index in Framed

    static void Deal(Pos& p);
    static Outcome Act(Pos& p, Action a);
    static void Actions(const DealGlobals& deal, const QuadrilleState& s, ActionList& out);
    static void Census(const DealGlobals& deal, const QuadrilleState& s, CardCensus& out);
    static void Forget(Snapshot<QuadrilleState>& position);
    // For the search: a card that fits goes at once.
    static bool Forced(const Snapshot<QuadrilleState>& position, ActionList& out);
    static Key128 Key(const Snapshot<QuadrilleState>& position);
    // Where the waste's top card goes: foundation 0..7, kQueens, or -1.
    static int TargetOf(const QuadrilleState& s);

    // Takes the waste's top card out of the sequence and shows the next one.
    static void RemoveWasteCard(Pos& p);
    // Counts the card played and tests for the win.
    static void CheckTotal(Pos& p);
    static void ClickStock(Pos& p);

    // The public procedures, on the deal on the table.
    void RemoveWasteCard();
    void CheckTotal();

protected:
    void Show(const DealGlobals& deal, const QuadrilleState& s) override;
    std::vector<std::string> GamePanelTexts(int n) const override;
};

}  // namespace corvalen
