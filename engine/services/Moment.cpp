/*
 * A moment is a count of microseconds since 0001-01-01 00:00:00, with no time zone stored.
 * FromParts and Parse turn calendar fields into that count through a day number, and CivilDate
 * reverses it for the getters and Format. Values stay between 0 and the last microsecond of year
 * 9999. Now reads local wall time unless a replacement clock is set, and ToIso8601 works out the
 * local UTC offset only when printing.
 */
#include "engine/services/Moment.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>

namespace engine {
namespace {

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
constexpr std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, so January and February belong to the year before and the leap
  // day falls at the end.
  y -= m <= 2;
  // Division truncates toward zero, so negative years are shifted first to round down to the right
  // 400-year era.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // Day within the March-based year: 1 January gives (153 * 10 + 2) / 5 + 1 - 1 = 306.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // An era has 146097 days, and 719468 moves day zero to 1970-01-01. For that date era is 4 and
  // doe is 135080, so 584388 + 135080 - 719468 = 0.
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// This is -719162; subtracting it makes 0001-01-01 day 0.
constexpr std::int64_t kDayOfYear1 = DaysFromCivil(1, 1, 1);
// The last microsecond of 9999-12-31: all days including that one, less one tick.
constexpr std::int64_t kMaxTicks =
    (DaysFromCivil(9999, 12, 31) - kDayOfYear1 + 1) * Interval::kPerDay - 1;

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

std::mutex& ClockMutex() {
  static std::mutex m;
  return m;
}

std::function<Moment()>& Clock() {
  static std::function<Moment()> clock;
  return clock;
}

// Reads `n` digits at `at`; false on anything else.
bool Digits(std::string_view s, size_t at, size_t n, int& out) {
  // There is no bounds check, so the caller must make sure that at + n lies within the text.
  out = 0;
  for (size_t i = at; i < at + n; ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    out = out * 10 + (s[i] - '0');
  }
  return true;
}

}  // namespace

std::optional<Moment> Moment::FromParts(int year, int month, int day, int hour, int minute,
                                            int second) {
  // The month is tested before DaysInMonth is called, since it indexes the table with m - 1.
  // 2023-02-29 is refused, while 2024-02-29 passes.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
      day > DaysInMonth(year, month) || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
      second < 0 || second > 59)
    return std::nullopt;
  std::int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) - kDayOfYear1;
  return Moment(days * Interval::kPerDay + hour * Interval::kPerHour +
                  minute * Interval::kPerMinute + second * Interval::kPerSecond);
}

Moment Moment::Latest() { return Moment(kMaxTicks); }

Moment Moment::FromMicros(std::int64_t ticks) {
  return Moment(ticks < 0 ? 0 : ticks > kMaxTicks ? kMaxTicks : ticks);
}

std::int64_t Moment::Saturate(std::int64_t a, std::int64_t b) {
  // The limit is compared before adding, because a + b could overflow for a large b. With a = 3
  // and b = -10 the result is 0, not -7.
  if (b > 0 && a > kMaxTicks - b) return kMaxTicks;
  if (b < 0 && a < -b) return 0;
  return a + b;
}

Moment Moment::Now() {
  {
    std::lock_guard lock(ClockMutex());
    // The replacement clock runs with the mutex held, so it must not call Now or SetClock itself.
    if (Clock()) return Clock()();
  }
  std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  if (!localtime_r(&t, &tm)) return Moment();
  // A leap second can be reported as 60, which FromParts would refuse, so it becomes 59. Fractions
  // of a second are dropped.
  auto now = FromParts(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min,
                       tm.tm_sec > 59 ? 59 : tm.tm_sec);
  return now.value_or(Moment());
}

void Moment::SetClock(std::function<Moment()> clock) {
  std::lock_guard lock(ClockMutex());
  Clock() = std::move(clock);
}

Moment::Civil Moment::CivilDate() const {
  // The inverse of DaysFromCivil.
  std::int64_t z = ticks_ / Interval::kPerDay + kDayOfYear1 + 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Takes out the leap days so that dividing by 365 gives the year of the era. The last term
  // matters on the era's final day: 146096 - 100 + 4 - 1 = 145999, which gives year 399 rather
  // than 400.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // The month counted from March as 0. Tick 0 has doy 306, so mp is 10, d is 1 and m is 1, and the
  // year goes up by one to give 0001-01-01.
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2);
  return {static_cast<int>(y), static_cast<int>(m), static_cast<int>(d)};
}

int Moment::Year() const { return CivilDate().year; }
int Moment::Month() const { return CivilDate().month; }
int Moment::Day() const { return CivilDate().day; }
int Moment::Hour() const { return static_cast<int>(ticks_ % Interval::kPerDay / Interval::kPerHour); }
int Moment::Minute() const { return static_cast<int>(ticks_ % Interval::kPerHour / Interval::kPerMinute); }
int Moment::Second() const { return static_cast<int>(ticks_ % Interval::kPerMinute / Interval::kPerSecond); }
// 0001-01-01 was a Monday.
int Moment::Weekday() const { return static_cast<int>((ticks_ / Interval::kPerDay + 1) % 7); }

Moment Moment::Date() const { return Moment(ticks_ - ticks_ % Interval::kPerDay); }

Interval Moment::SinceMidnight() const { return Interval::OfMicros(ticks_ % Interval::kPerDay); }

std::string Moment::Format() const { return Format("yyyy-MM-dd HH:mm:ss"); }

std::string Moment::Format(std::string_view pattern) const {
  const Civil c = CivilDate();
  std::string out;
  char buf[8];
  auto put = [&](const char* fmt, int v) {
    std::snprintf(buf, sizeof buf, fmt, v);
    out += buf;
  };
  for (size_t i = 0; i < pattern.size();) {
    std::string_view rest = pattern.substr(i);
    // Tokens are matched by case, so MM is the month and mm the minute.
    if (rest.starts_with("yyyy")) {
      put("%04d", c.year);
      i += 4;
      continue;
    }
    const struct {
      const char* token;
      int value;
    } twoDigit[] = {{"MM", c.month}, {"dd", c.day}, {"HH", Hour()}, {"mm", Minute()}, {"ss", Second()}};
    bool matched = false;
    for (const auto& t : twoDigit) {
      if (rest.starts_with(t.token)) {
        put("%02d", t.value);
        i += 2;
        matched = true;
        break;
      }
    }
    // Anything that is not a token is copied as it stands; in March, "MMM" gives "03M".
    if (!matched) out += pattern[i++];
  }
  return out;
}

std::string Moment::ToIso8601() const {
  // Built from the stored fields first, so any adjustment mktime makes to tm cannot change the
  // printed time.
  std::string text = Format("yyyy-MM-ddTHH:mm:ss");
  std::tm tm{};
  tm.tm_year = Year() - 1900;
  tm.tm_mon = Month() - 1;
  tm.tm_mday = Day();
  tm.tm_hour = Hour();
  tm.tm_min = Minute();
  tm.tm_sec = Second();
  // A negative value lets mktime decide whether daylight saving applies on that date.
  tm.tm_isdst = -1;
  std::time_t t = std::mktime(&tm);
  std::tm local{};
  // If the offset cannot be found, the text is returned without one.
  if (t == static_cast<std::time_t>(-1) || !localtime_r(&t, &local)) return text;
  // Offsets lie within ±18 h; anything else is not worth printing.
  long minutes = local.tm_gmtoff / 60;
  // The sign is split off so that hours and minutes both print as positive: -210 minutes becomes
  // "-03:30".
  long magnitude = minutes < 0 ? -minutes : minutes;
  if (magnitude > 18 * 60) return text;
  char buf[16];
  std::snprintf(buf, sizeof buf, "%c%02d:%02d", minutes < 0 ? '-' : '+',
                static_cast<int>(magnitude / 60), static_cast<int>(magnitude % 60));
  return text + buf;
}

std::optional<Moment> Moment::Parse(std::string_view s) {
  // yyyy-MM-dd HH:mm:ss
  if (s.size() != 19 || s[4] != '-' || s[7] != '-' || s[10] != ' ' || s[13] != ':' || s[16] != ':')
    return std::nullopt;
  int y, mo, d, h, mi, se;
  // The length check above keeps these positions in range; FromParts then rejects impossible dates
  // and times.
  if (!Digits(s, 0, 4, y) || !Digits(s, 5, 2, mo) || !Digits(s, 8, 2, d) || !Digits(s, 11, 2, h) ||
      !Digits(s, 14, 2, mi) || !Digits(s, 17, 2, se))
    return std::nullopt;
  return FromParts(y, mo, d, h, mi, se);
}

}  // namespace engine
