// Checks on the translation table the game ships (assets/translations.csv).
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/text/TextCoverage.h"
#include "game/i18n/CompositeFormat.h"
#include "game/i18n/Languages.h"
#include "game/i18n/TranslationTable.h"
#include "game/leveldata/LevelAssets.h"

namespace loom {
namespace {

// Reads the table afresh for each test, keeping both the raw text, for tests that load a
// TranslationTable, and its split lines, for tests that look at cells directly. lines_[0] is the
// heading and rows start at index 1. The fatal assertions in SetUp keep a test body from running
// without a heading and at least one row.
class ShippedTable : public ::testing::Test {
 protected:
  void SetUp() override {
    auto text = engine::Resources::LoadText("translations", ".csv");
    ASSERT_TRUE(text) << "assets/translations.csv not found";
    text_ = *text;
    lines_ = TranslationTable::SplitLines(text_);
    ASSERT_GT(lines_.size(), 1u);
  }
  std::string text_;
  std::vector<std::string> lines_;
};

TEST_F(ShippedTable, HeadingIsTheKeyColumnAndTheLanguagesInOrder) {
  std::vector<std::string> expected{"Key"};
  // The expected heading is built from kLanguageNames, so adding or reordering a language there
  // needs the same change to the columns of the table.
  for (auto name : kLanguageNames) expected.emplace_back(name);
  EXPECT_EQ(TranslationTable::SplitCells(lines_[0]), expected);
}

TEST_F(ShippedTable, EveryRowHasAllCellsFilledAndAUniqueKey) {
  std::set<std::string> keys;
  for (std::size_t i = 1; i < lines_.size(); ++i) {
    const auto cells = TranslationTable::SplitCells(lines_[i]);
    SCOPED_TRACE(lines_[i]);
    ASSERT_EQ(cells.size(), 1u + kLanguageCount);  // a comma inside a text would add cells
    for (const auto& cell : cells) EXPECT_FALSE(cell.empty());
    // insert reports false in second when the key is already in the set, which catches a repeat
    // that loading would settle by letting the later line win.
    EXPECT_TRUE(keys.insert(cells[0]).second) << "repeated key " << cells[0];
  }
}

TEST_F(ShippedTable, LoadsWithoutAWarning) {
  engine::LogCapture log;
  TranslationTable table;
  ASSERT_TRUE(table.Load(text_));
  EXPECT_EQ(log.Count("", engine::LogLevel::Warning), 0);
  // Compared with the full language count, so a column whose heading is misspelt fails here even
  // if its cells are filled.
  EXPECT_EQ(table.LoadedLanguages().size(), static_cast<std::size_t>(kLanguageCount));
}

TEST_F(ShippedTable, PlaceholdersMatchTheEnglishText) {
  TranslationTable table;
  table.Load(text_);
  for (const auto& key : table.Keys("English")) {
    // The English cell sets the reference. The key is held to it as well, because the key itself
    // is filled and shown when a language has no column: "Level {0}" must use index 0 in the key,
    // in English and in each translation.
    const auto english = CompositeFormat::PlaceholderIndices(*table.Find("English", key));
    ASSERT_TRUE(english) << key;
    EXPECT_EQ(CompositeFormat::PlaceholderIndices(key), english) << key;
    for (auto language : kLanguageNames)
      EXPECT_EQ(CompositeFormat::PlaceholderIndices(*table.Find(language, key)), english)
          << key << " in " << language;
  }
}

TEST_F(ShippedTable, HoldsTheKeysTheCodeAsksFor) {
  TranslationTable table;
  table.Load(text_);
  // This list is kept by hand, so a key newly used in code is covered only once it is added here.
  for (const char* key :
       {"Level {0}", "Win {0} more levels to get spin wheel", "Spin Wheel Available", "Collect",
        "Replay", "Loading", "Quick Weave", "AD not available", "Not Enough Coins", "Undo",
        "ExtraSpace", "Shuffle Coil", "Use Undo to reverse your previous coil move",
        "Use Extra Space to free up the slots for coils", "Use Shuffle to rearrange the coils"})
    for (auto language : kLanguageNames)
      EXPECT_NE(table.Find(language, key), nullptr) << key << " in " << language;
  EXPECT_EQ(table.translation("French", "Level {0}", {12}), "Niveau 12");
  // Beyond finding the row, this checks the filled result: the number 12 comes out as the two
  // Arabic-Indic digits for 1 and 2.
  EXPECT_EQ(table.translation("Arabic", "Level {0}", {12}), "المستوى \u0661\u0662");
}

}  // namespace
}  // namespace loom

namespace loom {
namespace {

TEST_F(ShippedTable, EveryCellRendersWithoutAMissingGlyph) {
  for (std::size_t i = 1; i < lines_.size(); ++i)
    for (const auto& cell : TranslationTable::SplitCells(lines_[i])) {
      auto missing = engine::TextCoverage::MissingCodePoints(cell);
      EXPECT_TRUE(missing.empty()) << "line " << i + 1 << ": " << cell;
    }
}

}  // namespace
}  // namespace loom


namespace loom {
namespace {

// A stage's hint text is itself the lookup key, so rewording a hint in a level without changing
// the table would show players the missing marker.
TEST_F(ShippedTable, EveryStageHintOfTheShippedLevelsHasARow) {
  TranslationTable table;
  table.Load(text_);
  int hints = 0;
  for (int level = 1; level <= 30; ++level) {
    auto asset = LevelAssets::Load(level);
    ASSERT_TRUE(asset) << "level " << level;
    for (const auto& stage : asset->Stages)
      if (stage.HasTutorial()) {
        ++hints;
        EXPECT_NE(table.Find("English", stage.Tutorial), nullptr)
            << "level " << level << ": " << stage.Tutorial;
      }
  }
  // Guards against passing for nothing: if no stage reported a tutorial, the loop above would have
  // checked no keys at all.
  EXPECT_GT(hints, 0);
}

}  // namespace
}  // namespace loom
