#include "pairs/frmDoublets.h"

namespace corvalen {

namespace {

// Column c holds 4c..4c + 3: seven columns above, six below under the first six.
constexpr std::array<PairColumn, 13> kColumns = [] {
    std::array<PairColumn, 13> columns{};
    for (int c = 0; c < 13; ++c)
        columns[static_cast<std::size_t>(c)] = c < 7 ? PairColumn{4 * c, 4, 1552 + 1200 * c, 720}
                                                     : PairColumn{4 * c, 4, 1552 + 1200 * (c - 7), 3480};
    return columns;
}();

// Two cards of one rank pair.
constexpr ColumnPairsGame kDoublets{
    .Columns = kColumns,
    .Pairs = [](int pickRank, int rank) { return pickRank == rank; },
};

}  // namespace

frmDoublets::frmDoublets(DealContext& context) : ColumnPairs(context, ColumnPairsRules<kDoublets>, kDoublets) {}

}  // namespace corvalen
