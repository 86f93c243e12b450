// Triangle: twenty-eight cards in a triangle standing on its point, a
// face-down stock dealing two cards at a time onto two fanned waste columns;
// free cards and column tops leave in pairs making 13, kings alone. Won when
// all 52 cards are gone.
#pragma once

#include <array>
#include <cstdint>

#include "GameWith.h"
#include "pyramid/PyramidPairs.h"

namespace corvalen {

struct TriangleState {
    // The card each position records, its rank, and whether it shows:
    // 0..27 the triangle, 28..39 waste column 0, 40..51 waste column 1.
    std::array<CardNumber, 52> PositionCard{};
    std::array<std::int16_t, 52> PositionRank{};
    std::array<bool, 52> PositionShown{};
    std::int16_t DeckLeft = 0;                   // cards left in the stock, always even
    std::array<std::int16_t, 2> ColumnTop{};     // place (0..11) of each column's top card; -1 when empty
    std::int16_t PickRank = 0;                   // rank of the picked card
    bool DeckShown = false;                      // pDeck, while two cards are left

    friend bool operator==(const TriangleState&, const TriangleState&) = default;
};

class frmTriangle : public GameWith<TriangleState> {
public:
    explicit frmTriangle(DealContext& context);

    static constexpr ControlArray P1{0, 52};  // 0..27 the triangle, 28..39 and 40..51 the waste columns
    static constexpr int pDeck = 52;
    static constexpr int kTriangleCards = 28;
    static constexpr std::array<int, 2> kColumnStart{28, 40};

    // Triangle card i (0..26) lies under these cards of the next row, -1
    // where there is none; the point, 27, lies under nothing.
    static constexpr std::array<std::array<std::int8_t, 2>, 27> kCoveredBy{{
        {7, -1},  {7, 8},   {8, 9},   {9, 10},  {10, 11}, {11, 12}, {12, -1},  // row 0
        {13, -1}, {13, 14}, {14, 15}, {15, 16}, {16, 17}, {17, -1},            // row 1
        {18, -1}, {18, 19}, {19, 20}, {20, 21}, {21, -1},                      // row 2
        {22, -1}, {22, 23}, {23, 24}, {24, -1},                                // row 3
        {25, -1}, {25, 26}, {26, -1},                                          // row 4
        {27, -1}, {27, -1},                                                    // row 5
    }};

    static void Deal(Pos& p);
    static Outcome Act(Pos& p, Action a);
    static void Actions(const DealGlobals& deal, const TriangleState& s, ActionList& out);
    static void Census(const DealGlobals& deal, const TriangleState& s, CardCensus& out);
    static void Forget(Snapshot<TriangleState>& position);
    static bool Prune(const Snapshot<TriangleState>& position);
    static bool Forced(const Snapshot<TriangleState>& position, ActionList& out);

    // The waste column of position 28..51, by its index range.
    static constexpr int ColumnOf(int i) { return i <= 39 ? 0 : 1; }
    // Position i shows and plays: a triangle card with nothing over it, or a column's top.
    static bool Playable(const TriangleState& s, int i);
    // A click on position i changes something.
    static bool Takes(const DealGlobals& deal, const TriangleState& s, int i);

    // For the shared click steps: removal by position and the win test.
    static void Remove(Pos& p, int i);
    static void ShowScoreAndTestWin(Pos& p);

protected:
    void Show(const DealGlobals& deal, const TriangleState& s) override;
    std::vector<std::string> GamePanelTexts(int n) const override;

private:
    static Outcome DealTwo(Pos& p);
};

}  // namespace corvalen
