// Short number texts: gold, gems, damage, health and costs shortened with English or Korean units.
#pragma once

#include <string>
#include <string_view>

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

// The value rounded to exactly `decimals` decimals (0 to 20) as fixed-point printing rounds: 10.00, 5.00000.
std::string format_fixed(double value, int decimals);
// The value rounded to at most `max_decimals` decimals, trailing zeros and a bare point
// dropped: 2.5, 2.25, 2.
std::string format_trimmed(double value, int max_decimals);

}  // namespace ui
