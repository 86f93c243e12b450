// Carpet: the four aces start four foundations built up in suit, fed from an
// open carpet of twenty cards and from a waste the stock is turned onto once;
// a waste card that does not fit fills the carpet's first gap. Auto Play
// sends up every carpet card that fits.
#pragma once

#include <array>
#include <cstdint>

#include "GameWith.h"

namespace corvalen {

struct CarpetState {
    std::array<CardNumber, 20> CarpetCard{};     // the card at each carpet place; 0 for a gap
    std::array<CardNumber, 4> FoundationCard{};  // F(s)'s number: the top card of suit s
    std::array<CardNumber, 29> WastePile{};      // WastePile(1..WasteCount), bottom first
    std::int16_t WasteCount = 0;

    friend bool operator==(const CarpetState&, const CarpetState&) = default;
};

class frmCarpet : public GameWith<CarpetState> {
public:
    explicit frmCarpet(DealContext& context);

    static constexpr int kAutoPlay = 1;       // Command1 and mnuGameAuto
    static constexpr ControlArray P1{0, 20};  // the carpet: row k div 5
    static constexpr ControlArray F{20, 4};   // F(s): the foundation of suit s
    static constexpr int pDeck = 24;
    static constexpr int pWaste = 25;

    static void Deal(Pos& p);
    static Outcome Act(Pos& p, Action a);
    static void Actions(const DealGlobals& deal, const CarpetState& s, ActionList& out);
    static void Census(const DealGlobals& deal, const CarpetState& s, CardCensus& out);
    static bool Forced(const Snapshot<CarpetState>& position, ActionList& out);
    static Key128 Key(const Snapshot<CarpetState>& position);

    // Card n goes onto its suit's foundation: one rank above its top.
    static bool Fits(const CarpetState& s, int n) { return CardRank(n) == CardRank(s.FoundationCard[CardSuit(n)]) + 1; }
    // The carpet place a waste card that does not fit goes to: the lowest gap, or -1.
    static int FirstGap(const CarpetState& s);
    // Auto Play would move a carpet card.
    static bool AutoPlayMoves(const CarpetState& s);

protected:
    void Show(const DealGlobals& deal, const CarpetState& s) override;
    std::vector<std::string> GamePanelTexts(int n) const override;

private:
    static void ToFoundation(Pos& p, int n);
    static void UncoverWaste(CarpetState& s);
    static Outcome AutoPlay(Pos& p);
};

}  // namespace corvalen
