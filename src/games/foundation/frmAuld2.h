// Double Auld Lang Syne: Auld Lang Syne with two packs. The eight aces start
// eight foundations, built up to the kings by rank alone from the last cards
// of eight columns; the deal leaves the columns empty for the stock's first row.
#pragma once

#include <array>
#include <cstdint>

#include "shell/GameWith.h"

namespace corvalen {

struct Auld2State {
    std::array<std::int8_t, 8> FoundationTop{};  // rank of each foundation's top card
    std::array<CardNumber, 8> FoundationCard{};  // the card each foundation shows
    std::array<std::int8_t, 8> ColumnHeight{};   // cards in column c: slots c, c + 8, ...
    std::array<std::int8_t, 96> SlotCard{};      // position in DealtDeck of slot k's card; 0 before its first card
    std::int8_t RowsDealt = 0;
    std::int8_t NextDeal = 1;  // position in DealtDeck of the next card to deal

    friend bool operator==(const Auld2State&, const Auld2State&) = default;
};

class frmAuld2 : public GameWith<Auld2State> {
public:
    explicit frmAuld2(Start& start);

    // The aces come back out of the shuffled order: DealtDeck is rebuilt from it.
    void Redeal() override;

    static constexpr ControlArray pF1{0, 8};  // the foundations
    static constexpr ControlArray P1{8, 96};  // P1(k): row k div 8 of column k mod 8
    static constexpr int pDeck = 104;
    static constexpr int kColumns = 8;
    static constexpr int kRows = 12;
    static constexpr int kStock = 96;  // DealtDeck(1..96) after the aces are out

    static void Deal(Pos& p);
    static Outcome Act(Pos& p, Action a);
    static void Actions(const DealGlobals& deal, const Auld2State& s, ActionList& out);
    static void Census(const DealGlobals& deal, const Auld2State& s, CardCensus& out);
    static void Forget(Snapshot<Auld2State>& position);

    // Slot k holds the last card of its column.
    static bool IsColumnEnd(const Auld2State& s, int k) {
        return k >= 0 && k < kColumns * kRows && s.ColumnHeight[k % kColumns] == k / kColumns + 1;
    }
    // The foundation slot k's card goes to: the first whose top is one rank
    // lower, whatever its suit or pack; -1 when none fits or k is no column end.
    static int FoundationFor(const DealGlobals& deal, const Auld2State& s, int k);
    static bool StockShown(const Auld2State& s) { return s.RowsDealt < kRows; }
    static int StockLeft(const Auld2State& s) { return kStock + 1 - s.NextDeal; }

protected:
    void Show(const DealGlobals& deal, const Auld2State& s) override;
};

}  // namespace corvalen
