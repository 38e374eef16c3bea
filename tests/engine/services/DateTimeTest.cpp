#include "engine/services/DateTime.h"

#include <gtest/gtest.h>

namespace {

using engine::DateTime;
using engine::TimeSpan;

DateTime At(const char* text) {
  auto t = DateTime::Parse(text);
  EXPECT_TRUE(t) << text;
  return t.value_or(DateTime());
}

TEST(DateTime, FormatAndParseRoundTrip) {
  for (const char* text : {"0001-01-01 00:00:00", "9999-12-31 23:59:59", "2026-12-23 14:05:09",
                           "2024-02-29 12:00:00", "1970-01-01 00:00:00", "2000-03-01 00:00:01"}) {
    auto t = DateTime::Parse(text);
    ASSERT_TRUE(t) << text;
    EXPECT_EQ(t->Format(), text);
    EXPECT_EQ(DateTime::Parse(t->Format()), t);
  }
  EXPECT_EQ(DateTime::MinValue().Format(), "0001-01-01 00:00:00");
  EXPECT_EQ(DateTime::Parse(DateTime::MinValue().Format()), DateTime::MinValue());
  EXPECT_EQ(DateTime(), DateTime::MinValue());
  auto t = At("2026-12-23 14:05:09");
  EXPECT_EQ(t.Year(), 2026);
  EXPECT_EQ(t.Month(), 12);
  EXPECT_EQ(t.Day(), 23);
  EXPECT_EQ(t.Hour(), 14);
  EXPECT_EQ(t.Minute(), 5);
  EXPECT_EQ(t.Second(), 9);
  EXPECT_EQ(t.DayOfWeek(), 3);  // a Wednesday
  EXPECT_EQ(t.Format("dd-MM-yyyy_HH:mm:ss"), "23-12-2026_14:05:09");
}

TEST(DateTime, BadTextFailsToParse) {
  for (const char* text : {"", "2026-12-23", "2026-12-23 14:05:09 ", " 2026-12-23 14:05:09",
                           "2026-13-01 00:00:00", "2023-02-29 00:00:00", "2026-04-31 00:00:00",
                           "2026-12-23 24:00:00", "2026-12-23 23:60:00", "2026-12-23 23:59:60",
                           "0000-01-01 00:00:00", "2026/12/23 14:05:09", "2026-12-23T14:05:09",
                           "2026-1a-23 14:05:09", "+026-12-23 14:05:09", "garbage text here!!"})
    EXPECT_FALSE(DateTime::Parse(text)) << text;
}

TEST(DateTime, MidnightAfterTheLastMinuteIsTheNextDay) {
  auto late = At("2026-12-31 23:59:30");
  EXPECT_EQ(late.Date().Format(), "2026-12-31 00:00:00");
  auto next = late.AddMinutes(1);
  EXPECT_EQ(next.Format(), "2027-01-01 00:00:30");
  EXPECT_EQ(next.Date().Format(), "2027-01-01 00:00:00");
  EXPECT_EQ((next.Date() - late.Date()).TotalDays(), 1.0);
  EXPECT_EQ(late.TimeOfDay().TotalSeconds(), 23 * 3600 + 59 * 60 + 30);
}

TEST(DateTime, WholeDaysAcrossMonthEnds) {
  struct {
    const char* from;
    const char* to;
    int days;
  } cases[] = {
      {"2026-01-31 22:00:00", "2026-02-02 21:00:00", 1},  // 47 hours
      {"2026-01-31 22:00:00", "2026-02-02 22:00:00", 2},
      {"2026-01-31 00:00:00", "2026-03-01 00:00:00", 29},
      {"2024-01-31 00:00:00", "2024-03-01 00:00:00", 30},  // leap year
      {"2026-12-31 12:00:00", "2027-01-01 11:59:59", 0},
      {"2026-03-01 00:00:00", "2026-02-28 00:00:00", -1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DateTime::WholeDaysBetween(At(c.from), At(c.to)), c.days) << c.from << " → " << c.to;
}

TEST(DateTime, ArithmeticAndSpans) {
  auto t = At("2026-02-28 23:00:00");
  EXPECT_EQ(t.AddHours(1).Format(), "2026-03-01 00:00:00");
  EXPECT_EQ(t.AddDays(-59).Format(), "2025-12-31 23:00:00");
  EXPECT_EQ(t.AddSeconds(3661).Format(), "2026-03-01 00:01:01");
  EXPECT_EQ(t.AddDays(1.5).Format(), "2026-03-02 11:00:00");
  TimeSpan span = At("2026-03-02 01:02:03") - t;
  EXPECT_EQ(span.Days(), 1);
  EXPECT_EQ(span.Hours(), 2);
  EXPECT_EQ(span.Minutes(), 2);
  EXPECT_EQ(span.Seconds(), 3);
  EXPECT_DOUBLE_EQ(span.TotalHours(), 26 + 2.0 / 60 + 3.0 / 3600);
  EXPECT_DOUBLE_EQ((t - At("2026-03-02 01:02:03")).TotalSeconds(), -span.TotalSeconds());
  // Saturates at the ends instead of wrapping.
  EXPECT_EQ(DateTime::MinValue().AddDays(-1), DateTime::MinValue());
  EXPECT_EQ(DateTime::MaxValue().AddSeconds(10), DateTime::MaxValue());
  EXPECT_EQ(DateTime::MinValue().AddDays(1e300), DateTime::MaxValue());
}

TEST(DateTime, NowComesFromTheInjectedClock) {
  auto fixed = At("2026-12-23 14:05:09");
  DateTime::SetClock([&] { return fixed; });
  EXPECT_EQ(DateTime::Now(), fixed);
  EXPECT_TRUE(DateTime::Now().ToIso8601().starts_with("2026-12-23T14:05:09"));
  DateTime::SetClock(nullptr);
  auto now = DateTime::Now();
  EXPECT_GT(now.Year(), 2000);
  EXPECT_EQ(DateTime::Parse(now.Format()), now) << "Now() is whole seconds";
}

}  // namespace
