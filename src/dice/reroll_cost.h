// The base reroll cost of a floor: the gold the first reroll after an attack takes.
#pragma once

namespace dice {

// 5 × 1.01^s + 2s up to floor 1000, then a gentler 1.004 growth that starts where the first piece ends.
double get_reroll_cost(double real_stage);

}  // namespace dice
