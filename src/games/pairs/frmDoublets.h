// Doublets: thirteen columns of four; two free cards of the same rank leave
// the table.
#pragma once

#include "pairs/ColumnPairs.h"

namespace corvalen {

class frmDoublets : public ColumnPairs {
public:
    explicit frmDoublets(DealContext& context);
};

}  // namespace corvalen
