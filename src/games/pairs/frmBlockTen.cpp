/*
 * Sets up Block Ten's window: RefilledPairs gets the rules in kBlockTen, and two rows of five
 * places are laid out.
 */
#include "pairs/frmBlockTen.h"

namespace corvalen {

namespace {

const WindowFrame kFrame{.Panels = 3};

}  // namespace

frmBlockTen::frmBlockTen(DealContext& context) : RefilledPairs(context, kFrame, RefilledPairsRules<kBlockTen>) {
    table_.AddArray("P1", P1, [](int i) { return std::pair{2752 + 1200 * (i % 5), i < 5 ? 1080 : 2760}; });
}

}  // namespace corvalen
