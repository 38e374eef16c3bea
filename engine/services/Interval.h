#pragma once
// A signed length of time with microsecond resolution: the difference of two DateTimes.
#include <compare>
#include <cstdint>

namespace engine {

class Interval {
 public:
  static constexpr std::int64_t kPerSecond = 1'000'000;
  static constexpr std::int64_t kPerMinute = 60 * kPerSecond;
  static constexpr std::int64_t kPerHour = 60 * kPerMinute;
  static constexpr std::int64_t kPerDay = 24 * kPerHour;

  constexpr Interval() = default;
  static constexpr Interval OfMicros(std::int64_t us) { return Interval(us); }
  static Interval OfSeconds(double s) { return FromUnits(s, kPerSecond); }
  static Interval OfMinutes(double m) { return FromUnits(m, kPerMinute); }
  static Interval OfHours(double h) { return FromUnits(h, kPerHour); }
  static Interval OfDays(double d) { return FromUnits(d, kPerDay); }

  constexpr std::int64_t Microseconds() const { return us_; }
  constexpr double InDays() const { return static_cast<double>(us_) / kPerDay; }
  constexpr double InHours() const { return static_cast<double>(us_) / kPerHour; }
  constexpr double InMinutes() const { return static_cast<double>(us_) / kPerMinute; }
  constexpr double InSeconds() const { return static_cast<double>(us_) / kPerSecond; }
  // Whole days, rounded toward zero (47 hours is 1 day, -47 hours is -1).
  constexpr int Days() const { return static_cast<int>(us_ / kPerDay); }
  // The parts after the whole days / hours / minutes, with the span's sign.
  constexpr int Hours() const { return static_cast<int>(us_ / kPerHour % 24); }
  constexpr int Minutes() const { return static_cast<int>(us_ / kPerMinute % 60); }
  constexpr int Seconds() const { return static_cast<int>(us_ / kPerSecond % 60); }

  constexpr auto operator<=>(const Interval&) const = default;
  constexpr Interval operator+(Interval o) const { return Interval(us_ + o.us_); }
  constexpr Interval operator-(Interval o) const { return Interval(us_ - o.us_); }
  constexpr Interval operator-() const { return Interval(-us_); }

 private:
  constexpr explicit Interval(std::int64_t us) : us_(us) {}
  static Interval FromUnits(double value, std::int64_t unit) {
    // Far beyond any Moment range; keeps the conversion defined for absurd inputs.
    constexpr double kLimit = 4.0e18;
    double us = value * static_cast<double>(unit);
    if (!(us == us)) us = 0;  // NaN
    if (us > kLimit) us = kLimit;
    if (us < -kLimit) us = -kLimit;
    return Interval(static_cast<std::int64_t>(us < 0 ? us - 0.5 : us + 0.5));
  }
  std::int64_t us_ = 0;
};

}  // namespace engine
