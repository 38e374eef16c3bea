#pragma once
// Local wall-clock date and time (no time zone attached), years 1 to 9999, microsecond
// resolution. Arithmetic saturates at MinValue and MaxValue instead of failing.
//
// The text form is "yyyy-MM-dd HH:mm:ss", e.g. "2026-12-23 14:05:09": Format writes it and
// Parse reads exactly it, so Parse(Format(t)) == t for every whole-second t (Now() is always
// whole seconds; Format drops fractions of a second).
#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/services/TimeSpan.h"

namespace engine {

class DateTime {
 public:
  // MinValue: 0001-01-01 00:00:00.
  constexpr DateTime() = default;
  // nullopt when the parts do not name a real moment (month 13, 30 February, hour 24...).
  static std::optional<DateTime> FromParts(int year, int month, int day, int hour = 0,
                                           int minute = 0, int second = 0);
  static DateTime MinValue() { return DateTime(); }
  static DateTime MaxValue();
  // Microseconds since MinValue; out-of-range values are clamped.
  static DateTime FromTicks(std::int64_t ticks);
  constexpr std::int64_t Ticks() const { return ticks_; }

  // The local time now, to the second, or what the clock installed by SetClock says.
  static DateTime Now();
  // Tests inject a clock; an empty function restores the system's.
  static void SetClock(std::function<DateTime()> clock);

  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const;
  int Minute() const;
  int Second() const;
  // 0 = Sunday ... 6 = Saturday.
  int DayOfWeek() const;

  DateTime AddDays(double days) const { return *this + TimeSpan::FromDays(days); }
  DateTime AddHours(double hours) const { return *this + TimeSpan::FromHours(hours); }
  DateTime AddMinutes(double minutes) const { return *this + TimeSpan::FromMinutes(minutes); }
  DateTime AddSeconds(double seconds) const { return *this + TimeSpan::FromSeconds(seconds); }
  // Midnight at the start of this day.
  DateTime Date() const;
  TimeSpan TimeOfDay() const;
  // Whole days elapsed from `from` to `to`, rounded toward zero: (to - from).Days().
  static int WholeDaysBetween(DateTime from, DateTime to) { return (to - from).Days(); }

  constexpr auto operator<=>(const DateTime&) const = default;
  friend TimeSpan operator-(DateTime a, DateTime b) {
    return TimeSpan::FromMicroseconds(a.ticks_ - b.ticks_);
  }
  friend DateTime operator+(DateTime t, TimeSpan s) { return FromTicks(Saturate(t.ticks_, s.Microseconds())); }
  friend DateTime operator-(DateTime t, TimeSpan s) { return t + (-s); }

  // "yyyy-MM-dd HH:mm:ss".
  std::string Format() const;
  // Replaces the tokens yyyy, MM, dd, HH, mm and ss; every other character is copied as is
  // (e.g. "dd-MM-yyyy_HH:mm:ss").
  std::string Format(std::string_view pattern) const;
  // ISO 8601 with the local UTC offset when the system knows it: "2026-12-23T14:05:09+01:00".
  std::string ToIso8601() const;
  // Reads exactly the Format() form; anything else gives nullopt.
  static std::optional<DateTime> Parse(std::string_view text);

 private:
  constexpr explicit DateTime(std::int64_t ticks) : ticks_(ticks) {}
  static std::int64_t Saturate(std::int64_t a, std::int64_t b);
  struct Civil {
    int year, month, day;
  };
  Civil CivilDate() const;
  std::int64_t ticks_ = 0;
};

}  // namespace engine
