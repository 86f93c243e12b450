// Nestor: eight columns of six and a reserve of four; two playable cards of
// the same rank leave the table.
#pragma once

#include "pairs/ReservePairs.h"

namespace corvalen {

class frmNestor : public ReservePairs {
public:
    explicit frmNestor(DealContext& context);
};

}  // namespace corvalen
