// Block Ten: ten cards in two rows of five; two cards whose ranks add up to
// 10, or two jacks, queens or kings, go together and the stock refills their
// places; tens never move.
#pragma once

#include "games/pairs/Grid.h"
#include "shell/GameWith.h"

namespace corvalen {

using BlockTenState = RefilledGrid<10>;

class frmBlockTen : public GameWith<BlockTenState> {
public:
    explicit frmBlockTen(Start& start);

    static constexpr ControlArray P1{0, 10};  // P1(0..4) the top row, P1(5..9) below them

    static void Deal(Pos& p);
    static Outcome Act(Pos& p, Action a);
    static void Actions(const DealGlobals& deal, const BlockTenState& s, ActionList& out);
    static void Census(const DealGlobals& deal, const BlockTenState& s, CardCensus& out);
    // The ranks of the picked card and the card clicked second make a pair.
    static constexpr bool PairTest(int pickRank, int rank) {
        return pickRank + rank == 10 || (pickRank == rank && rank >= 11);
    }
    // With a card picked, the card at i completes its pair.
    static bool Pairs(const DealGlobals& deal, const BlockTenState& s, int i);

protected:
    void Show(const DealGlobals& deal, const BlockTenState& s) override;

private:
    static Outcome ClickP1(Pos& p, int i);
};

}  // namespace corvalen
