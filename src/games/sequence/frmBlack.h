// Black Hole: seventeen fans of three; the top card of a fan goes into the hole
// one rank above or below its top card, ace and king adjacent both ways.
#pragma once

#include <array>
#include <cstdint>

#include "GameWith.h"

namespace corvalen {

struct BlackState {
    std::array<bool, 51> CardFree{};
    std::array<std::int16_t, 51> PositionRank{};
    std::int16_t FoundationRank = 0;
    CardNumber HoleCard = 0;  // the hole's top card

    friend bool operator==(const BlackState&, const BlackState&) = default;
};

class frmBlack : public GameWith<BlackState> {
public:
    explicit frmBlack(DealContext& context);

    static constexpr ControlArray P1{0, 51};  // fan f is P1(3f), P1(3f + 1), P1(3f + 2), the last on top
    static constexpr int pFound = 51;         // the hole

    static void Deal(Pos& p);
    static Outcome Act(Pos& p, Action a);
    static void Actions(const DealGlobals& deal, const BlackState& s, ActionList& out);
    static void Census(const DealGlobals& deal, const BlackState& s, CardCensus& out);
    static void Forget(Snapshot<BlackState>& position);
    static int Promise(const Snapshot<BlackState>& position);
    static Key128 Key(const Snapshot<BlackState>& position);
    static bool Prune(const Snapshot<BlackState>& position);
    // P1(k) tops its fan and is one rank from the hole's card.
    static bool CanPlay(const BlackState& s, int k);
    // P1(k) still lies in its fan: it or a card above it is free.
    static bool OnTable(const BlackState& s, int k);

protected:
    void Show(const DealGlobals& deal, const BlackState& s) override;
    std::vector<std::string> GamePanelTexts(int n) const override;
};

}  // namespace corvalen
