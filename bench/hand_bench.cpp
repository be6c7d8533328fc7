// Cost of one hand evaluation over a spread of five-dice hands, golden dice and jokers included.
#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <vector>

#include "core/random.h"
#include "dice/hand.h"

namespace {

// Faces as the pools draw them: mostly plain, some jokers, some golden (joker + 10, face + 10).
std::vector<std::array<int, 5>> make_hands(std::size_t count) {
  core::Random rng(20260101);
  std::vector<std::array<int, 5>> hands(count);
  for (auto& h : hands) {
    for (int& v : h) {
      int value = rng.irandom_range(0, 6);
      if (rng.irandom_range(0, 100) < 10) value += 10;
      v = value;
    }
  }
  return hands;
}

void BM_CalculateHand(benchmark::State& state) {
  const auto hands = make_hands(4096);
  std::size_t k = 0;
  for (auto _ : state) {
    auto r = dice::CalculateHand(hands[k]);
    benchmark::DoNotOptimize(r);
    k = (k + 1) & (hands.size() - 1);
  }
}
BENCHMARK(BM_CalculateHand);

// The hands of the design's worked list, where the rule order decides.
void BM_CalculateHand_Worked(benchmark::State& state) {
  static const std::array<int, 5> kHands[] = {
      {3, 3, 5, 1, 2}, {0, 0, 0, 1, 2}, {1, 2, 3, 4, 0}, {2, 3, 4, 5, 6},      {1, 2, 3, 4, 6},
      {2, 2, 5, 5, 0}, {2, 2, 5, 5, 1}, {4, 4, 4, 0, 1}, {10, 10, 10, 10, 10}, {3, 3, 15, 12, 1},
  };
  std::size_t k = 0;
  for (auto _ : state) {
    auto r = dice::CalculateHand(kHands[k]);
    benchmark::DoNotOptimize(r);
    k = (k + 1) % std::size(kHands);
  }
}
BENCHMARK(BM_CalculateHand_Worked);

}  // namespace
