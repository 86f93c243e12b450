// Auld Lang Syne: the four aces start four foundations, built up to the kings
// by rank alone from the last cards of four columns, which the stock feeds a
// row at a time, twelve rows in all.
#pragma once

#include <array>
#include <cstdint>

#include "shell/GameWith.h"

namespace corvalen {

struct AuldState {
    std::array<std::int8_t, 4> FoundationTop{};  // rank of each foundation's top card
    std::array<CardNumber, 4> FoundationCard{};  // the card each foundation shows
    std::array<std::int8_t, 4> ColumnHeight{};   // cards in column c: slots c, c + 4, ...
    std::array<std::int8_t, 48> SlotCard{};      // position in DealtDeck of slot k's card; 0 before its first card
    std::int8_t RowsDealt = 0;
    std::int8_t NextDeal = 1;  // position in DealtDeck of the next card to deal

    friend bool operator==(const AuldState&, const AuldState&) = default;
};

class frmAuld : public GameWith<AuldState> {
public:
    explicit frmAuld(Start& start);

    // The aces come back out of the shuffled order: DealtDeck is rebuilt from it.
    void Redeal() override;

    static constexpr ControlArray pF1{0, 4};  // the foundations
    static constexpr ControlArray P1{4, 48};  // P1(k): row k div 4 of column k mod 4
    static constexpr int pDeck = 52;
    static constexpr int kColumns = 4;
    static constexpr int kRows = 12;
    static constexpr int kStock = 48;  // DealtDeck(1..48) after the aces are out

    static void Deal(Pos& p);
    static Outcome Act(Pos& p, Action a);
    static void Actions(const DealGlobals& deal, const AuldState& s, ActionList& out);
    static void Census(const DealGlobals& deal, const AuldState& s, CardCensus& out);
    static void Forget(Snapshot<AuldState>& position);

    // Slot k holds the last card of its column.
    static bool IsColumnEnd(const AuldState& s, int k) {
        return k >= 0 && k < kColumns * kRows && s.ColumnHeight[k % kColumns] == k / kColumns + 1;
    }
    // The foundation slot k's card goes to: the first whose top is one rank
    // lower, whatever its suit; -1 when none fits or k is no column end.
    static int FoundationFor(const DealGlobals& deal, const AuldState& s, int k);
    static bool StockShown(const AuldState& s) { return s.RowsDealt < kRows; }
    static int StockLeft(const AuldState& s) { return kStock + 1 - s.NextDeal; }

protected:
    void Show(const DealGlobals& deal, const AuldState& s) override;

private:
    static void DealRow(Pos& p);
};

}  // namespace corvalen
