/*
 * Tests how level, palette and colour scheme files become checked assets. Most level tests start
 * from one small valid JSON level, change a part of it and pass it to the loader, which answers
 * with a level, or with null and a log line naming the file and the field. Others take the parsed
 * stage further, to the colour list and the drawing of coil colours, or write the level back to
 * text. The shipped files are then loaded through the same asset classes.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "game/leveldata/ColorSchemeAsset.h"
#include "game/leveldata/LevelAssets.h"
#include "game/leveldata/PaletteAsset.h"
#include "game/core/GlobalValues.h"

namespace loom {
namespace {

using nlohmann::json;
using CellType = StageData::CellType;

// A small valid level: 2 colours, a 32 × 2 picture, one stage of 3 × 2 cells.
json TinyLevel() {
  // The first three cells have Value 0 and are inactive, the last three have Value 1 and are
  // active. All six are coils, matching the six entries of RandomCoils.
  json cells = json::array();
  for (int i = 0; i < 6; ++i)
    cells.push_back({{"Type", 1}, {"Value", i < 3 ? 0 : 1}, {"Direction", 0},
                     {"isActive", i >= 3}, {"String", ""}});
  json data = json::array();
  // Rows are 32 pixels wide, so index 33 is 1 * 32 + 1: the second pixel of the second row. It is
  // the only one with colour 1.
  for (int p = 0; p < 64; ++p) data.push_back(p == 33 ? 1 : 0);
  // The parts must agree for the level to load: two colours need two palette ids, the single slice
  // of 2 rows covers the picture's height, and 3 × 2 cells match the six in Data. The failure
  // cases below break one such agreement at a time.
  return {{"texture_Width", 32},
          {"texture_Height", 2},
          {"texture_Colors", {{1, 1, 1, 1}, {0.5, 0.25, 0, 1}}},
          {"ColorsPalette_id", {0, 3}},
          {"texture_Data", data},
          {"Slices", {2}},
          {"Stages",
           {{{"Width", 3},
             {"Height", 2},
             {"RandomCoils", "0, 0, 0, 1, 1, 1"},
             {"LockedCoils", ""},
             {"Tutorial", ""},
             {"Data", cells}}}},
          {"CoinsReward", 10},
          {"IsHard", false},
          {"HideUI", false},
          {"DisableRandom", false}};
}

TEST(LevelAssets, OneEntrySlicesGivesOneStage) {
  auto level = LevelAssets::FromJson(TinyLevel(), "tiny");
  ASSERT_TRUE(level);
  EXPECT_EQ(level->StageCount(), 1);
  EXPECT_EQ(level->StageFirstRow(0), 0);
  EXPECT_EQ(level->Stages[0].CountCells(CellType::Coil), 6);
}

TEST(LevelAssets, PixelThirtyThreeIsColumnOneOfTheSecondRow) {
  auto level = LevelAssets::FromJson(TinyLevel(), "tiny");
  ASSERT_TRUE(level);
  EXPECT_EQ(level->PixelColor(1, 1), 1);
  EXPECT_EQ(level->texture_Data[33], 1);
  // Indexes 1 and 32, the neighbours a wrong row width or a slip by one would hit, must still be
  // 0.
  EXPECT_EQ(level->PixelColor(1, 0), 0);
  EXPECT_EQ(level->PixelColor(0, 1), 0);
}

TEST(StageData, RandomCoilsSkipsEntriesThatAreNotIntegers) {
  EXPECT_EQ(StageData::ParseColorList("2, 2, 2, x, 5, 5, 5"), (std::vector<int>{2, 2, 2, 5, 5, 5}));
  // Spaces around a number and a leading sign or zero are accepted. The empty entries, "4 4" and
  // 9999999999, which does not fit an int, are dropped without stopping the read.
  EXPECT_EQ(StageData::ParseColorList(" +3 ,-1,, 4 4,07, 9999999999,"), (std::vector<int>{3, -1, 7}));
  EXPECT_TRUE(StageData::ParseColorList("").empty());
}

TEST(StageData, DrawMirrorsTheBoardBuilder) {
  // Coil, locked coil, wall, coil; the list holds 2, 5, 2.
  StageData s;
  s.Width = 4;
  s.Height = 1;
  s.RandomCoils = "2, 5, 2";
  auto cell = [](CellType t, int value) {
    StageData::CellData c;
    c.Type = t;
    c.Value = value;
    return c;
  };
  s.Data = {cell(CellType::Coil, 7), cell(CellType::CoilLocked, 0), cell(CellType::Wall, 1),
            cell(CellType::Coil, 8)};
  std::vector<std::pair<int, int>> asked;
  // Stands in for the random source: it records the range asked for and returns its last index.
  // The upper bound is exclusive, so b - 1 is the highest legal answer.
  auto lastIndex = [&](int a, int b) {
    asked.push_back({a, b});
    return b - 1;
  };
  // Drawing the last entry each time: 2 (the first 2 goes, leaving 5, 2), then 2, then 5.
  auto drawn = s.DrawColors(false, lastIndex);
  // A drawn colour is removed by value, not by position. Index 2 gives 2 and removes the first 2,
  // leaving 5, 2; index 1 then gives 2 again. Removing by position would leave 2, 5 and draw 5
  // second. The wall draws nothing and gets -1.
  EXPECT_EQ(drawn.cell, (std::vector<int>{2, 2, -1, 5}));
  // The range shrinks by one with each draw, from three entries to one. The wall makes no request,
  // which keeps the draws in step with the coils.
  EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{0, 3}, {0, 2}, {0, 1}}));
  EXPECT_EQ(drawn.shortfall, 0);

  // With DisableRandom the coils keep their Value; the locked coil still draws.
  asked.clear();
  drawn = s.DrawColors(true, lastIndex);
  EXPECT_EQ(drawn.cell, (std::vector<int>{7, 2, -1, 8}));
  // Only the locked coil asked for a colour, so the list is still needed when DisableRandom is
  // set.
  EXPECT_EQ(asked.size(), 1u);

  // A list that runs out falls back to colour 0 and says so.
  s.RandomCoils = "4";
  drawn = s.DrawColors(false, lastIndex);
  // The first coil takes the 4, and the locked coil and the last coil find the list empty: two
  // cells short.
  EXPECT_EQ(drawn.cell, (std::vector<int>{4, 0, -1, 0}));
  EXPECT_EQ(drawn.shortfall, 2);
}

// Each bad input gives null and exactly one error line naming the file and the field.
TEST(LevelAssets, BadInputGivesNullAndOneLogLine) {
  struct Case {
    const char* what;
    std::function<void(json&)> edit;
    const char* field;  // expected in the log line
  };
  // Each edit is applied to a fresh valid level, so the expected field can only be the one the
  // edit damaged. Paths in the messages carry indexes, as in 'Stages[0].Data[2].Type'.
  const std::vector<Case> cases = {
      {"missing Slices", [](json& j) { j.erase("Slices"); }, "'Slices' is missing"},
      {"missing HideUI", [](json& j) { j.erase("HideUI"); }, "'HideUI'"},
      {"Slices not an array", [](json& j) { j["Slices"] = 2; }, "'Slices'"},
      {"empty Slices", [](json& j) { j["Slices"] = json::array(); }, "'Slices'"},
      {"zero-row slice", [](json& j) { j["Slices"] = {0}; }, "'Slices[0]'"},
      {"slices beyond the picture", [](json& j) { j["Slices"] = {3}; }, "'Slices'"},
      {"negative width", [](json& j) { j["Stages"][0]["Width"] = -3; }, "'Stages[0].Width'"},
      {"billion-cell grid", [](json& j) {
         // 40000 * 25000 is a billion, which still fits a 32-bit int, so overflow would not reveal
         // it. The error names Width and not Data, though Data has only six cells: the size limit
         // is met before the cell count is compared.
         j["Stages"][0]["Width"] = 40000;
         j["Stages"][0]["Height"] = 25000;
       }, "'Stages[0].Width'"},
      {"huge integer", [](json& j) { j["Stages"][0]["Height"] = 18446744073709551615ull; },
       "'Stages[0].Height'"},
      {"width as text", [](json& j) { j["Stages"][0]["Width"] = "3"; }, "'Stages[0].Width'"},
      {"data size", [](json& j) { j["Stages"][0]["Data"].erase(0); }, "'Stages[0].Data'"},
      {"cell type out of range", [](json& j) { j["Stages"][0]["Data"][2]["Type"] = 9; },
       "'Stages[0].Data[2].Type'"},
      {"coil without isActive", [](json& j) { j["Stages"][0]["Data"][1].erase("isActive"); },
       "'Stages[0].Data[1].isActive'"},
      {"isActive as number", [](json& j) { j["Stages"][0]["Data"][1]["isActive"] = 1; },
       "'Stages[0].Data[1].isActive'"},
      {"wall without direction", [](json& j) {
         // The whole cell is replaced, so it has the fields given here and no others; Direction is
         // truly absent, not 0.
         j["Stages"][0]["Data"][4] = {{"Type", 2}, {"Value", 0}};
       }, "'Stages[0].Data[4].Direction'"},
      {"tube direction out of range", [](json& j) {
         j["Stages"][0]["Data"][4] = {{"Type", 3}, {"Value", 5}, {"Direction", 4}};
       }, "'Stages[0].Data[4].Direction'"},
      {"colour with three channels", [](json& j) { j["texture_Colors"][1] = {1, 0, 0}; },
       "'texture_Colors[1]'"},
      {"colour channel above 1", [](json& j) { j["texture_Colors"][0][2] = 2.5; },
       "'texture_Colors[0]'"},
      {"pixel id not a byte", [](json& j) { j["texture_Data"][5] = 300; }, "'texture_Data[5]'"},
      {"pixel id above the colours", [](json& j) { j["texture_Data"][7] = 2; }, "'texture_Data[7]'"},
      {"too few palette ids", [](json& j) { j["ColorsPalette_id"] = {0}; }, "'ColorsPalette_id'"},
      {"random coil out of range", [](json& j) { j["Stages"][0]["RandomCoils"] = "0, 0, 0, 1, 1, 6"; },
       "'Stages[0].RandomCoils'"},
      {"coil value out of range with DisableRandom", [](json& j) {
         // Both edits are needed. A coil's Value counts as a colour only when DisableRandom is
         // set; otherwise the colour comes from RandomCoils and the 4 would not be looked at.
         j["DisableRandom"] = true;
         j["Stages"][0]["Data"][0]["Value"] = 4;
       }, "'Stages[0].Data[0].Value'"},
      {"no stages", [](json& j) { j["Stages"] = json::array(); }, "'Stages'"},
      {"stage not an object", [](json& j) { j["Stages"][0] = 5; }, "'Stages[0]'"},
      {"top level array", [](json& j) { j = json::array(); }, "(top level)"},
  };
  for (const auto& c : cases) {
    json j = TinyLevel();
    c.edit(j);
    engine::LogCapture log;
    auto level = LevelAssets::FromJson(j, "Levels/77.json");
    EXPECT_FALSE(level) << c.what;
    // Counting with an empty text takes in all error lines, so a second message about the same
    // fault fails too. As an ASSERT it also guards the call of back() below against an empty log.
    ASSERT_EQ(log.Count("", engine::LogLevel::Error), 1) << c.what;
    const std::string& line = log.Lines().back().text;
    EXPECT_NE(line.find("Levels/77.json"), std::string::npos) << c.what << ": " << line;
    EXPECT_NE(line.find(c.field), std::string::npos) << c.what << ": " << line;
  }
}

TEST(LevelAssets, MalformedTextGivesNullAndTheLogLine) {
  for (const char* text : {"", "{", "{\"Slices\": [1,]}", "nul", "\xff\xfe", "[1, 2"}) {
    engine::LogCapture log;
    std::string error;
    EXPECT_FALSE(LevelAssets::FromText(text, "Levels/5.json", LevelAssets::Checks::Playable, &error));
    ASSERT_EQ(log.Count("Levels/5.json: not valid JSON", engine::LogLevel::Error), 1) << text;
    // The caller's error text and the logged line must be identical, so tools can show either.
    EXPECT_EQ(log.Lines().back().text, error);
  }
}

// Random damage to a valid file (bytes changed, cut, repeated) never crashes the loader; what
// loads is playable: every index play uses is in range.
TEST(LevelAssets, RandomDamageNeverCrashes) {
  const std::string good = LevelAssets::FromJson(TinyLevel(), "tiny")->ToJsonText();
  // A fixed seed makes each run do the same damage, so a failure can be repeated.
  std::uint64_t state = 12345;
  auto next = [&state](std::size_t n) {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    // The low bits of such a generator repeat after short periods, so the upper ones are used. n
    // must not be 0, because of the modulo.
    return static_cast<std::size_t>((state >> 33) % n);
  };
  // Characters that occur in JSON, so that a fair share of the damaged texts gets past the parser
  // and reaches the field checks.
  const char noise[] = "0123456789-+.,:[]{}\" eE\\truefalsn ";
  int loaded = 0;
  // Thousands of expected error lines: keep them off the console (the capture still sees them).
  engine::Log::SetConsoleLevel(static_cast<engine::LogLevel>(static_cast<int>(engine::LogLevel::Error) + 1));
  for (int round = 0; round < 3000; ++round) {
    std::string text = good;
    // One to four edits a round. An erase removes at most 11 characters, so the text cannot become
    // empty and next(text.size()) is never asked for a range of 0.
    for (int k = 0, edits = 1 + static_cast<int>(next(4)); k < edits; ++k) {
      std::size_t at = next(text.size());
      switch (next(3)) {
        // sizeof counts the closing NUL, hence the - 1.
        case 0: text[at] = noise[next(sizeof noise - 1)]; break;
        case 1: text.erase(at, next(12)); break;
        default: text.insert(at, text.substr(at, next(16))); break;
      }
    }
    engine::LogCapture log;
    auto level = LevelAssets::FromText(text, "fuzz");
    if (!level) {
      // A refusal must still be explained once, whatever the damage was.
      EXPECT_EQ(log.Count("fuzz", engine::LogLevel::Error), 1) << text;
      continue;
    }
    ++loaded;
    // StageFirstRow of the stage count is the row after the last stage, so this covers the rows
    // that belong to stages and leaves out picture rows beyond them.
    for (int p = 0; p < level->StageFirstRow(level->StageCount()) * LevelAssets::kRowWidth; ++p)
      ASSERT_LT(level->texture_Data[static_cast<std::size_t>(p)], level->ColorCount());
    for (int s = 0; s < level->StageCount(); ++s) {
      const StageData& st = level->Stages[static_cast<std::size_t>(s)];
      ASSERT_EQ(st.Data.size(), static_cast<std::size_t>(st.Width * st.Height));
      // The middle of the range is a valid index even for a single entry: (0 + 1) / 2 is 0.
      auto drawn = st.DrawColors(level->DisableRandom, [](int a, int b) { return (a + b) / 2; });
      // Cells that draw no colour hold -1 and pass, as only the upper bound is tested.
      for (int id : drawn.cell) ASSERT_LT(id, level->ColorCount());
    }
  }
  // The console level outlasts this test, so without this line later tests would log nothing
  // there.
  engine::Log::SetConsoleLevel(engine::LogLevel::Info);
  EXPECT_GT(loaded, 0);  // some damage is harmless (a changed colour, a flipped flag)
}

TEST(LevelAssets, FieldsPlayNeverReadsMayBeAbsent) {
  json j = TinyLevel();
  for (const char* key : {"texture_Width", "texture_Height", "CoinsReward", "IsHard"}) j.erase(key);
  j["Stages"][0].erase("LockedCoils");
  for (auto& cell : j["Stages"][0]["Data"]) {
    cell.erase("String");
    cell.erase("Direction");
    cell.erase("Value");  // colours are drawn: Value is read only with DisableRandom
  }
  // A cell of type 0 needs no field besides its type.
  j["Stages"][0]["Data"][4] = {{"Type", 0}};
  engine::LogCapture log;
  auto level = LevelAssets::FromJson(j, "sparse");
  ASSERT_TRUE(level) << (log.Lines().empty() ? "" : log.Lines().back().text);
  // The field was erased above, so the 32 is the loader's default.
  EXPECT_EQ(level->texture_Width, 32);
  EXPECT_EQ(log.Count(""), 0);
}

TEST(LevelAssets, StructureChecksLeaveConsistencyToTheChecker) {
  json j = TinyLevel();
  // Five cells for a 3 × 2 stage and pixel id 9 with two colours: the default checks refuse both,
  // Structure lets them through.
  j["Stages"][0]["Data"].erase(0);
  j["texture_Data"][3] = 9;
  EXPECT_TRUE(LevelAssets::FromJson(j, "loose", LevelAssets::Checks::Structure));
}

TEST(LevelAssets, TextRoundTrips) {
  auto level = LevelAssets::FromJson(TinyLevel(), "tiny");
  ASSERT_TRUE(level);
  level->Stages[0].Tutorial = "Say \"hi\"";
  auto again = LevelAssets::FromText(level->ToJsonText(), "again");
  ASSERT_TRUE(again);
  // Comparing the texts covers all fields that are written, but one lost by the writer would be
  // missing from both. The two checks below therefore look at values directly.
  EXPECT_EQ(again->ToJsonText(), level->ToJsonText());
  EXPECT_EQ(again->Stages[0].Tutorial, "Say \"hi\"");
  EXPECT_FLOAT_EQ(again->texture_Colors[1].g, 0.25f);
}

TEST(LevelAssets, MissingLevelGivesNullAndALogLine) {
  engine::LogCapture log;
  EXPECT_FALSE(LevelAssets::Load(0));
  EXPECT_TRUE(log.Contains("Levels/0", engine::LogLevel::Error));
}

TEST(ShippedAssets, AllShippedLevelsLoad) {
  // Adding a level file without raising shippedLevels fails here, as the count must stop at the
  // last file.
  EXPECT_FALSE(LevelAssets::Load(GlobalValues::shippedLevels + 1));  // the count is the last file
  for (int n = 1; n <= GlobalValues::shippedLevels; ++n) {
    auto level = LevelAssets::Load(n);
    ASSERT_TRUE(level) << "level " << n;
    EXPECT_EQ(level->texture_Width, LevelAssets::kRowWidth);
    EXPECT_GE(level->StageCount(), 1);
    EXPECT_LE(level->StageCount(), 4);
  }
}

TEST(ShippedAssets, PaletteAndSchemesLoad) {
  auto palette = PaletteAsset::LoadResource("Palette");
  ASSERT_TRUE(palette);
  EXPECT_GE(palette->Items.size(), 12u);
  for (const auto& item : palette->Items) {
    EXPECT_EQ(item.Material.rfind("coil.open.", 0), 0u) << item.Material;
    EXPECT_EQ(item.InActiveMaterial.rfind("coil.closed.", 0), 0u) << item.InActiveMaterial;
  }
  for (int k = 0; k < ColorSchemeAsset::kCount; ++k) {
    auto scheme = ColorSchemeAsset::Load(k);
    ASSERT_TRUE(scheme) << k;
    // The loader refuses a scheme with a single wall material, as the bad file further down shows.
    EXPECT_GE(scheme->WallMaterial.size(), 2u);
  }
  engine::LogCapture log;
  EXPECT_FALSE(ColorSchemeAsset::Load(ColorSchemeAsset::kCount));
}

TEST(PaletteAndScheme, BadFilesGiveNullAndNameTheField) {
  engine::LogCapture log;
  // Several fields are missing from this item, but the log is asked for one of them. A single bad
  // item makes the whole palette null.
  EXPECT_FALSE(PaletteAsset::FromText(R"({"Items": [{"Material": "coil.open.red"}]})", "Palette.json"));
  EXPECT_TRUE(log.Contains("Palette.json: field 'Items[0].Outline_InActiveColor' is missing"));
  EXPECT_FALSE(ColorSchemeAsset::FromText(
      R"({"BackgroundMaterial": "a", "PrinterSprite": "b", "DeckPointSprite": "c",
          "DeckBase": "d", "FloorTileMaterial": "e", "WallMaterial": ["w"]})",
      "Scheme Asset/1.json"));
  // The list is present but has one entry, which is too few. The next file has two and fails on an
  // empty material name instead.
  EXPECT_TRUE(log.Contains("Scheme Asset/1.json: field 'WallMaterial'"));
  EXPECT_FALSE(ColorSchemeAsset::FromText(
      R"({"BackgroundMaterial": "", "PrinterSprite": "b", "DeckPointSprite": "c",
          "DeckBase": "d", "FloorTileMaterial": "e", "WallMaterial": ["w", "v"]})",
      "Scheme Asset/2.json"));
  EXPECT_TRUE(log.Contains("field 'BackgroundMaterial'"));
}

}  // namespace
}  // namespace loom
