// Civil-date arithmetic without the C library's time zone state, so headless runs give the same dates
// everywhere.
#include "util/calendar.h"

#include <cmath>

#include "util/whole_number.h"

namespace util {

long long days_from_civil(int year, int month, int day) {
  // Normalise the month first so that month 13 is January of the next year.
  long long y = year;
  long long m = month - 1;
  y += m >= 0 ? m / 12 : -((11 - m) / 12);
  m = ((m % 12) + 12) % 12 + 1;
  y -= m <= 2 ? 1 : 0;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const long long yoe = y - era * 400;
  const long long mp = (m + 9) % 12;
  const long long doy = (153 * mp + 2) / 5 + 1 - 1;
  const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468 + (day - 1);
}

static void civil_from_days(long long z, int& year, int& month, int& day) {
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const long long doe = z - era * 146097;
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long y = yoe + era * 400;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long long mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(y + (month <= 2 ? 1 : 0));
}

static int weekday_of_days(long long days) {
  // 1970-01-01 was a Thursday (4).
  return static_cast<int>(((days % 7) + 7 + 4) % 7);
}

int monday_week_of_year(int year, int month, int day) {
  const long long d = days_from_civil(year, month, day);
  const long long jan1 = days_from_civil(year, 1, 1);
  const int yday = static_cast<int>(d - jan1);
  const int wday = weekday_of_days(d);
  return (yday + 7 - ((wday + 6) % 7)) / 7;
}

platform::CalendarParts calendar_from_utc(double datetime) {
  platform::CalendarParts p;
  if (!std::isfinite(datetime)) return p;
  // Held to about ±25 million years, where the day count still fits the calendar's arithmetic.
  const auto days = to_whole<long long>(datetime / 86400.0, -9'000'000'000LL, 9'000'000'000LL);
  double rest = std::fmod(datetime, 86400.0);
  if (rest < 0) rest += 86400.0;
  civil_from_days(days, p.year, p.month, p.day);
  p.weekday = weekday_of_days(days);
  p.week = monday_week_of_year(p.year, p.month, p.day);
  p.hour = to_whole<int>(rest / 3600.0, 0, 23);
  rest -= p.hour * 3600.0;
  p.minute = to_whole<int>(rest / 60.0, 0, 59);
  p.second = rest - p.minute * 60.0;
  return p;
}

double utc_from_calendar(int year, int month, int day, int hour, int minute, double second) {
  return static_cast<double>(days_from_civil(year, month, day)) * 86400.0 + hour * 3600.0 + minute * 60.0 +
         second;
}

}  // namespace util
