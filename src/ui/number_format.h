// Short number texts: gold, gems, damage, health and costs shortened with English or Korean units.
#pragma once

#include <string>
#include <string_view>

namespace core {
struct PlayerStats;
}

namespace ui {

// Every member reads one value and returns its text; none keeps state. The point is always ".", whatever
// the C locale, and no member groups thousands.
//
// Members on the unit-index method: a value that is infinite, below 0 or NaN prints the member's cap text
// (NaN is not a number the game should ever show, so it is treated like the cap rather than printed);
// below the member's plain threshold (1000 English, 10000 Korean) the value prints rounded down to a whole
// number; above, the value is divided by its unit's power of ten and the leading number is laid out as the
// member requires. A value past the last unit keeps the last unit and prints its whole leading number, as
// many digits as the double carries.

// The counters, costs and HUD numbers: the Korean member when lan is "ko", else the English one.
std::string FormatATK_Smart(double value, std::string_view lan);
// 1.50K, 12K, 1K; a leading number below 10 keeps two decimals unless it is whole.
std::string FormatATK_Smart_UI_eng(double value);
std::string FormatATK_Smart_UI_ko(double value);
// Damage numbers: 12.345K, 1.234567M; rounding never carries into the next unit (1000.000K).
std::string FormatATK_eng_Ultimate(double value);
// Korean damage numbers: the decimals follow the unit without a point (12만3456, 1억234568).
std::string FormatATK_kr_Ultimate(double value);
// The upgrade tab's Korean stat values: one decimal fewer than FormatATK_kr_Ultimate (12만346).
std::string FormatATK_kr_Ultimate_UI(double value);
// Whole leading number only: 1K, 100만.
std::string FormatATK_Simple_eng(double value);
std::string FormatATK_Simple_kr(double value);
// Relic costs: two decimals with trailing zeros dropped: 1.5K, 2K, 173.4K, 17.34만.
std::string FormatATK_Simple_eng_Decimal(double value);
std::string FormatATK_Simple_kr_Decimal(double value);
// The hand multiplier: short-scale units (K M B T Q s S Sp O N D), one decimal, a trailing ".0" dropped.
// It has no cap: values beyond "D" print their whole leading number, and a value no hand can produce
// (negative, infinite, NaN) prints as fixed-point printing gives it.
std::string FormatLargeNumber_Decimal_1(double value);

// How the game writes its large numbers: the language's own units (the members above; the default), or
// powers of ten, scientific (1.57e22) or engineering (15.7e21, the exponent a multiple of three).
enum class Notation { Units = 0, Scientific = 1, Engineering = 2 };
inline constexpr int kNotations = 3;
// The saved choice as a notation; anything else is the default.
Notation notation_from_saved(double saved);

// The language and the notation a number is written in.
struct NumberStyle {
  std::string_view lan = "en";
  Notation notation = Notation::Units;
};
// The player's language and chosen notation.
NumberStyle number_style(const core::PlayerStats& ps);

// The numbers of the game, each in its language's member above or in the chosen notation. In scientific
// and engineering notation a number below kPowersFrom prints as its member prints a number below its first
// unit; from there on it is written as a power of ten, with three significant digits for counters, costs
// and multipliers and four for damage and stat values, the last digit rounded to nearest (9999500 is 1e7,
// not 10.0e6), trailing zeros and a bare point dropped. A value the member caps (negative, infinite, NaN)
// prints its cap text in every notation.
inline constexpr double kPowersFrom = 10000;
// Counters, costs and the HUD's numbers (FormatATK_Smart).
std::string ShortNumber(double value, NumberStyle style);
// Damage numbers and gold rewards (FormatATK_eng_Ultimate, FormatATK_kr_Ultimate).
std::string DetailedNumber(double value, NumberStyle style);
// The upgrade tab's stat values (FormatATK_eng_Ultimate, FormatATK_kr_Ultimate_UI).
std::string StatNumber(double value, NumberStyle style);
// Whole leading numbers: gem amounts, card bonuses (FormatATK_Simple_eng, FormatATK_Simple_kr).
std::string WholeNumber(double value, NumberStyle style);
// Relic costs (FormatATK_Simple_eng_Decimal, FormatATK_Simple_kr_Decimal).
std::string TrimmedNumber(double value, NumberStyle style);
// The hand multiplier and the shots of an attack (FormatLargeNumber_Decimal_1).
std::string MultiplierNumber(double value, NumberStyle style);
// A finite value of at least 1 as a power of ten with `significant` digits (3 to 17): 1.57e22, or in
// engineering form 15.7e21.
std::string FormatPowerOfTen(double value, bool engineering, int significant);

// The value rounded to exactly `decimals` decimals (0 to 20) as fixed-point printing rounds: 10.00, 5.00000.
std::string format_fixed(double value, int decimals);
// The value rounded to at most `max_decimals` decimals, trailing zeros and a bare point
// dropped: 2.5, 2.25, 2.
std::string format_trimmed(double value, int max_decimals);

}  // namespace ui
