// Easy Golf: Golf with ranks wrapping round (ace on king, king on ace) and a
// king on the waste that does not block play. Table, deal and stock are Golf's.
#pragma once

#include "games/sequence/frmGolf.h"

namespace corvalen {

class frmEasyGolf : public frmGolf {
public:
    explicit frmEasyGolf(DealContext& context);
};

}  // namespace corvalen
