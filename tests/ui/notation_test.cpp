// The notations of large numbers: the language's own units, scientific and engineering, over every kind of
// number the game writes, in one table of worked values.
#include <gtest/gtest.h>

#include <cfloat>
#include <limits>
#include <string>

#include "ui/number_format.h"

namespace {

using ui::Notation;

enum class Kind { Short, Detailed, Stat, Whole, Trimmed, Multiplier };

std::string written(Kind kind, double value, ui::NumberStyle style) {
  switch (kind) {
    case Kind::Short:
      return ui::ShortNumber(value, style);
    case Kind::Detailed:
      return ui::DetailedNumber(value, style);
    case Kind::Stat:
      return ui::StatNumber(value, style);
    case Kind::Whole:
      return ui::WholeNumber(value, style);
    case Kind::Trimmed:
      return ui::TrimmedNumber(value, style);
    case Kind::Multiplier:
      return ui::MultiplierNumber(value, style);
  }
  return "";
}

constexpr Notation U = Notation::Units, S = Notation::Scientific, E = Notation::Engineering;
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(Notation, WorkedValues) {
  struct Case {
    double value;
    Kind kind;
    const char* lan;
    Notation notation;
    const char* text;
  };
  const Case cases[] = {
      // The language's own units stay as they were; Japanese writes English units.
      {1.57e22, Kind::Short, "en", U, "15c"},
      {1.57e22, Kind::Short, "ko", U, "157해"},
      {1.57e22, Kind::Short, "ja", U, "15c"},
      {123456, Kind::Stat, "ko", U, "12만346"},
      // Scientific and engineering read the same in every language.
      {1.57e22, Kind::Short, "en", S, "1.57e22"},
      {1.57e22, Kind::Short, "ko", S, "1.57e22"},
      {1.57e22, Kind::Short, "ja", E, "15.7e21"},
      {1.57e22, Kind::Short, "ko", E, "15.7e21"},
      // Damage and stat values keep four significant digits, counters three; the exponent of engineering
      // notation moves in steps of three.
      {1.571341e24, Kind::Detailed, "en", S, "1.571e24"},
      {1.571341e25, Kind::Detailed, "ko", E, "15.71e24"},
      {1.571341e26, Kind::Detailed, "ja", E, "157.1e24"},
      {1.571341e26, Kind::Short, "en", E, "157e24"},
      {123456, Kind::Stat, "ko", S, "1.235e5"},
      {123456, Kind::Stat, "en", E, "123.5e3"},
      // Rounding to nearest, trailing zeros dropped, and a carry into the next power.
      {12346, Kind::Short, "en", S, "1.23e4"},
      {12351, Kind::Short, "en", S, "1.24e4"},
      {12346, Kind::Detailed, "en", S, "1.235e4"},
      {1.57e22, Kind::Detailed, "en", E, "15.7e21"},
      {9999500, Kind::Short, "en", S, "1e7"},
      {9999500, Kind::Short, "en", E, "10e6"},
      {99950, Kind::Short, "ko", E, "100e3"},
      // The switch-over: below 10000 every notation writes the whole number (the multiplier its decimal).
      {9999.9, Kind::Short, "en", S, "9999"},
      {9999.9, Kind::Short, "ko", E, "9999"},
      {10000, Kind::Short, "en", S, "1e4"},
      {10000, Kind::Short, "ja", E, "10e3"},
      {1500, Kind::Short, "en", U, "1.50K"},
      {1500, Kind::Short, "en", S, "1500"},
      {1234.5, Kind::Multiplier, "en", U, "1.2K"},
      {1234.5, Kind::Multiplier, "en", S, "1234.5"},
      {0.75, Kind::Multiplier, "ko", E, "0.8"},
      {20000, Kind::Multiplier, "en", E, "20e3"},
      // Gem amounts, card bonuses and relic costs.
      {1e6, Kind::Whole, "en", U, "1M"},
      {1e6, Kind::Whole, "ko", U, "100만"},
      {1e6, Kind::Whole, "ko", S, "1e6"},
      {173400, Kind::Trimmed, "en", U, "173.4K"},
      {173400, Kind::Trimmed, "en", S, "1.73e5"},
      {173400, Kind::Trimmed, "ja", E, "173e3"},
      // Zero, and values the game caps: negative and infinite.
      {0, Kind::Short, "en", S, "0"},
      {0, Kind::Detailed, "ko", E, "0"},
      {0, Kind::Multiplier, "en", S, "0"},
      {-5, Kind::Short, "en", S, "MAX"},
      {-5, Kind::Short, "ko", E, "무한"},
      {-5, Kind::Detailed, "ko", S, "무한(MAX)"},
      {kInf, Kind::Short, "ja", E, "MAX"},
      {kInf, Kind::Detailed, "en", S, "MAX"},
      // The largest amount the save holds.
      {DBL_MAX, Kind::Short, "en", S, "1.8e308"},
      {DBL_MAX, Kind::Short, "ko", E, "180e306"},
      {DBL_MAX, Kind::Detailed, "en", S, "1.798e308"},
      {DBL_MAX, Kind::Detailed, "ja", E, "179.8e306"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(written(c.kind, c.value, ui::NumberStyle{c.lan, c.notation}), c.text)
        << c.value << " kind " << static_cast<int>(c.kind) << " " << c.lan << " notation "
        << static_cast<int>(c.notation);
  }
}

}  // namespace
