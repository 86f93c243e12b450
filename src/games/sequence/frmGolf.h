// Golf: seven columns of five; the lowest card of a column goes onto the waste
// one rank above or below its top card, never onto a king, no wrap.
#pragma once

#include <array>
#include <cstdint>

#include "GameWith.h"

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

// What makes a game of Golf's rules: Golf, or Easy Golf with its own rank
// test and its stock click writing panel 3 after the win test.
struct GolfGame {
    // A card of this rank goes onto the waste's top of wasteRank.
    Required<bool (*)(int rank, int wasteRank)> Fits;
    // The stock click writes panel 3 after the win test, not before it.
    Required<bool> DeckPanelAfterWin;
    // Ace and king adjacent, and a king on the waste takes a card: what the
    // search's test of lost positions assumes of Fits.
    Required<bool> Wraps;
};

class frmGolf : public GameWith<GolfState> {
public:
    explicit frmGolf(DealContext& context);

    static constexpr ControlArray P1{0, 35};  // P1(i): row i div 7, column i mod 7
    static constexpr int pDeck = 35;
    static constexpr int pWaste = 36;

    static void Deal(Pos& p);
    static Outcome Act(Pos& p, Action a, const GolfGame& g);
    static void Actions(const DealGlobals& deal, const GolfState& s, ActionList& out, const GolfGame& g);
    static void Census(const DealGlobals& deal, const GolfState& s, CardCensus& out);
    static void Forget(Snapshot<GolfState>& position);
    static int Promise(const Snapshot<GolfState>& position);
    static Key128 Key(const Snapshot<GolfState>& position);
    // Lost positions: a card nothing can go under any more, ranks that
    // outnumber the cards they could go onto, kings without stock cards to
    // cover them, or an empty stock and tableau cards no order of play takes.
    static bool Prune(const Snapshot<GolfState>& position, const GolfGame& g);
    // P1(i) is the lowest card of its column and fits on the waste.
    static bool CanPlay(const GolfState& s, int i, const GolfGame& g);

protected:
    frmGolf(DealContext& context, const Rules& rules);
    void Show(const DealGlobals& deal, const GolfState& s) override;
    std::vector<std::string> GamePanelTexts(int n) const override;
};

// The rules of the game G.
template <const GolfGame& G>
inline constexpr GameRules<GolfState> GolfRules{
    .Packs = Packs::One,
    .Deal = &frmGolf::Deal,
    .Act = [](frmGolf::Pos& p, Action a) { return frmGolf::Act(p, a, G); },
    .Actions = [](const DealGlobals& d, const GolfState& s, ActionList& out) { frmGolf::Actions(d, s, out, G); },
    .Census = &frmGolf::Census,
    .Forget = &frmGolf::Forget,
    .Promise = &frmGolf::Promise,
    .Prune = [](const frmGolf::Snap& p) { return frmGolf::Prune(p, G); },
    .Key = &frmGolf::Key,
};

// A card goes one rank above or below the waste's top, never onto a king, no wrap.
inline constexpr GolfGame kGolf{
    .Fits = [](int rank, int wasteRank) { return wasteRank != 13 && OneRankApart(rank, wasteRank, Wrap::None); },
    .DeckPanelAfterWin = false,
    .Wraps = false,
};

}  // namespace corvalen
