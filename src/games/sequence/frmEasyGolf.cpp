/*
 * Sets up Golf's table, with play following the rules built from kEasyGolf.
 */
#include "sequence/frmEasyGolf.h"

namespace corvalen {

frmEasyGolf::frmEasyGolf(DealContext& context) : frmGolf(context, GolfRules<kEasyGolf>) {}

}  // namespace corvalen
