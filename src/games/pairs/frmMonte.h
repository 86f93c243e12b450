// Monte Carlo: twenty-five cards in five rows of five; two cards of one rank
// that touch across a side or a corner go, leaving gaps. Consolidate closes
// the gaps in reading order and refills the places left free from the stock.
#pragma once

#include <array>
#include <cstdint>

#include "GameWith.h"

namespace corvalen {

struct MonteState {
    std::array<CardNumber, 25> PositionCard{};  // the card each position shows; 0 for a gap
    std::int16_t PickRank = 0;                  // read only while PickActive

    friend bool operator==(const MonteState&, const MonteState&) = default;
};

class frmMonte : public GameWith<MonteState> {
public:
    explicit frmMonte(DealContext& context);

    // Five full rows from 420 twips end at 7920: one pixel more than the common
    // window's 8220 leaves the status bar from 7920, under the last row.
    static constexpr int kMonteClientHeight = 8235;

    static constexpr int kConsolidate = 1;    // Command1 and mnuGameGroup
    static constexpr ControlArray P1{0, 25};  // P1(i): row i div 5, column i mod 5

    static void Deal(Pos& p);
    static Outcome Act(Pos& p, Action a);
    static void Actions(const DealGlobals& deal, const MonteState& s, ActionList& out);
    static void Census(const DealGlobals& deal, const MonteState& s, CardCensus& out);
    // Two different positions whose rows and columns each differ by at most one.
    static constexpr bool Neighbours(int a, int b) {
        const int rows = a / 5 - b / 5, columns = a % 5 - b % 5;
        return a != b && rows >= -1 && rows <= 1 && columns >= -1 && columns <= 1;
    }
    // With a card picked, the card at i completes its pair: the same rank, a neighbour.
    static bool Pairs(const DealGlobals& deal, const MonteState& s, int i);

    // For the search: the rank at each place (0 for a gap) and the stock's
    // place; the suits never count.
    static Key128 Key(const Snapshot<MonteState>& position);
    // For the search: Consolidate before another pair.
    static int Promise(const Snapshot<MonteState>& position);
    // For the search: with no pair on the grid, Consolidate is the only move.
    static bool Forced(const Snapshot<MonteState>& position, ActionList& out);
    // Lost: the cards on the grid and in the stock can never all pair off.
    static bool CannotClear(const Snapshot<MonteState>& position);

protected:
    void Show(const DealGlobals& deal, const MonteState& s) override;
    std::vector<std::string> GamePanelTexts(int n) const override;

private:
    static Outcome ClickP1(Pos& p, int i);
    static Outcome Consolidate(Pos& p);
};

}  // namespace corvalen
