// The game's one random generator: seeded, portable and the same on every platform for a given seed.
#pragma once

#include <cstdint>
#include <initializer_list>

namespace core {

class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { reseed(seed); }
  void reseed(std::uint64_t seed);
  std::uint64_t next_u64();
  // A whole number drawn uniformly from a to b, both included.
  int irandom_range(int a, int b);
  // A real drawn uniformly from [a, b).
  double random_range(double a, double b);
  // One of the values, each equally likely.
  template <typename T>
  T choose(std::initializer_list<T> values) {
    const int i = irandom_range(0, static_cast<int>(values.size()) - 1);
    return *(values.begin() + i);
  }

 private:
  std::uint64_t s_[4] = {};
};

}  // namespace core
