// Vertical: seven columns of six and a reserve of ten in two rows; two
// playable cards of the same rank leave the table. Its toolbar is not docked.
#pragma once

#include "pairs/ReservePairs.h"

namespace corvalen {

class frmVertical : public ReservePairs {
public:
    explicit frmVertical(DealContext& context);
};

}  // namespace corvalen
