/*
 * Runs a table of format strings through CompositeFormat::Format and compares each result with the
 * expected text, or with nullopt where text and arguments do not fit. A separate test covers
 * PlaceholderIndices, which reads the same syntax without formatting anything.
 */
#include "game/i18n/CompositeFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace loom {
namespace {

struct FormatCase {
  const char* format;
  // Arguments keep their own type, which matters to the result: D2 accepts an integer but rejects
  // 1.5, and a float prints by its own precision, so 0.1f gives 0.1.
  std::vector<FormatArg> args;
  // Being optional keeps a failure apart from a valid but empty text.
  std::optional<std::string> expected;  // nullopt: text and arguments do not fit
};

class Composite : public ::testing::TestWithParam<FormatCase> {};

TEST_P(Composite, Formats) {
  const FormatCase& c = GetParam();
  EXPECT_EQ(CompositeFormat::Format(c.format, c.args), c.expected) << c.format;
}

// A positive width pads on the left and a negative one on the right; text longer than the width is
// never cut. Spaces may follow the index but not precede it, so { 0} fails. D counts digits
// without the sign, which makes -7 with D3 into -007. P0 puts a space before the percent sign,
// while a custom pattern such as #% does not.
INSTANTIATE_TEST_SUITE_P(
    Placeholders, Composite,
    ::testing::Values(
        FormatCase{"Level {0}", {12}, "Level 12"},
        FormatCase{"{1} then {0} and {1}", {"a", "b"}, "b then a and b"},
        FormatCase{"[{0,5}]", {42}, "[   42]"},
        FormatCase{"[{0,-5}]", {42}, "[42   ]"},
        FormatCase{"[{0 , -4 :D2}]", {7}, "[07  ]"},
        FormatCase{"[{0,3}]", {"日本語です"}, "[日本語です]"},
        FormatCase{"[{0,4}]", {"日本"}, "[  日本]"},  // width counts characters, not bytes
        FormatCase{"{{0}} is {0}", {1}, "{0} is 1"},
        FormatCase{"}}{{", {}, "}{"},
        FormatCase{"{0:D3}", {7}, "007"},
        FormatCase{"{0:D3}", {-7}, "-007"},
        FormatCase{"{0:N0}", {1234567}, "1,234,567"},
        FormatCase{"{0:N}", {-1234.5}, "-1,234.50"},
        FormatCase{"{0:F1}", {2.25}, "2.3"},  // halves round away from zero
        FormatCase{"{0:F0}", {0.4f}, "0"},
        FormatCase{"{0:F2}", {3}, "3.00"},
        FormatCase{"{0:P0}", {0.5}, "50 %"},
        FormatCase{"{0:X}", {255}, "FF"},
        FormatCase{"{0:x4}", {255}, "00ff"},
        FormatCase{"{0:E2}", {12345.0}, "1.23E+004"},
        FormatCase{"{0:G3}", {12345}, "1.23E+04"},
        FormatCase{"{0:00}", {7}, "07"},
        FormatCase{"{0:#,##0}", {1234567}, "1,234,567"},
        FormatCase{"{0:0.##}", {1.5}, "1.5"},
        FormatCase{"{0:0.##}", {2.0}, "2"},
        FormatCase{"{0:0.0}%", {12.345}, "12.3%"},
        FormatCase{"{0:#%}", {0.25}, "25%"},
        FormatCase{"{0:'x'0}", {5}, "x5"},
        FormatCase{"{0:D3}", {"text"}, "text"},  // texts ignore number formats
        FormatCase{"{0} {1} {2}", {0.1f, 1e20, 0.00001}, "0.1 1E+20 1E-05"},
        FormatCase{"{0} {1}", {16777216.0f, 123456789012345.0}, "16777216 123456789012345"},
        FormatCase{"{0} {1}", {1e7f, -0.5}, "1E+07 -0.5"},
        FormatCase{"{0}", {std::numeric_limits<double>::quiet_NaN()}, "NaN"},
        FormatCase{"{1}", {1}, std::nullopt},
        FormatCase{"{0", {1}, std::nullopt},
        FormatCase{"a } b", {1}, std::nullopt},
        FormatCase{"{x}", {1}, std::nullopt},
        FormatCase{"{ 0}", {1}, std::nullopt},
        FormatCase{"{0,}", {1}, std::nullopt},
        FormatCase{"{0:D2}", {1.5}, std::nullopt},
        FormatCase{"{0:Q}", {1}, std::nullopt},
        FormatCase{"{0:D1000}", {1}, std::nullopt},
        FormatCase{"{0:R}", {1}, std::nullopt}));

TEST(CompositeFormat, PlaceholderIndices) {
  // The result is sorted and free of duplicates: 1 appears twice and first, yet comes once and
  // last. The escaped {{5}} is plain text and adds no index.
  EXPECT_EQ(CompositeFormat::PlaceholderIndices("{1} {0,3} {1:D2} {{5}}"),
            (std::vector<int>{0, 1}));
  EXPECT_EQ(CompositeFormat::PlaceholderIndices("plain"), std::vector<int>{});
  // A broken placeholder gives nullopt, unlike text without placeholders, which gives an empty
  // list.
  EXPECT_EQ(CompositeFormat::PlaceholderIndices("{0"), std::nullopt);
}

}  // namespace
}  // namespace loom
