/*
 * Checks that language values, identifiers and native names agree in both directions, and that
 * values or names outside the list are refused.
 */
#include "game/i18n/Languages.h"

#include <gtest/gtest.h>

namespace loom {
namespace {

TEST(Languages, NamesAndValuesRoundTrip) {
  EXPECT_EQ(LanguageName(Languages::English), "English");
  EXPECT_EQ(LanguageName(Languages::French), "French");
  EXPECT_EQ(LanguageName(Languages::Chinese_Simplified), "Chinese_Simplified");
  EXPECT_EQ(static_cast<int>(Languages::Hindi), 21);
  for (int v = 0; v < kLanguageCount; ++v) {
    const auto language = LanguageFromValue(v);
    ASSERT_TRUE(language);
    EXPECT_EQ(LanguageFromName(LanguageName(*language)), language);
    EXPECT_FALSE(LanguageNativeName(*language).empty());
  }
  // Hindi, 21, is the last valid value, so 22 and -1 test both ends of the range.
  EXPECT_FALSE(LanguageFromValue(22));
  EXPECT_FALSE(LanguageFromValue(-1));
  EXPECT_EQ(LanguageName(static_cast<Languages>(22)), "");
  EXPECT_FALSE(LanguageFromName("english"));  // identifiers are case-sensitive
  // Key heads the first column of the translation table and must not pass for a language.
  EXPECT_FALSE(IsLanguageName("Key"));
}

}  // namespace
}  // namespace loom
