// Calendar arithmetic on date-times read as UTC: the headless clock's local time, and a helper for the real
// one.
#pragma once

#include "platform/clock.h"

namespace util {

// Days since 1970-01-01 of a civil date (proleptic Gregorian); months past 12 or days past the month roll
// over.
long long days_from_civil(int year, int month, int day);
platform::CalendarParts calendar_from_utc(double datetime);
double utc_from_calendar(int year, int month, int day, int hour, int minute, double second);
// Week of the year with weeks starting on Monday: days before the year's first Monday are week 0.
int monday_week_of_year(int year, int month, int day);

}  // namespace util
