// Fourteen Out: twelve columns, four of five cards and eight of four; two free
// cards whose ranks add up to 14 leave the table.
#pragma once

#include "pairs/ColumnPairs.h"

namespace corvalen {

class frmFourteen : public ColumnPairs {
public:
    explicit frmFourteen(DealContext& context);
};

}  // namespace corvalen
