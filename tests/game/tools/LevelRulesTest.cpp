/*
 * Drives level validation from one consistent JSON level. The rule tests edit a fresh copy of it,
 * load it with structure checks alone so that a level breaking a rule still reaches the rule
 * checker, and compare the rule, stage, cell and pixel reported. The LevelChecker tests go a step
 * further and read the report of played draws: wins, losses, whether a search ran and whether one
 * exact draw was enough. The last test puts the shipped level files through the same checker, so a
 * stricter rule can fail here because of level data alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "game/levelgen/LevelChecker.h"
#include "game/leveldata/LevelRules.h"
#include "game/core/GlobalValues.h"

namespace loom {
namespace {

using nlohmann::json;

// A consistent level: a 32 × 2 picture of colour 0 with one pixel of colour 1 (pixel 33), one
// stage of 3 × 2 coils, the bottom row open, listing one triple of each colour.
json Fixture() {
  json cells = json::array();
  // Cell i sits at column i % 3, row i / 3, so i >= 3 is the bottom row. The Values run 0, 1, 0,
  // 1, 0, 1: three of each colour, which agrees with RandomCoils when DisableRandom makes the
  // Values count.
  for (int i = 0; i < 6; ++i)
    cells.push_back({{"Type", 1}, {"Value", i % 2}, {"Direction", 0}, {"isActive", i >= 3}});
  json data = json::array();
  for (int p = 0; p < 64; ++p) data.push_back(p == 33 ? 1 : 0);
  return {{"texture_Width", 32},
          {"texture_Height", 2},
          {"texture_Colors", {{1, 1, 1, 1}, {0.8, 0.1, 0.1, 1}}},
          {"ColorsPalette_id", {0, 6}},
          {"texture_Data", data},
          {"Slices", {2}},
          {"Stages",
           {{{"Width", 3}, {"Height", 2}, {"RandomCoils", "0, 0, 0, 1, 1, 1"}, {"Tutorial", ""},
             {"Data", cells}}}},
          {"HideUI", false},
          {"DisableRandom", false}};
}

PaletteAsset SmallPalette() {
  PaletteAsset p;
  // Eight items make 0 to 7 the valid ids. The fixture's 0 and 6 fit, and 8 in the palette-id case
  // is the first one out of range.
  p.Items.resize(8, PaletteAsset::Item{{}, {}, {}, "coil.open.x", "coil.closed.x"});
  return p;
}

// A level that fails to load is recorded as a failure and gives an empty list, so the caller
// carries on without a null dereference.
std::vector<RuleViolation> Check(const json& j) {
  auto level = LevelAssets::FromJson(j, "fixture", LevelAssets::Checks::Structure);
  EXPECT_TRUE(level);
  if (!level) return {};
  PaletteAsset palette = SmallPalette();
  return LevelRules::Check(*level, &palette);
}

TEST(LevelRules, TheFixtureIsClean) {
  EXPECT_TRUE(Check(Fixture()).empty());
  auto level = LevelAssets::FromJson(Fixture(), "fixture");
  ASSERT_TRUE(level);
  PaletteAsset palette = SmallPalette();
  LevelReport r = LevelChecker::Check(*level, &palette, "fixture", {});
  EXPECT_TRUE(r.Passed(0.9)) << LevelChecker::Summary(r, 0.9);
  // The options are left at their defaults, so this 200 is tied to the default number of draws and
  // has to change with it.
  EXPECT_EQ(r.won, 200);  // six coils can never fill seven slots
}

// One small bad fixture per rule: the rule is reported, at the stage and cell it concerns.
TEST(LevelRules, EachRuleCatchesItsFixture) {
  // A position of -1 means that the rule reports no such place. All four positions and the warning
  // flag are compared, so a case that leaves them out also demands that they stay unset.
  struct Case {
    const char* rule;
    std::function<void(json&)> edit;
    int stage = -1, cellX = -1, cellY = -1, pixel = -1;
    bool warning = false;
  };
  // Returns a reference, so the edits land in the caller's json. The cases capture this lambda by
  // reference, so it has to be declared before them and outlive them.
  auto stage = [](json& j) -> json& { return j["Stages"][0]; };
  // An edit may break further rules besides the one it names; only the first violation with the
  // named rule is compared.
  const std::vector<Case> cases = {
      {"picture-size", [](json& j) { j["texture_Width"] = 16; }, -1, -1, -1, -1, true},
      {"pixel-color", [](json& j) { j["texture_Data"][40] = 5; }, 0, -1, -1, 40},
      {"palette-id", [](json& j) { j["ColorsPalette_id"] = {0}; }},
      {"palette-id", [](json& j) { j["ColorsPalette_id"] = {0, 8}; }},
      {"palette-shared", [](json& j) { j["ColorsPalette_id"] = {6, 6}; }, -1, -1, -1, -1, true},
      {"slices", [](json& j) { j["Slices"] = {3}; }},
      {"slices", [](json& j) { j["Slices"] = {1, 1}; }},  // two slices, one stage
      {"slices-cover", [](json& j) { j["Slices"] = {1}; }, -1, -1, -1, -1, true},
      {"data-size", [&](json& j) { stage(j)["Data"].erase(5); }, 0},
      {"coil-color", [&](json& j) { stage(j)["RandomCoils"] = "0, 0, 0, 1, 1, 9"; }, 0},
      {"coil-color", [&](json& j) {
         j["DisableRandom"] = true;
         // Data[4] is column 4 % 3 = 1, row 4 / 3 = 1, hence the expected cell (1, 1). With two
         // colours, 3 is out of range.
         stage(j)["Data"][4]["Value"] = 3;
       }, 0, 1, 1},
      {"coil-list", [&](json& j) { stage(j)["RandomCoils"] = "0, 0, 0, 1, 1, 1, 1, 1, 1"; }, 0},
      {"coil-list", [&](json& j) {  // the Values say four of colour 0, the list three
         j["DisableRandom"] = true;
         // The Values become 0, 0, 0, 1, 0, 1: four of colour 0 and two of colour 1, against three
         // and three in the list.
         stage(j)["Data"][1]["Value"] = 0;
       }, 0},
      {"triple-multiple", [&](json& j) { stage(j)["RandomCoils"] = "0, 0, 0, 0, 1, 1"; }, 0},
      {"band-triple", [&](json& j) { stage(j)["RandomCoils"] = "0, 0, 0, 0, 0, 0"; }, 0},
      {"triple-pixels", [&](json& j) {
         // The three extra coils form a third row. Height has to grow with them so that 3 × 3
         // matches the nine cells and the data size stays right.
         for (int i = 0; i < 3; ++i)
           stage(j)["Data"].push_back({{"Type", 1}, {"isActive", true}});
         stage(j)["Height"] = 3;
         // Six coils of colour 1 make two triples, but the picture has a single pixel of that
         // colour. The counts stay multiples of three, so the fault lies in the pixels and not in
         // the list.
         stage(j)["RandomCoils"] = "0, 0, 0, 1, 1, 1, 1, 1, 1";
       }, 0},
      {"open-coil", [&](json& j) {
         for (auto& c : stage(j)["Data"]) c["isActive"] = false;
       }, 0},
      {"random-locked", [&](json& j) {
         j["DisableRandom"] = true;
         stage(j)["Data"][0] = {{"Type", 4}};
       }, 0, -1, -1, -1, true},
  };
  // Every rule has a fixture.
  for (const auto& id : LevelRules::RuleIds())
    EXPECT_TRUE(std::any_of(cases.begin(), cases.end(), [&](const Case& c) { return id == c.rule; })) << id;

  for (const auto& c : cases) {
    // Starting from a new fixture keeps one case's edit out of the next.
    json j = Fixture();
    c.edit(j);
    auto found = Check(j);
    auto it = std::find_if(found.begin(), found.end(),
                           [&](const RuleViolation& v) { return v.rule == c.rule; });
    // Has to be fatal, because the lines below dereference the iterator. The first rule that is
    // not found therefore ends the whole test.
    ASSERT_NE(it, found.end()) << c.rule;
    EXPECT_EQ(it->stage, c.stage) << c.rule;
    EXPECT_EQ(it->cellX, c.cellX) << c.rule;
    EXPECT_EQ(it->cellY, c.cellY) << c.rule;
    EXPECT_EQ(it->pixel, c.pixel) << c.rule;
    EXPECT_EQ(it->warning, c.warning) << c.rule;
  }
}

TEST(LevelRules, ReportsNameFileStageAndCell) {
  json j = Fixture();
  j["DisableRandom"] = true;
  j["Stages"][0]["Data"][4]["Value"] = 3;
  auto level = LevelAssets::FromJson(j, "fixture", LevelAssets::Checks::Structure);
  ASSERT_TRUE(level);
  LevelReport r = LevelChecker::Check(*level, nullptr, "Levels/9.json", {});
  EXPECT_FALSE(r.Passed(0.9));
  // A level that breaks a rule is reported without any draw being searched.
  EXPECT_FALSE(r.searched);
  auto lines = LevelChecker::Details(r);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0],
            "Levels/9.json: stage 0, cell (1, 1): coil colour 3 is not below the 2 colours [coil-color]");
  // rfind with position 0 can match only at the start, so 0 means that the summary begins with
  // this text.
  EXPECT_EQ(LevelChecker::Summary(r, 0.9).rfind("Levels/9.json: FAIL", 0), 0u);
}

TEST(LevelRules, AFloodOfOneFaultIsSummarised) {
  json j = Fixture();
  for (int p = 0; p < 64; ++p) j["texture_Data"][static_cast<std::size_t>(p)] = 7;
  auto found = Check(j);
  long pixelLines = std::count_if(found.begin(), found.end(),
                                  [](const RuleViolation& v) { return v.rule == "pixel-color"; });
  EXPECT_EQ(pixelLines, 6);  // five cases and "... and 59 more like this"
  // 64 bad pixels less the 5 listed leave 59. Using back() also requires the summarising line to
  // be the last violation of the whole list, not just of its rule.
  EXPECT_NE(found.back().message.find("59 more"), std::string::npos);
}

TEST(LevelChecker, AFileThatDoesNotLoadFails) {
  // The text lacks most fields, yet a failed load gives exactly one detail line, naming the file
  // and the first field at fault.
  LevelReport r = LevelChecker::CheckText("{\"Slices\": 3}", nullptr, "Levels/4.json", {});
  EXPECT_FALSE(r.Passed(0.9));
  ASSERT_EQ(LevelChecker::Details(r).size(), 1u);
  EXPECT_NE(LevelChecker::Details(r)[0].find("Levels/4.json: field 'texture_Colors'"), std::string::npos);
}

TEST(LevelChecker, DisableRandomWithoutLockedCoilsIsExact) {
  json j = Fixture();
  j["DisableRandom"] = true;
  // Three coils of each colour, as in the list, now grouped by row. With nothing left to chance a
  // single draw settles the level.
  for (int i = 0; i < 6; ++i) j["Stages"][0]["Data"][static_cast<std::size_t>(i)]["Value"] = i < 3 ? 0 : 1;
  auto level = LevelAssets::FromJson(j, "exact");
  ASSERT_TRUE(level);
  LevelReport r = LevelChecker::Check(*level, nullptr, "exact", {});
  EXPECT_TRUE(r.exact);
  EXPECT_EQ(r.draws, 1);
  EXPECT_EQ(r.won, 1);
  // A locked coil draws even with DisableRandom: no longer exact.
  j["Stages"][0]["Data"][0] = {{"Type", 4}};
  j["Stages"][0]["Data"][1]["Value"] = 0;
  level = LevelAssets::FromJson(j, "locked");
  ASSERT_TRUE(level);
  EXPECT_FALSE(LevelChecker::Check(*level, nullptr, "locked", {}).exact);
}

TEST(LevelChecker, LowShareFailsTheThreshold) {
  // Only one coil open, and it is walled off from the rest: every draw is lost.
  json j = Fixture();
  auto& data = j["Stages"][0]["Data"];
  for (auto& c : data) c["isActive"] = false;
  data[0]["isActive"] = true;
  j["Stages"][0]["Width"] = 4;
  json cells = json::array();
  for (int i = 0; i < 8; ++i) {
    // Cells 1 and 5 are column 1 of both rows in a stage four wide. They cut cells 0 and 4 off
    // from the other four coils, so at most two of the six can ever leave.
    if (i == 1 || i == 5) cells.push_back({{"Type", 2}, {"Value", 0}, {"Direction", 0}});
    else cells.push_back({{"Type", 1}, {"isActive", i == 0}});
  }
  j["Stages"][0]["Data"] = cells;
  auto level = LevelAssets::FromJson(j, "walled");
  ASSERT_TRUE(level);
  CheckOptions options;
  options.draws = 20;
  LevelReport r = LevelChecker::Check(*level, nullptr, "walled", options);
  EXPECT_TRUE(r.searched);
  EXPECT_EQ(r.lost, 20);
  EXPECT_FALSE(r.Passed(0.9));
}

TEST(ShippedLevels, AllPassLevelcheck) {
  auto palette = PaletteAsset::LoadResource("Palette");
  ASSERT_TRUE(palette);
  CheckOptions options;  // the defaults of build/bin/levelcheck
  for (int n = 1; n <= GlobalValues::shippedLevels; ++n) {
    std::string path = "Levels/" + std::to_string(n);
    auto text = engine::Resources::LoadText(path, ".json");
    ASSERT_TRUE(text) << path;
    LevelReport r = LevelChecker::CheckText(*text, palette.get(), path, options);
    // Any detail line fails the test, even when the share of wins is above the threshold.
    for (const auto& line : LevelChecker::Details(r)) ADD_FAILURE() << line;
    EXPECT_TRUE(r.Passed(options.threshold)) << LevelChecker::Summary(r, options.threshold);
    // Each draw must be decided within the search budget; a win share above the threshold does not
    // excuse an undecided one.
    EXPECT_EQ(r.undecided, 0) << path;
  }
}

}  // namespace
}  // namespace loom
