/*
 * Pins down calendar time in whole seconds: text to Moment and back, day boundaries, arithmetic,
 * spans and the replaceable clock. Most expectations go through At and Format, so the exact round
 * trip tested first is what the later tests lean on.
 */
#include "engine/services/Moment.h"

#include <gtest/gtest.h>

namespace {

using engine::Moment;
using engine::Interval;

// Bad text marks the test as failed but does not stop it; the caller goes on with a default
// Moment, which equals Earliest.
Moment At(const char* text) {
  auto t = Moment::Parse(text);
  EXPECT_TRUE(t) << text;
  return t.value_or(Moment());
}

TEST(Moment, FormatAndParseRoundTrip) {
  // Covers both ends of the range, a leap day and the day after one in a century year that is a
  // leap year.
  for (const char* text : {"0001-01-01 00:00:00", "9999-12-31 23:59:59", "2026-12-23 14:05:09",
                           "2024-02-29 12:00:00", "1970-01-01 00:00:00", "2000-03-01 00:00:01"}) {
    auto t = Moment::Parse(text);
    ASSERT_TRUE(t) << text;
    EXPECT_EQ(t->Format(), text);
    EXPECT_EQ(Moment::Parse(t->Format()), t);
  }
  EXPECT_EQ(Moment::Earliest().Format(), "0001-01-01 00:00:00");
  EXPECT_EQ(Moment::Parse(Moment::Earliest().Format()), Moment::Earliest());
  EXPECT_EQ(Moment(), Moment::Earliest());
  auto t = At("2026-12-23 14:05:09");
  EXPECT_EQ(t.Year(), 2026);
  EXPECT_EQ(t.Month(), 12);
  EXPECT_EQ(t.Day(), 23);
  EXPECT_EQ(t.Hour(), 14);
  EXPECT_EQ(t.Minute(), 5);
  EXPECT_EQ(t.Second(), 9);
  EXPECT_EQ(t.Weekday(), 3);  // a Wednesday
  EXPECT_EQ(t.Format("dd-MM-yyyy_HH:mm:ss"), "23-12-2026_14:05:09");
}

TEST(Moment, BadTextFailsToParse) {
  // Parsing is strict: no missing part, no stray space, no other separator, and each field within
  // its range for that month and year. A sign as in "+026" must fail too, though many number
  // parsers would take it.
  for (const char* text : {"", "2026-12-23", "2026-12-23 14:05:09 ", " 2026-12-23 14:05:09",
                           "2026-13-01 00:00:00", "2023-02-29 00:00:00", "2026-04-31 00:00:00",
                           "2026-12-23 24:00:00", "2026-12-23 23:60:00", "2026-12-23 23:59:60",
                           "0000-01-01 00:00:00", "2026/12/23 14:05:09", "2026-12-23T14:05:09",
                           "2026-1a-23 14:05:09", "+026-12-23 14:05:09", "garbage text here!!"})
    EXPECT_FALSE(Moment::Parse(text)) << text;
}

TEST(Moment, MidnightAfterTheLastMinuteIsTheNextDay) {
  auto late = At("2026-12-31 23:59:30");
  EXPECT_EQ(late.Date().Format(), "2026-12-31 00:00:00");
  auto next = late.PlusMinutes(1);
  EXPECT_EQ(next.Format(), "2027-01-01 00:00:30");
  EXPECT_EQ(next.Date().Format(), "2027-01-01 00:00:00");
  EXPECT_EQ((next.Date() - late.Date()).InDays(), 1.0);
  // That is 86370 seconds, 30 short of a full day.
  EXPECT_EQ(late.SinceMidnight().InSeconds(), 23 * 3600 + 59 * 60 + 30);
}

// Parts of a day are dropped: 47 hours are 1.96 days and count as 1. Swapping the order of the
// dates gives a negative count.
TEST(Moment, WholeDaysAcrossMonthEnds) {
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
    EXPECT_EQ(Moment::WholeDaysBetween(At(c.from), At(c.to)), c.days) << c.from << " → " << c.to;
}

TEST(Moment, ArithmeticAndSpans) {
  auto t = At("2026-02-28 23:00:00");
  EXPECT_EQ(t.PlusHours(1).Format(), "2026-03-01 00:00:00");
  // 28 February is day 59 of 2026, so going back 59 days lands on the last day of 2025.
  EXPECT_EQ(t.PlusDays(-59).Format(), "2025-12-31 23:00:00");
  EXPECT_EQ(t.PlusSeconds(3661).Format(), "2026-03-01 00:01:01");
  EXPECT_EQ(t.PlusDays(1.5).Format(), "2026-03-02 11:00:00");
  // From 23:00 on 28 February, one day leads to 23:00 on 1 March, and 2 h 2 min 3 s more to the
  // end. Days, Hours, Minutes and Seconds return these parts, while InHours returns the whole
  // span, 26 hours and a bit.
  Interval span = At("2026-03-02 01:02:03") - t;
  EXPECT_EQ(span.Days(), 1);
  EXPECT_EQ(span.Hours(), 2);
  EXPECT_EQ(span.Minutes(), 2);
  EXPECT_EQ(span.Seconds(), 3);
  EXPECT_DOUBLE_EQ(span.InHours(), 26 + 2.0 / 60 + 3.0 / 3600);
  EXPECT_DOUBLE_EQ((t - At("2026-03-02 01:02:03")).InSeconds(), -span.InSeconds());
  // Saturates at the ends instead of wrapping.
  EXPECT_EQ(Moment::Earliest().PlusDays(-1), Moment::Earliest());
  EXPECT_EQ(Moment::Latest().PlusSeconds(10), Moment::Latest());
  // A double this large fits no integer type, and converting it unchecked would be undefined, so
  // the limit has to apply before any conversion.
  EXPECT_EQ(Moment::Earliest().PlusDays(1e300), Moment::Latest());
}

TEST(Moment, NowComesFromTheInjectedClock) {
  auto fixed = At("2026-12-23 14:05:09");
  // The clock reads fixed by reference, so it must be taken out again before this test returns.
  Moment::SetClock([&] { return fixed; });
  EXPECT_EQ(Moment::Now(), fixed);
  EXPECT_TRUE(Moment::Now().ToIso8601().starts_with("2026-12-23T14:05:09"));
  Moment::SetClock(nullptr);
  auto now = Moment::Now();
  EXPECT_GT(now.Year(), 2000);
  EXPECT_EQ(Moment::Parse(now.Format()), now) << "Now() is whole seconds";
}

}  // namespace
