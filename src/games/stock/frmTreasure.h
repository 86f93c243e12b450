// Treasure Trove: a grid of four suit rows by thirteen ranks. The starter's
// suit owns row 0 and goes in at any time; each further row belongs to the
// suit that opens it, and takes a card only under the card of its rank in the
// row above. Cards come from four reserve piles and from a stock turned three
// at a time onto a waste, with no limit on passes.
#pragma once

#include <array>
#include <cstdint>

#include "stock/StockWaste.h"

namespace corvalen {

struct TreasureState {
    std::array<std::int16_t, 4> SuitOfRow{};                 // -1 while the row has no suit
    std::array<std::array<CardNumber, 4>, 4> ReserveCard{};  // (pile, depth); depth 3 the top at the deal
    std::array<std::int16_t, 4> ReserveTop{};                // -1 when the pile is empty
    std::array<bool, 52> PlaceFilled{};                      // FoundationDeck(k) shows its card
    std::int16_t CardsLeft = 0;                              // stock and waste together
    std::int16_t WasteTop = 0;                               // position of the waste's top card; 0 = empty
    bool StockEmpty = false;  // the last cards have been turned: the placeholder shows
    bool DeckShown = false;
    bool DeckPicShown = false;

    friend bool operator==(const TreasureState&, const TreasureState&) = default;
};

class frmTreasure : public StockWindow<TreasureState> {
public:
    explicit frmTreasure(DealContext& context);

    // Deck, DeckPic, WasteDeck and WastePic: the stock and the waste (StockPlaces).
    static constexpr ControlArray ReserveDeck{4, 4};
    static constexpr ControlArray FoundationDeck{8, 52};  // place k: row k \ 13, rank (k mod 13) + 1

    static void Deal(Pos& p);
    static Outcome Act(Pos& p, Action a);
    static void Actions(const DealGlobals& deal, const TreasureState& s, ActionList& out);
    static void Census(const DealGlobals& deal, const TreasureState& s, CardCensus& out);
    static void Forget(Snapshot<TreasureState>& position);
    static Key128 Key(const Snapshot<TreasureState>& position);
    // Lost positions: the reserve piles (and the sequence's first two cards)
    // hold their cards in an order that no order of the rows' suits lets go
    // into the grid.
    static bool Prune(const Snapshot<TreasureState>& position);
    // For the search: a card that goes into a row of its own suit goes at
    // once from a reserve pile, or from the waste when it is the last card.
    static bool Forced(const Snapshot<TreasureState>& position, ActionList& out);
    // The grid place a card goes to now, or -1 when no row takes it.
    static int PlaceFor(const TreasureState& s, int card);
    // The card at the top of reserve pile i, or 0 when it is empty.
    static CardNumber ReserveTopCard(const TreasureState& s, int i);

    // Counts the card put into the grid and tests for the win.
    static void CheckTotal(Pos& p);
    static void ClickStock(Pos& p);

    // The public procedure, on the deal on the table.
    void CheckTotal();

protected:
    void Show(const DealGlobals& deal, const TreasureState& s) override;
    std::vector<std::string> GamePanelTexts(int n) const override;

private:
    static void PutInGrid(TreasureState& s, int place, int card);
    static void GiveUpWasteCard(Pos& p);
};

}  // namespace corvalen
