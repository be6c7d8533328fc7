// The reroll cost curve of the floor number.
#include "dice/reroll_cost.h"

#include <cmath>

namespace dice {

namespace {
constexpr double kAtFloor1000 = 20959.155637813845;  // 1.01^1000, so the two pieces meet at floor 1000
}

double get_reroll_cost(double real_stage) {
  if (real_stage <= 1000) return 5 * std::pow(1.01, real_stage) + 2 * real_stage;
  return 5 * kAtFloor1000 * std::pow(1.004, real_stage - 1000) + 2 * real_stage;
}

}  // namespace dice
