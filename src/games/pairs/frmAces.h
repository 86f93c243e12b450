// Aces Square: a square of four by four; two cards of one suit in the same row
// or column are removed and refilled from the stock; aces never go. Once the
// stock is empty, Consolidate closes the gaps.
#pragma once

#include <array>
#include <cstdint>

#include "GameWith.h"

namespace corvalen {

struct AcesState {
    std::array<CardNumber, 16> PositionCard{};  // the card each position shows; 0 for a gap
    std::int16_t PickSuit = 0;
    std::int16_t PickRow = 0;
    std::int16_t PickColumn = 0;

    friend bool operator==(const AcesState&, const AcesState&) = default;
};

class frmAces : public GameWith<AcesState> {
public:
    explicit frmAces(DealContext& context);

    static constexpr int kConsolidate = 1;    // Command1 and mnuGameGroup
    static constexpr ControlArray P1{0, 16};  // P1(i): row i div 4, column i mod 4

    static void Deal(Pos& p);
    static Outcome Act(Pos& p, Action a);
    static void Actions(const DealGlobals& deal, const AcesState& s, ActionList& out);
    static void Census(const DealGlobals& deal, const AcesState& s, CardCensus& out);
    // Consolidate is enabled from the moment the stock is empty.
    static bool ConsolidateEnabled(const DealGlobals& deal) { return deal.StockCount <= 0; }
    // With a card picked, position i holds its partner: same suit, same row or column.
    static bool Pairs(const DealGlobals& deal, const AcesState& s, int i);

    // For the search: what each place holds (a gap, an ace, or a card of a
    // suit) and the stock's place. With the stock empty the suits are named
    // in the order they first show, since only which cards share one counts.
    static Key128 Key(const Snapshot<AcesState>& position);
    // For the search: the aces at the end of the square first.
    static int Promise(const Snapshot<AcesState>& position);
    // Lost: the stock is empty and the cards left can never all pair off.
    static bool CannotClear(const Snapshot<AcesState>& position);

protected:
    void Show(const DealGlobals& deal, const AcesState& s) override;
    std::vector<std::string> GamePanelTexts(int n) const override;

private:
    static Outcome ClickP1(Pos& p, int i);
    static Outcome Consolidate(Pos& p);
};

}  // namespace corvalen
