#include "pairs/frmPairs.h"

namespace corvalen {

namespace {

// This window's Deck Back item has no access key.
const WindowFrame kFrame{.Panels = 3, .Captions = {{"mnuOptionsDeck", "Deck Back"}}};

}  // namespace

frmPairs::frmPairs(DealContext& context) : RefilledPairs(context, kFrame, RefilledPairsRules<kPairs>) {
    table_.AddArray("P1", P1, [](int i) { return std::pair{3960 + 1200 * (i % 3), 1080 + 1560 * (i / 3)}; });
}

}  // namespace corvalen
