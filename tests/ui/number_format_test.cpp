// The short number texts: worked values, caps, unit boundaries and the fixed-point printer.
#include "ui/number_format.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

namespace {

struct Member {
  const char* name;
  std::string (*fn)(double);
};

const Member kSmartEng{"Smart_UI_eng", ui::FormatATK_Smart_UI_eng};
const Member kSmartKo{"Smart_UI_ko", ui::FormatATK_Smart_UI_ko};
const Member kEngUlt{"eng_Ultimate", ui::FormatATK_eng_Ultimate};
const Member kKrUlt{"kr_Ultimate", ui::FormatATK_kr_Ultimate};
const Member kKrUltUi{"kr_Ultimate_UI", ui::FormatATK_kr_Ultimate_UI};
const Member kSimpleEng{"Simple_eng", ui::FormatATK_Simple_eng};
const Member kSimpleKr{"Simple_kr", ui::FormatATK_Simple_kr};
const Member kSimpleEngDec{"Simple_eng_Decimal", ui::FormatATK_Simple_eng_Decimal};
const Member kSimpleKrDec{"Simple_kr_Decimal", ui::FormatATK_Simple_kr_Decimal};
const Member kDecimal1{"LargeNumber_Decimal_1", ui::FormatLargeNumber_Decimal_1};

const std::vector<Member> kEnglishMembers{kSmartEng, kEngUlt, kSimpleEng, kSimpleEngDec};
const std::vector<Member> kKoreanMembers{kSmartKo, kKrUlt, kKrUltUi, kSimpleKr, kSimpleKrDec};

struct Case {
  double value;
  Member member;
  const char* text;
};

void ExpectCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    EXPECT_EQ(c.member.fn(c.value), c.text) << c.member.name << "(" << c.value << ")";
  }
}

double Below(double v) {
  return std::nextafter(v, 0.0);
}

const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(NumberFormat, WorkedValues) {
  ExpectCases({
      {1000, kSmartEng, "1K"},
      {1000, kSimpleEng, "1K"},
      {1000, kSimpleEngDec, "1K"},
      {1000, kEngUlt, "1.000K"},
      {1000, kSmartKo, "1000"},
      {1000, kKrUlt, "1000"},
      {1000, kKrUltUi, "1000"},
      {1000, kSimpleKr, "1000"},
      {1000, kSimpleKrDec, "1000"},
      {1500, kSmartEng, "1.50K"},
      {1500, kEngUlt, "1.500K"},
      {1500, kSimpleEng, "1K"},
      {1500, kSimpleEngDec, "1.5K"},
      {1500, kDecimal1, "1.5K"},
      {15000, kSmartKo, "1.50만"},
      {15000, kKrUlt, "1만5000"},
      {15000, kKrUltUi, "1만500"},
      {15000, kSimpleKr, "1만"},
      {15000, kSimpleKrDec, "1.5만"},
      {1e15, kSmartEng, "1a"},
      {1e15, kDecimal1, "1Q"},
      {3.5e20, kSmartEng, "350b"},
      {3.5e20, kSmartKo, "3.50해"},
      {3.5e20, kDecimal1, "350s"},
      {1e100, kSmartEng, "10ac"},
      // Layouts the members' rules give as examples.
      {12345, kEngUlt, "12.345K"},
      {1234567, kEngUlt, "1.234567M"},
      {123456, kKrUlt, "12만3456"},
      {123456, kKrUltUi, "12만346"},
      {123456789, kKrUlt, "1억234568"},
      {20000, kKrUlt, "2만0000"},
      {1000000, kSimpleKr, "100만"},
      {2000, kSimpleEngDec, "2K"},
      {1650, kSimpleEngDec, "1.65K"},
      {2000, kSmartEng, "2K"},
      {12345, kSmartEng, "12K"},
      // Rounding carries within the unit: a tenth below ten thousand, a ten-thousandth below a million.
      {9999.9, kSmartEng, "10.00K"},
      {999999.9999, kEngUlt, "1000.000K"},
      // Relic costs: floor(15000 x 3.4^2) and the first golden-dice level.
      {173399, kSimpleEngDec, "173.4K"},
      {173399, kSimpleKrDec, "17.34만"},
      // A defence of 12345 on the upgrade tab.
      {12345, kKrUltUi, "1만234"},
  });
}

TEST(NumberFormat, SmartPicksTheKoreanMemberOnlyForKorean) {
  EXPECT_EQ(ui::FormatATK_Smart(15000, "ko"), "1.50만");
  EXPECT_EQ(ui::FormatATK_Smart(15000, "en"), "15K");
  EXPECT_EQ(ui::FormatATK_Smart(15000, "ja"), "15K");
}

TEST(NumberFormat, CapTexts) {
  const std::vector<std::pair<Member, const char*>> caps{
      {kSmartEng, "MAX"},     {kEngUlt, "MAX"},      {kSimpleEng, "MAX"},
      {kSimpleEngDec, "MAX"}, {kSmartKo, "무한"},    {kSimpleKr, "무한"},
      {kSimpleKrDec, "무한"}, {kKrUlt, "무한(MAX)"}, {kKrUltUi, "무한(MAX)"}};
  for (const auto& [member, cap] : caps) {
    for (const double v : {kInf, -kInf, -1.0, -1e-300, -5e20, kNaN}) {
      EXPECT_EQ(member.fn(v), cap) << member.name << "(" << v << ")";
    }
    // Zero, negative zero included, is a value and not a cap.
    EXPECT_EQ(member.fn(-0.0), "0") << member.name;
  }
}

TEST(NumberFormat, PlainBelowThresholdRoundsDown) {
  for (const Member& m : kEnglishMembers) {
    for (const auto& [v, text] : std::vector<std::pair<double, const char*>>{
             {999.99, "999"}, {Below(1000), "999"}, {0.75, "0"}, {0.0, "0"}, {1.0, "1"}, {42.9, "42"}}) {
      EXPECT_EQ(m.fn(v), text) << m.name << "(" << v << ")";
    }
  }
  for (const Member& m : kKoreanMembers) {
    for (const auto& [v, text] : std::vector<std::pair<double, const char*>>{
             {9999, "9999"}, {9999.99, "9999"}, {Below(10000), "9999"}, {1000, "1000"}, {0.75, "0"}}) {
      EXPECT_EQ(m.fn(v), text) << m.name << "(" << v << ")";
    }
  }
}

// Each unit takes over exactly at its power of ten; the value just below still belongs to the unit before.
TEST(NumberFormat, EnglishUnitBoundaries) {
  const char* units[] = {"",  "K", "M", "B", "T", "a", "b", "c",  "d",  "e", "f", "g",
                         "h", "i", "j", "k", "l", "m", "n", "o",  "p",  "q", "r", "s",
                         "t", "u", "v", "w", "x", "y", "z", "aa", "ab", "ac"};
  for (int i = 1; i < 34; ++i) {
    char literal[16];
    std::snprintf(literal, sizeof literal, "1e%d", 3 * i);
    const double power = std::strtod(literal, nullptr);
    EXPECT_EQ(ui::FormatATK_Simple_eng(power), std::string("1") + units[i]) << literal;
    EXPECT_EQ(ui::FormatATK_Smart_UI_eng(power), std::string("1") + units[i]) << literal;
    EXPECT_EQ(ui::FormatATK_Simple_eng(Below(power)), std::string("999") + units[i - 1]) << literal;
  }
  ExpectCases({
      {1e6, kEngUlt, "1.000000M"},
      {Below(1e6), kEngUlt, "1000.000K"},
      {Below(1e6), kSmartEng, "999K"},
      {Below(1e15), kSmartEng, "999T"},
      {Below(1e15), kEngUlt, "1000.000000T"},
      {1e18, kSmartEng, "1b"},
      {1e90, kSmartEng, "1z"},
      {1e99, kSmartEng, "1ac"},
      {2.5e99, kSimpleEngDec, "2.5ac"},
      // Past the last unit the leading number grows instead.
      {1e102, kSmartEng, "1000ac"},
      {1e105, kSimpleEng, "1000000ac"},
      {1e105, kEngUlt, "1000000.000000ac"},
  });
}

TEST(NumberFormat, KoreanUnitBoundaries) {
  const char* units[] = {"",   "만", "억", "조", "경",     "해",     "자",     "양",       "구",
                         "간", "정", "재", "극", "항하사", "아승기", "나유타", "불가사의", "무량대수"};
  for (int i = 1; i < 18; ++i) {
    char literal[16];
    std::snprintf(literal, sizeof literal, "1e%d", 4 * i);
    const double power = std::strtod(literal, nullptr);
    EXPECT_EQ(ui::FormatATK_Simple_kr(power), std::string("1") + units[i]) << literal;
    EXPECT_EQ(ui::FormatATK_Simple_kr(Below(power)), std::string("9999") + units[i - 1]) << literal;
  }
  ExpectCases({
      {1e8, kKrUlt, "1억000000"},
      {Below(1e8), kKrUlt, "10000만0000"},
      {Below(1e8), kKrUltUi, "10000만000"},
      {Below(1e8), kSmartKo, "9999만"},
      {1e16, kSmartKo, "1경"},
      {1.23456789e68, kKrUlt, "1무량대수234568"},
      {1e72, kSmartKo, "10000무량대수"},
      {1e72, kKrUltUi, "10000무량대수00000"},
  });
}

TEST(NumberFormat, LargeNumberDecimal1) {
  ExpectCases({
      {2, kDecimal1, "2"},
      {2.5, kDecimal1, "2.5"},
      {0.75, kDecimal1, "0.8"},
      {0, kDecimal1, "0"},
      {999.96, kDecimal1, "1000"},
      {1000, kDecimal1, "1K"},
      {1234, kDecimal1, "1.2K"},
      {100000, kDecimal1, "100K"},
      {Below(1e6), kDecimal1, "1000K"},
      {1e6, kDecimal1, "1M"},
      {1e15, kDecimal1, "1Q"},
      {3.5e20, kDecimal1, "350s"},
      {1e24, kDecimal1, "1Sp"},
      {1e33, kDecimal1, "1D"},
      {1e40, kDecimal1, "10000000D"},
  });
}

// The fast printer must agree with the C library's fixed-point printing digit for digit, halves included.
TEST(NumberFormat, FixedMatchesThePrinter) {
  std::vector<double> values{0.0,       0.5,    1.5,        2.5,    0.125,   0.375,    1.005,       2.675,
                             1.0 / 3.0, 0.75,   9.9999,     99.995, 12.3456, 1.2345,   123.4567895, 5.0,
                             1e-9,      4503.5, 1e15 + 0.5, -2.5,   -0.001,  999.9995, 1.115};
  std::uint64_t state = 0x9E3779B97F4A7C15ULL;
  for (int k = 0; k < 20000; ++k) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    const double unit = static_cast<double>(state >> 11) / 9007199254740992.0;
    const int digits = static_cast<int>(state % 7);
    values.push_back(unit * std::pow(10.0, digits));
    // Binary fractions hold true halves; three-decimal values hold products that round onto a half
    // (1.115 x 100 gives 111.5 though 1.115 is stored a little below it).
    values.push_back(static_cast<double>(state % 100000) / static_cast<double>(2 << (k % 12)));
    values.push_back(static_cast<double>(k) / 1000.0);
  }
  for (const double v : values) {
    for (int d = 0; d <= 9; ++d) {
      char expected[400];
      std::snprintf(expected, sizeof expected, "%.*f", d, v);
      ASSERT_EQ(ui::format_fixed(v, d), expected) << v << " with " << d << " decimals";
    }
  }
  EXPECT_EQ(ui::format_fixed(10, 2), "10.00");
  EXPECT_EQ(ui::format_fixed(5, 5), "5.00000");
  EXPECT_EQ(ui::format_fixed(1e300, 2).size(), 304U);
}

// A device whose C locale writes a decimal comma still shows ".", on the fast path and the long one.
TEST(NumberFormat, PointIgnoresTheLocale) {
  const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
  const char* comma = nullptr;
  for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "ru_RU.UTF-8", "de_DE"}) {
    if (std::setlocale(LC_NUMERIC, name) != nullptr) {
      comma = name;
      break;
    }
  }
  if (comma == nullptr) GTEST_SKIP() << "no locale with a decimal comma is installed";
  EXPECT_EQ(ui::format_fixed(2.5, 2), "2.50");
  EXPECT_EQ(ui::format_fixed(1.5e20, 2), "150000000000000000000.00");
  EXPECT_EQ(ui::FormatATK_eng_Ultimate(1.5e105), "1500000.000000ac");
  EXPECT_EQ(ui::FormatATK_Smart_UI_eng(1500), "1.50K");
  std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(NumberFormat, TrimmedKeepsAtMostTheDecimals) {
  for (const auto& [v, text] : std::vector<std::pair<double, const char*>>{{2.5, "2.5"},
                                                                           {2.25, "2.25"},
                                                                           {2.0, "2"},
                                                                           {0.0, "0"},
                                                                           {1.004, "1"},
                                                                           {1.996, "2"},
                                                                           {-1.25, "-1.25"},
                                                                           {120, "120"}}) {
    EXPECT_EQ(ui::format_trimmed(v, 2), text) << v;
  }
}

}  // namespace
