#include "pairs/frmFourteen.h"

namespace corvalen {

namespace {

// Six columns above, six below; the first four of five cards, the rest of four.
constexpr std::array<PairColumn, 12> kColumns{{
    {0, 5, 2152, 720},
    {5, 5, 3352, 720},
    {10, 5, 4552, 720},
    {15, 5, 5752, 720},
    {20, 4, 6952, 720},
    {24, 4, 8152, 720},
    {28, 4, 2152, 3840},
    {32, 4, 3352, 3840},
    {36, 4, 4552, 3840},
    {40, 4, 5752, 3840},
    {44, 4, 6952, 3840},
    {48, 4, 8152, 3840},
}};

// Two ranks adding up to 14 pair.
constexpr ColumnPairsGame kFourteen{
    .Columns = kColumns,
    .Pairs = [](int pickRank, int rank) { return pickRank + rank == 14; },
};

}  // namespace

frmFourteen::frmFourteen(DealContext& context) : ColumnPairs(context, ColumnPairsRules<kFourteen>, kFourteen) {}

}  // namespace corvalen
