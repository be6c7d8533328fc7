// The gold rush of the explore tab: its pop-up arrives with the explore screen; screen coins only pop it.
#include "combat/drops.h"

namespace combat {

void PopGoldRushCounter(core::Game&) {}

}  // namespace combat
