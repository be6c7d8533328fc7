// Short number texts: the unit tables, the fixed-point printer and every member of the format family.
#include "ui/number_format.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "core/player_stats.h"

namespace ui {
namespace {

// Entry i stands for 10^(3i); the powers are literals so each is the double nearest the exact power.
constexpr int kEngCount = 34;
constexpr const char* kEngUnits[kEngCount] = {"",  "K", "M", "B", "T", "a", "b", "c",  "d",  "e", "f", "g",
                                              "h", "i", "j", "k", "l", "m", "n", "o",  "p",  "q", "r", "s",
                                              "t", "u", "v", "w", "x", "y", "z", "aa", "ab", "ac"};
constexpr double kEngPowers[kEngCount] = {
    1e0,  1e3,  1e6,  1e9,  1e12, 1e15, 1e18, 1e21, 1e24, 1e27, 1e30, 1e33, 1e36, 1e39, 1e42, 1e45, 1e48,
    1e51, 1e54, 1e57, 1e60, 1e63, 1e66, 1e69, 1e72, 1e75, 1e78, 1e81, 1e84, 1e87, 1e90, 1e93, 1e96, 1e99};

// Entry i stands for 10^(4i).
constexpr int kKorCount = 18;
constexpr const char* kKorUnits[kKorCount] = {"",   "만",     "억",     "조",     "경",       "해",
                                              "자", "양",     "구",     "간",     "정",       "재",
                                              "극", "항하사", "아승기", "나유타", "불가사의", "무량대수"};
constexpr double kKorPowers[kKorCount] = {1e0,  1e4,  1e8,  1e12, 1e16, 1e20, 1e24, 1e28, 1e32,
                                          1e36, 1e40, 1e44, 1e48, 1e52, 1e56, 1e60, 1e64, 1e68};

// The hand multiplier's list, checked from the largest down.
constexpr int kShortCount = 11;
constexpr const char* kShortUnits[kShortCount] = {"D", "N", "O", "Sp", "S", "s", "Q", "T", "B", "M", "K"};
constexpr double kShortPowers[kShortCount] = {1e33, 1e30, 1e27, 1e24, 1e21, 1e18, 1e15, 1e12, 1e9, 1e6, 1e3};

struct UnitSystem {
  const char* const* names;
  const double* powers;
  int count;
  double plain_below;
};
constexpr UnitSystem kEnglish{kEngUnits, kEngPowers, kEngCount, 1e3};
constexpr UnitSystem kKorean{kKorUnits, kKorPowers, kKorCount, 1e4};

constexpr const char* kCapEnglish = "MAX";
constexpr const char* kCapKoreanUltimate = "무한(MAX)";
constexpr const char* kCapKorean = "무한";

constexpr std::uint64_t kPow10U[10] = {1,      10,      100,      1000,      10000,
                                       100000, 1000000, 10000000, 100000000, 1000000000};
constexpr double kPow10D[10] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
// Below 2^52 a scaled value has at most one bit below the units, which the exact rounding relies on.
constexpr double kExactBelow = 4503599627370496.0;

// A stack text: the widest is a leading number past the last unit with decimals (about 330 characters
// for the largest double), and the game's numbers rarely pass a dozen.
class Text {
 public:
  void put(char c) { buf_[len_++] = c; }
  void put(const char* s) {
    const std::size_t n = std::strlen(s);
    std::memcpy(buf_ + len_, s, n);
    len_ += n;
  }
  void put(const char* s, std::size_t n) {
    std::memcpy(buf_ + len_, s, n);
    len_ += n;
  }
  void put_u64(std::uint64_t v, int min_digits = 1) {
    char digits[20];
    int n = 0;
    do {
      digits[n++] = static_cast<char>('0' + v % 10);
      v /= 10;
    } while (v != 0);
    while (n < min_digits) digits[n++] = '0';
    while (n > 0) buf_[len_++] = digits[--n];
  }
  // A whole, non-negative value as digits.
  void put_whole(double w) {
    if (w < 1e19) {
      put_u64(static_cast<std::uint64_t>(w));
      return;
    }
    // Only past the last unit: the printer gives the double's exact digits, and no point is involved.
    const int n = std::snprintf(buf_ + len_, kCapacity - len_, "%.0f", w);
    if (n > 0) len_ += std::min(static_cast<std::size_t>(n), kCapacity - len_ - 1);
  }
  void put_fixed(double v, int decimals);
  void drop_trailing_zeros() {
    if (std::memchr(buf_, '.', len_) == nullptr) return;
    while (len_ > 0 && buf_[len_ - 1] == '0') --len_;
    if (len_ > 0 && buf_[len_ - 1] == '.') --len_;
  }
  const char* data() const { return buf_; }
  std::size_t size() const { return len_; }
  void resize(std::size_t n) { len_ = n; }
  std::string str() const { return std::string(buf_, len_); }

 private:
  static constexpr std::size_t kCapacity = 400;
  char buf_[kCapacity];
  std::size_t len_ = 0;
};

// Fixed-point printing with the printer's rounding (to nearest, exact halves to even), done on integers
// for the game's usual sizes so that it is fast and never sees the C locale.
void Text::put_fixed(double v, int decimals) {
  const bool negative = std::signbit(v);
  const double a = std::fabs(v);
  if (std::isfinite(a) && decimals >= 0 && decimals <= 9) {
    const double scaled = a * kPow10D[decimals];
    if (scaled < kExactBelow) {
      const double f = std::floor(scaled);
      // Exact: both differences stay on the scaled value's grid of bits.
      const double past_half = (scaled - f) - 0.5;
      auto q = static_cast<std::uint64_t>(f);
      bool up = past_half > 0.0;
      if (past_half == 0.0) {
        // The product rounded to a half: its exact error decides, and a true half goes to even.
        const double err = std::fma(a, kPow10D[decimals], -scaled);
        up = err > 0.0 || (err == 0.0 && (q & 1U) != 0);
      }
      if (up) ++q;
      if (negative) put('-');
      put_u64(q / kPow10U[decimals]);
      if (decimals > 0) {
        put('.');
        put_u64(q % kPow10U[decimals], decimals);
      }
      return;
    }
  }
  char tmp[kCapacity];
  int n = std::snprintf(tmp, sizeof tmp, "%.*f", decimals, v);
  if (n <= 0) return;
  std::size_t len = std::min(static_cast<std::size_t>(n), sizeof tmp - 1);
  if (decimals > 0 && std::isfinite(v) && len > static_cast<std::size_t>(decimals)) {
    // The printer writes the C locale's decimal point, which may be "," or longer: whatever stands
    // between the whole digits and the last `decimals` digits becomes ".".
    std::size_t p = tmp[0] == '-' ? 1 : 0;
    while (p < len && tmp[p] >= '0' && tmp[p] <= '9') ++p;
    const std::size_t frac = len - static_cast<std::size_t>(decimals);
    if (p < frac) {
      tmp[p] = '.';
      std::memmove(tmp + p + 1, tmp + frac, static_cast<std::size_t>(decimals));
      len = p + 1 + static_cast<std::size_t>(decimals);
    }
  }
  put(tmp, std::min(len, kCapacity - len_ - 1));
}

// Infinite, negative and NaN values all print the cap (`!(v >= 0)` also catches NaN).
bool is_cap(double v) {
  return !(v >= 0.0) || std::isinf(v);
}

// The unit index floor(log10(v) / step), read off the table of powers itself so that a value exactly at
// a power of ten (1000, 1e15) never slips into the unit below through a rounded logarithm, and one just
// below never reaches it. Past the last entry the last unit stays.
int unit_index(double v, const UnitSystem& units) {
  const double* end = units.powers + units.count;
  return static_cast<int>(std::upper_bound(units.powers, end, v) - units.powers) - 1;
}

// The leading number rounded down. Below the last unit the true quotient is under the unit's step, but
// the division can round up onto it (one step below 1e32 divided by 1e28 gives 10000): keep it under, so a
// value short of the next unit never reads 1000 or 10000 of the unit below.
double whole_lead(double lead, int i, const UnitSystem& units) {
  const double whole = std::floor(lead);
  return i < units.count - 1 ? std::min(whole, units.plain_below - 1.0) : whole;
}

std::string plain(double v) {
  Text t;
  t.put_whole(std::floor(v));
  return t.str();
}

std::string smart_ui(double v, const UnitSystem& units, const char* cap) {
  if (is_cap(v)) return cap;
  if (v < units.plain_below) return plain(v);
  const int i = unit_index(v, units);
  const double lead = v / units.powers[i];
  Text t;
  if (lead >= 10.0) {
    t.put_whole(whole_lead(lead, i, units));
  } else if (lead == std::floor(lead)) {
    t.put_whole(lead);
  } else {
    t.put_fixed(lead, 2);
  }
  t.put(units.names[i]);
  return t.str();
}

std::string simple(double v, const UnitSystem& units, const char* cap, bool decimals) {
  if (is_cap(v)) return cap;
  if (v < units.plain_below) return plain(v);
  const int i = unit_index(v, units);
  const double lead = v / units.powers[i];
  Text t;
  if (decimals) {
    t.put_fixed(lead, 2);
    t.drop_trailing_zeros();
  } else {
    t.put_whole(whole_lead(lead, i, units));
  }
  t.put(units.names[i]);
  return t.str();
}

// Korean damage layout: the rounded leading number is split at its point into whole part, unit, decimals.
std::string kr_ultimate(double v, int man_decimals, int big_decimals) {
  if (is_cap(v)) return kCapKoreanUltimate;
  if (v < kKorean.plain_below) return plain(v);
  const int i = unit_index(v, kKorean);
  Text lead;
  lead.put_fixed(v / kKorPowers[i], i == 1 ? man_decimals : big_decimals);
  const char* point = static_cast<const char*>(std::memchr(lead.data(), '.', lead.size()));
  const std::size_t whole = point != nullptr ? static_cast<std::size_t>(point - lead.data()) : lead.size();
  Text t;
  t.put(lead.data(), whole);
  t.put(kKorUnits[i]);
  if (point != nullptr) t.put(point + 1, lead.size() - whole - 1);
  return t.str();
}

}  // namespace

std::string FormatATK_Smart(double value, std::string_view lan) {
  return lan == "ko" ? FormatATK_Smart_UI_ko(value) : FormatATK_Smart_UI_eng(value);
}

std::string FormatATK_Smart_UI_eng(double value) {
  return smart_ui(value, kEnglish, kCapEnglish);
}
std::string FormatATK_Smart_UI_ko(double value) {
  return smart_ui(value, kKorean, kCapKorean);
}

std::string FormatATK_eng_Ultimate(double value) {
  if (is_cap(value)) return kCapEnglish;
  if (value < kEnglish.plain_below) return plain(value);
  const int i = unit_index(value, kEnglish);
  Text t;
  t.put_fixed(value / kEngPowers[i], i == 1 ? 3 : 6);
  t.put(kEngUnits[i]);
  return t.str();
}

std::string FormatATK_kr_Ultimate(double value) {
  return kr_ultimate(value, 4, 6);
}
std::string FormatATK_kr_Ultimate_UI(double value) {
  return kr_ultimate(value, 3, 5);
}

std::string FormatATK_Simple_eng(double value) {
  return simple(value, kEnglish, kCapEnglish, false);
}
std::string FormatATK_Simple_kr(double value) {
  return simple(value, kKorean, kCapKorean, false);
}
std::string FormatATK_Simple_eng_Decimal(double value) {
  return simple(value, kEnglish, kCapEnglish, true);
}
std::string FormatATK_Simple_kr_Decimal(double value) {
  return simple(value, kKorean, kCapKorean, true);
}

std::string FormatLargeNumber_Decimal_1(double value) {
  double lead = value;
  const char* unit = "";
  for (int k = 0; k < kShortCount; ++k) {
    if (value >= kShortPowers[k]) {
      lead = value / kShortPowers[k];
      unit = kShortUnits[k];
      break;
    }
  }
  Text t;
  t.put_fixed(lead, 1);
  if (t.size() >= 2 && t.data()[t.size() - 2] == '.' && t.data()[t.size() - 1] == '0') t.resize(t.size() - 2);
  t.put(unit);
  return t.str();
}

std::string format_fixed(double value, int decimals) {
  Text t;
  t.put_fixed(value, std::clamp(decimals, 0, 20));
  return t.str();
}

std::string format_trimmed(double value, int max_decimals) {
  Text t;
  t.put_fixed(value, std::clamp(max_decimals, 0, 20));
  t.drop_trailing_zeros();
  return t.str();
}

Notation notation_from_saved(double saved) {
  if (saved == 1) return Notation::Scientific;
  if (saved == 2) return Notation::Engineering;
  return Notation::Units;
}

NumberStyle number_style(const core::PlayerStats& ps) {
  return NumberStyle{ps.lan, notation_from_saved(ps.notation)};
}

std::string FormatPowerOfTen(double value, bool engineering, int significant) {
  significant = std::clamp(significant, 3, 17);
  // The printer rounds to the significant digits and carries into the exponent (9.9995e6 becomes 1.00e7).
  char printed[64];
  const int n = std::snprintf(printed, sizeof printed, "%.*e", significant - 1, value);
  if (n <= 0) return "0";
  // Its digits, wherever the C locale puts its point, and its exponent.
  char digits[20];
  int count = 0;
  const char* p = printed;
  for (; *p != '\0' && *p != 'e' && *p != 'E'; ++p)
    if (*p >= '0' && *p <= '9' && count < significant) digits[count++] = *p;
  int exponent = 0;
  bool negative = false;
  if (*p != '\0') ++p;
  if (*p == '-' || *p == '+') negative = *p++ == '-';
  for (; *p >= '0' && *p <= '9'; ++p) exponent = exponent * 10 + (*p - '0');
  if (negative) exponent = -exponent;
  int whole = 1;
  if (engineering) {
    const int shift = ((exponent % 3) + 3) % 3;
    whole += shift;
    exponent -= shift;
  }
  whole = std::min(whole, count);
  int last = count;
  while (last > whole && digits[last - 1] == '0') --last;
  Text t;
  t.put(digits, static_cast<std::size_t>(whole));
  if (last > whole) {
    t.put('.');
    t.put(digits + whole, static_cast<std::size_t>(last - whole));
  }
  t.put('e');
  if (exponent < 0) t.put('-');
  t.put_u64(static_cast<std::uint64_t>(exponent < 0 ? -exponent : exponent));
  return t.str();
}

namespace {

constexpr int kBriefDigits = 3;
constexpr int kDetailedDigits = 4;

std::string powers(double value, NumberStyle style, int digits) {
  return FormatPowerOfTen(value, style.notation == Notation::Engineering, digits);
}

// A member on the unit-index method in the style's notation: its own text in its units or for a value it
// caps; below the powers of ten the whole number, as it prints one below its first unit.
std::string unit_member_in(double value, NumberStyle style, int digits, std::string (*own)(double)) {
  if (style.notation == Notation::Units || is_cap(value)) return own(value);
  if (value < kPowersFrom) return plain(value);
  return powers(value, style, digits);
}

bool korean(NumberStyle style) {
  return style.lan == "ko";
}

}  // namespace

std::string ShortNumber(double value, NumberStyle style) {
  return unit_member_in(value, style, kBriefDigits,
                        korean(style) ? FormatATK_Smart_UI_ko : FormatATK_Smart_UI_eng);
}

std::string DetailedNumber(double value, NumberStyle style) {
  return unit_member_in(value, style, kDetailedDigits,
                        korean(style) ? FormatATK_kr_Ultimate : FormatATK_eng_Ultimate);
}

std::string StatNumber(double value, NumberStyle style) {
  return unit_member_in(value, style, kDetailedDigits,
                        korean(style) ? FormatATK_kr_Ultimate_UI : FormatATK_eng_Ultimate);
}

std::string WholeNumber(double value, NumberStyle style) {
  return unit_member_in(value, style, kBriefDigits,
                        korean(style) ? FormatATK_Simple_kr : FormatATK_Simple_eng);
}

std::string TrimmedNumber(double value, NumberStyle style) {
  return unit_member_in(value, style, kBriefDigits,
                        korean(style) ? FormatATK_Simple_kr_Decimal : FormatATK_Simple_eng_Decimal);
}

std::string MultiplierNumber(double value, NumberStyle style) {
  // The multiplier has no cap: what is not a finite number of at least 10000 prints as in its units,
  // except that below 10000 it keeps its one decimal instead of a unit.
  if (style.notation == Notation::Units || !std::isfinite(value)) return FormatLargeNumber_Decimal_1(value);
  if (!(value >= kPowersFrom)) return format_trimmed(value, 1);
  return powers(value, style, kBriefDigits);
}

}  // namespace ui
