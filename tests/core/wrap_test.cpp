// The frame step's quick remainder gives std::fmod's result to the bit, so no recorded run can drift.
#include "core/wrap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

TEST(WrapBelow, GivesFmodsVeryBits) {
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  const double cases[][2] = {{0, 4},      {-0.0, 4},
                             {0.1, 4},    {3.9999999999999996, 4},
                             {4, 4},      {4.0000000000000009, 4},
                             {7.3, 4},    {8, 4},
                             {8.5, 4},    {123.456, 4},
                             {-0.5, 4},   {-4.5, 4},
                             {0.7, 1},    {1.7, 1},
                             {2.7, 1},    {0.1 + 0.2 + 5.9, 6},
                             {5.5, 0},    {nan, 4},
                             {inf, 4},    {1e300, 3},
                             {0.3, 0.1},  {2.5, 1.25},
                             {3.75, 1.25}};
  for (const auto& c : cases) {
    const double want = std::fmod(c[0], c[1]), got = core::wrap_below(c[0], c[1]);
    SCOPED_TRACE(testing::Message() << c[0] << " mod " << c[1]);
    if (std::isnan(want)) {
      EXPECT_TRUE(std::isnan(got));
    } else {
      EXPECT_EQ(std::memcmp(&want, &got, sizeof want), 0) << want << " against " << got;
    }
  }
}

TEST(CloserThan, AnswersAsHypotDoes) {
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  const double cases[][3] = {{3, 4, 5},
                             {3, 4, 5.0000000000000009},
                             {-3, -4, 5.0000000000000009},
                             {5, 0, 5},
                             {4.9999999999999991, 0, 5},
                             {0, -4.9999999999999991, 5},
                             {1, 1, 1.5},
                             {1, 1, 1.4142135623730951},
                             {1, 1, 1.4142135623730954},
                             {60, 2, 50},
                             {2, -60, 50},
                             {nan, 1, 5},
                             {1, nan, 5},
                             {inf, 1, 5},
                             {1, 1, inf},
                             {0, 0, 0},
                             {0, 0, -1},
                             {1e-300, 1e-300, 2e-300}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c[0] << ", " << c[1] << " within " << c[2]);
    EXPECT_EQ(core::closer_than(c[0], c[1], c[2]), std::hypot(c[0], c[1]) < c[2]);
  }
}

}  // namespace
