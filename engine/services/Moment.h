#pragma once
// Local wall-clock date and time (no time zone attached), years 1 to 9999, microsecond
// resolution. Arithmetic saturates at Earliest and Latest instead of failing.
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

#include "engine/services/Interval.h"

namespace engine {

class Moment {
 public:
  // Earliest: 0001-01-01 00:00:00.
  constexpr Moment() = default;
  // nullopt when the parts do not name a real moment (month 13, 30 February, hour 24...).
  static std::optional<Moment> FromParts(int year, int month, int day, int hour = 0,
                                           int minute = 0, int second = 0);
  static Moment Earliest() { return Moment(); }
  static Moment Latest();
  // Microseconds since Earliest; out-of-range values are clamped.
  static Moment FromMicros(std::int64_t ticks);
  constexpr std::int64_t Ticks() const { return ticks_; }

  // The local time now, to the second, or what the clock installed by SetClock says.
  static Moment Now();
  // Tests inject a clock; an empty function restores the system's.
  static void SetClock(std::function<Moment()> clock);

  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const;
  int Minute() const;
  int Second() const;
  // 0 = Sunday ... 6 = Saturday.
  int Weekday() const;

  Moment PlusDays(double days) const { return *this + Interval::OfDays(days); }
  Moment PlusHours(double hours) const { return *this + Interval::OfHours(hours); }
  Moment PlusMinutes(double minutes) const { return *this + Interval::OfMinutes(minutes); }
  Moment PlusSeconds(double seconds) const { return *this + Interval::OfSeconds(seconds); }
  // Midnight at the start of this day.
  Moment Date() const;
  Interval SinceMidnight() const;
  // Whole days elapsed from `from` to `to`, rounded toward zero: (to - from).Days().
  static int WholeDaysBetween(Moment from, Moment to) { return (to - from).Days(); }

  constexpr auto operator<=>(const Moment&) const = default;
  friend Interval operator-(Moment a, Moment b) {
    return Interval::OfMicros(a.ticks_ - b.ticks_);
  }
  friend Moment operator+(Moment t, Interval s) { return FromMicros(Saturate(t.ticks_, s.Microseconds())); }
  friend Moment operator-(Moment t, Interval s) { return t + (-s); }

  // "yyyy-MM-dd HH:mm:ss".
  std::string Format() const;
  // Replaces the tokens yyyy, MM, dd, HH, mm and ss; every other character is copied as is
  // (e.g. "dd-MM-yyyy_HH:mm:ss").
  std::string Format(std::string_view pattern) const;
  // ISO 8601 with the local UTC offset when the system knows it: "2026-12-23T14:05:09+01:00".
  std::string ToIso8601() const;
  // Reads exactly the Format() form; anything else gives nullopt.
  static std::optional<Moment> Parse(std::string_view text);

 private:
  constexpr explicit Moment(std::int64_t ticks) : ticks_(ticks) {}
  static std::int64_t Saturate(std::int64_t a, std::int64_t b);
  struct Civil {
    int year, month, day;
  };
  Civil CivilDate() const;
  std::int64_t ticks_ = 0;
};

}  // namespace engine
