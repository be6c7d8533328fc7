// The seeded generator: reproducible, inside its ranges, and fair enough for dice.
#include "core/random.h"

#include <gtest/gtest.h>

#include <array>

namespace {

TEST(Random, SameSeedSameSequence) {
  core::Random a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    const auto x = a.next_u64();
    EXPECT_EQ(x, b.next_u64());
    differs |= x != c.next_u64();
  }
  EXPECT_TRUE(differs);
}

TEST(Random, RangesHoldTheirBounds) {
  core::Random r(7);
  std::array<int, 101> seen{};
  for (int i = 0; i < 200000; ++i) {
    const int v = r.irandom_range(0, 100);
    ASSERT_GE(v, 0);
    ASSERT_LE(v, 100);
    ++seen[v];
    const double d = r.random_range(-150, 150);
    ASSERT_GE(d, -150);
    ASSERT_LT(d, 150);
  }
  for (int count : seen) EXPECT_NEAR(count, 200000 / 101, 250);
  for (int i = 0; i < 1000; ++i) {
    const int c = r.choose({11, 12, 13});
    EXPECT_TRUE(c >= 11 && c <= 13);
  }
}

}  // namespace
