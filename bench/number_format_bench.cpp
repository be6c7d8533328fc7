// Cost of one short number text per member, over the spread of values the counters and damage show.
#include "ui/number_format.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <cstdio>
#include <string>

namespace {

// From plain numbers through every size of unit the game reaches, whole and fractional leads mixed.
constexpr std::array<double, 16> kValues{7.0,           999.99,    1500.0,     12345.0, 173399.0, 999999.9999,
                                         1234567.0,     2.5e9,     3.14159e12, 1e15,    3.5e20,   7.77777e33,
                                         1.23456789e45, 9.8765e68, 4.2e90,     1e100};

// The same sizes kept inside the Korean units (below 10^72), where no leading number grows long.
constexpr std::array<double, 12> kWithinKoreanUnits{12345.0,    173399.0,      999999.9999, 1234567.0,
                                                    2.5e9,      3.14159e12,    1e15,        3.5e20,
                                                    7.77777e33, 1.23456789e45, 9.8765e56,   9.8765e68};

// The stat values and effect texts that print with fixed decimals, and the hand multipliers.
constexpr std::array<double, 8> kSmallValues{2.5, 2.25, 5.0, 12.345, 99.999, 0.75, 37.5, 100.0};

template <std::string (*Fn)(double), const auto& Values = kValues>
void BM_Member(benchmark::State& state) {
  std::size_t k = 0;
  for (auto _ : state) {
    std::string text = Fn(Values[k]);
    benchmark::DoNotOptimize(text.data());
    k = (k + 1) % Values.size();
  }
}

void BM_Smart(benchmark::State& state) {
  std::size_t k = 0;
  for (auto _ : state) {
    std::string text = ui::FormatATK_Smart(kValues[k], k % 2 == 0 ? "ko" : "en");
    benchmark::DoNotOptimize(text.data());
    k = (k + 1) % kValues.size();
  }
}

std::string Fixed2(double v) {
  return ui::format_fixed(v, 2);
}
std::string Fixed5(double v) {
  return ui::format_fixed(v, 5);
}
std::string Trimmed2(double v) {
  return ui::format_trimmed(v, 2);
}

// Reference: the C library's own short form of the same values into a string, "%.3g".
void BM_Snprintf(benchmark::State& state) {
  std::size_t k = 0;
  for (auto _ : state) {
    char buf[32];
    const int n = std::snprintf(buf, sizeof buf, "%.3g", kValues[k]);
    std::string text(buf, n > 0 ? static_cast<std::size_t>(n) : 0);
    benchmark::DoNotOptimize(text.data());
    k = (k + 1) % kValues.size();
  }
}

}  // namespace

BENCHMARK(BM_Snprintf);
BENCHMARK(BM_Smart);
BENCHMARK_TEMPLATE(BM_Member, ui::FormatATK_Smart_UI_eng);
BENCHMARK_TEMPLATE(BM_Member, ui::FormatATK_Smart_UI_ko);
BENCHMARK_TEMPLATE(BM_Member, ui::FormatATK_eng_Ultimate);
BENCHMARK_TEMPLATE(BM_Member, ui::FormatATK_kr_Ultimate);
BENCHMARK_TEMPLATE(BM_Member, ui::FormatATK_kr_Ultimate_UI);
BENCHMARK_TEMPLATE(BM_Member, ui::FormatATK_Simple_eng);
BENCHMARK_TEMPLATE(BM_Member, ui::FormatATK_Simple_kr);
BENCHMARK_TEMPLATE(BM_Member, ui::FormatATK_Simple_eng_Decimal);
BENCHMARK_TEMPLATE(BM_Member, ui::FormatATK_Simple_kr_Decimal);
BENCHMARK_TEMPLATE(BM_Member, ui::FormatLargeNumber_Decimal_1);
BENCHMARK_TEMPLATE(BM_Member, ui::FormatATK_Smart_UI_ko, kWithinKoreanUnits)
    ->Name("BM_Smart_UI_ko_within_units");
BENCHMARK_TEMPLATE(BM_Member, ui::FormatATK_kr_Ultimate, kWithinKoreanUnits)
    ->Name("BM_kr_Ultimate_within_units");
BENCHMARK_TEMPLATE(BM_Member, ui::FormatLargeNumber_Decimal_1, kSmallValues)->Name("BM_Multiplier");
BENCHMARK_TEMPLATE(BM_Member, Fixed2, kSmallValues);
BENCHMARK_TEMPLATE(BM_Member, Fixed5, kSmallValues);
BENCHMARK_TEMPLATE(BM_Member, Trimmed2, kSmallValues);
