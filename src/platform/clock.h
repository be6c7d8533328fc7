// Wall time and the local calendar, as the device sees them.
#pragma once

namespace platform {

// A date-time is a real number of seconds since 1970-01-01 00:00:00 UTC; 0 stands for never.
struct CalendarParts {
  int year = 1970;
  int month = 1;    // 1..12
  int day = 1;      // 1..31
  int weekday = 4;  // 0 Sunday .. 6 Saturday
  int week = 0;     // week of the year, weeks starting on Monday (the first Monday begins week 1)
  int hour = 0;
  int minute = 0;
  double second = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual double now() const = 0;
  // Local calendar parts of a date-time.
  virtual CalendarParts local(double datetime) const = 0;
  // The date-time of a local calendar moment; days past the end of a month roll into the next.
  virtual double from_local(int year, int month, int day, int hour, int minute, double second) const = 0;
  // Milliseconds since the game started, for pulsing and bobbing art.
  virtual double millis() const = 0;
};

}  // namespace platform
