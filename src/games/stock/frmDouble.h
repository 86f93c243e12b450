// Double or Quits: one foundation built by doubling, suits ignored: the rank
// after r is 2r, less 13 above 12, so kings never fit. Seven reserve places
// of one card each, filled at the deal and then with waste cards parked
// there, and a stock of 44 turned one at a time, three passes in all. Won
// with the 48 cards other than the kings on the foundation.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "stock/StockWaste.h"

namespace corvalen {

struct DoubleState {
    std::int16_t FoundationRank = 0;
    std::int16_t NeededRank = 0;  // the rank that fits next, as panel 4 names it
    CardNumber FoundationCard = 0;
    std::array<CardNumber, 7> ReserveCard{};    // the card in reserve place i; 0 while empty
    std::array<std::int16_t, 7> ReserveRank{};  // its rank; -1 while empty
    std::int16_t CardsLeft = 0;                 // stock and waste together
    std::int16_t WasteTop = 0;                  // position of the waste's top card; 0 = empty
    std::int16_t WasteRank = 0;
    std::int16_t PassCount = 0;  // times the last card of the stock has been turned
    bool DeckShown = false;
    bool DeckPicShown = false;

    friend bool operator==(const DoubleState&, const DoubleState&) = default;
};

class frmDouble : public StockWindow<DoubleState> {
public:
    explicit frmDouble(DealContext& context);

    // Deck, DeckPic, WasteDeck and WastePic: the stock and the waste (StockPlaces).
    static constexpr ControlArray ReserveDeck{4, 7};
    static constexpr ControlArray ReservePic{11, 7};  // the empty-reserve placeholders, over ReserveDeck
    static constexpr int FoundationDeck = 18;

    // A king is never the starter: such an order is shuffled again.
    static bool AcceptsShuffle(const DealGlobals& deal) { return CardRank(DealtCard(deal, 52)) != 13; }
    static void Deal(Pos& p);
    static Outcome Act(Pos& p, Action a);
    static void Actions(const DealGlobals& deal, const DoubleState& s, ActionList& out);
    static void Census(const DealGlobals& deal, const DoubleState& s, CardCensus& out);
    static void Forget(Snapshot<DoubleState>& position);
    static Key128 Key(const Snapshot<DoubleState>& position);
    // For the search: a reserve card that fits goes at once; once the stock
    // is used up, so does every waste card, onto the foundation or parked.
    static bool Forced(const Snapshot<DoubleState>& position, ActionList& out);
    // For the search's order: how far some greedy plays get from the position,
    // then the cards played, then the reserve's cards by how soon they fit.
    static int Promise(const Snapshot<DoubleState>& position);
    // How near its turn a waste card must be for a greedy play to park it:
    // at most perFreePlace * (places free) + plus plays from it.
    struct ParkLimit {
        int perFreePlace = 1;
        int plus = 0;
    };
    // The cards on the foundation at the end of a greedy play from the
    // position: a card that fits goes, from the reserve first; a waste card
    // within the limit is parked while a place is free; else the stock turns,
    // until it is used up (or its one card would turn onto itself).
    static int GreedyScore(const Snapshot<DoubleState>& position, ParkLimit limit);
    // Cards put on the foundation until one of rank fits, from neededRank
    // on; -1 for a king, which never fits.
    static int StepsUntilNeeded(int neededRank, int rank);
    // The rank that fits on a foundation rank: twice it, less 13 above 12.
    static constexpr int Doubled(int rank) { return 2 * rank > 12 ? 2 * rank - 13 : 2 * rank; }
    // Panel 4 for a needed rank: "Next Card = Ace", "Next Card = 6", ...
    static std::string NextCardText(int neededRank);
    // The first empty reserve place, or -1.
    static int FirstEmptyPlace(const DoubleState& s);

    // Takes the waste's top card out of the sequence and shows the next one.
    static void RemoveWasteCard(Pos& p);
    // Counts the card put on the foundation and tests for the win.
    static void CheckTotal(Pos& p);
    // Works out the rank that fits next, for panel 4.
    static void NextCard(Pos& p);
    static void ClickStock(Pos& p);

    // The public procedures, on the deal on the table.
    void RemoveWasteCard();
    void CheckTotal();
    void NextCard();

protected:
    void Show(const DealGlobals& deal, const DoubleState& s) override;
    std::vector<std::string> GamePanelTexts(int n) const override;
};

}  // namespace corvalen
