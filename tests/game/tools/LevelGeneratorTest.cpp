/*
 * Checks the steps that turn a drawn picture and its settings into a game level. A short source
 * text is parsed, and its picture and settings go with a four-item palette to the generator; the
 * level that comes back is put through the level checker and written out as text. Expected sizes,
 * colour ids and messages are worked out from that text and palette, so a change to either has to
 * be carried into the assertions. The refusal tests spoil one input at a time and look for the
 * message that explains it. The last two tests build pictures from images instead of text.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <string>

#include "engine/render/Png.h"
#include "game/levelgen/LevelChecker.h"
#include "game/levelgen/LevelGenerator.h"
#include "game/tools/LevelSource.h"

namespace loom {
namespace {

// A 32 × 6 picture: a sky with a sun, over grass.
const char* kSource = R"(# test picture
slices: 3 3
stage: 4x4 closed=0.4
stage: 5x4 closed=0.5 locked=1 walls=2 tubes=1
seed: 5
tutorial 1: Mind the tube.
edit 1: 0,3 open
colors:
. #a8dcf5 sky
y #f6d23a          # nearest free palette item
g #4a9e3c green
picture:
......................yyy.......
.....................yyyyy......
......................yyy.......
gggggggggggggggggggggggggggggggg
gggggggggggggggggggggggggggggggg
gggggggggggggggggggggggggggggggg
)";

// The order of the items matters: a position in this list is the id a level stores, so red is 0,
// yellow 1, sky 2 and green 3. Reordering them breaks the ids expected of the generated level.
PaletteAsset TestPalette() {
  PaletteAsset p;
  // The name is kept only inside the two material strings; the item gets no separate name here.
  auto item = [](const char* name, engine::Color c) {
    PaletteAsset::Item it;
    it.Color = c;
    it.Material = std::string("coil.open.") + name;
    it.InActiveMaterial = std::string("coil.closed.") + name;
    return it;
  };
  // Sky is deliberately not the source's shade (#8cc9f0 against #a8dcf5), while yellow and green
  // match theirs exactly.
  p.Items = {item("red", engine::Color::Hex(0xd83a33)), item("yellow", engine::Color::Hex(0xf6d23a)),
             item("sky", engine::Color::Hex(0x8cc9f0)), item("green", engine::Color::Hex(0x4a9e3c))};
  return p;
}

TEST(LevelSource, ParsesSettingsLegendAndPicture) {
  std::string error;
  auto src = LevelSource::Parse(kSource, "test.txt", &error);
  ASSERT_TRUE(src) << error;
  EXPECT_EQ(src->picture.width, 32);
  EXPECT_EQ(src->picture.height, 6);
  EXPECT_EQ(src->picture.colors.size(), 3u);
  // The yellow legend line has only a remark after its colour, so its name must come out empty:
  // the '#' that starts a colour is kept, the later one starts a comment.
  EXPECT_EQ(src->picture.paletteNames, (std::vector<std::string>{"sky", "", "green"}));
  // Cells hold legend positions, counted from 0. Row 0 has 22 dots before its first 'y', so column
  // 22 is the first yellow cell, index 1.
  EXPECT_EQ(src->picture.At(22, 0), 1);
  EXPECT_EQ(src->settings.slices, (std::vector<int>{3, 3}));
  ASSERT_EQ(src->settings.stages.size(), 2u);
  EXPECT_EQ(src->settings.stages[1].walls, 2);
  EXPECT_DOUBLE_EQ(src->settings.stages[1].closed, 0.5);
  EXPECT_EQ(src->settings.tutorials.at(1), "Mind the tube.");
  ASSERT_EQ(src->settings.edits.size(), 1u);
  EXPECT_EQ(src->settings.edits[0].kind, LevelGenerator::CellEdit::Kind::Open);
}

TEST(LevelSource, ErrorsNameTheLine) {
  // `expect` is a fragment to be found anywhere in the message, so a case pins down only the part
  // that matters to it.
  struct Case {
    std::string text;
    const char* expect;
  };
  const std::vector<Case> cases = {
      {"stage: 4x4\ncolors:\n. #ffffff\npicture:\n...\n..\n", "line 6"},
      {"stage: 4x4\ncolors:\n. #ffffff\npicture:\n..x\n", "'x' is not in the legend"},
      {"stage: 4\n", "test.txt:1"},
      {"stage: 4x4 closed=2\n", "test.txt:1: closed takes a share from 0 to 1, not '2'"},
      {"slices: 3 x\n", "slices takes row counts of 1 or more, not 'x'"},
      // Numbers no layout can use: each is named with its line, never taken.
      {"stage: 4x4 closed=nan\n", "closed takes a share from 0 to 1, not 'nan'"},
      {"stage: 4x4 closed=inf\n", "closed takes a share from 0 to 1, not 'inf'"},
      {"stage: 4x4 closed=1e999\n", "not '1e999'"},
      {"stage: 4x4 target=nan\n", "target takes a casual win rate"},
      {"stage: 4x4 target=-inf\n", "not '-inf'"},
      {"stage: 4x4 target=1e30\n", "not '1e30'"},
      {"stage: 4x4 walls=2147483647\n", "walls takes a count from 0 to 400"},
      {"stage: 4x4 empty=1e30\n", "empty takes a count from 0 to 400"},
      {"stage: 4x1e3\n", "'4x1e3' is not a grid size"},
      {"min-share: nan\n", "test.txt:1: min-share takes a share from 0 to 1, not 'nan'"},
      {"min-share: 1e30\n", "not '1e30'"},
      {"candidates: 2147483647\n", "candidates takes a count from 1 to 1000, not '2147483647'"},
      {"candidates: 0\n", "candidates takes a count from 1 to 1000"},
      {"slices: 0\n", "slices takes row counts of 1 or more, not '0'"},
      {"seed: 1e30\n", "'1e30' is not a seed"},
      {"seed: -1\n", "'-1' is not a seed"},
      {"bogus: 1\n", "unknown setting 'bogus'"},
      {"colors:\n. #ffffff\npicture:\n..\n", "no 'stage:' line"},
      {"stage: 4x4\ncolors:\n. #fffff\npicture:\n.\n", "needs a colour"},
      {"stage: 4x4\nedit 0: 3 open\n", "not a cell"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(LevelSource::Parse(c.text, "test.txt", &error)) << c.text;
    EXPECT_NE(error.find(c.expect), std::string::npos) << c.text << " → " << error;
  }
}

TEST(LevelGenerator, MakesALevelThatPassesTheChecker) {
  std::string error;
  auto src = LevelSource::Parse(kSource, "test.txt", &error);
  ASSERT_TRUE(src) << error;
  PaletteAsset palette = TestPalette();
  auto result = LevelGenerator::Generate(src->picture, palette, src->settings);
  ASSERT_TRUE(result.level) << result.error;
  const LevelAssets& level = *result.level;
  // Stages refer to colours by their position in this list, not by palette id: green is colour 2
  // in a stage, and entry 2 here leads to palette item 3.
  EXPECT_EQ(level.ColorsPalette_id, (std::vector<int>{2, 1, 3}));  // named, nearest, named
  ASSERT_EQ(level.StageCount(), 2);
  EXPECT_EQ(level.Stages[0].Width, 4);
  // Stages count from 0, so this is the source's second `stage:` line, and the counts below are
  // its walls=2, tubes=1 and locked=1.
  const StageData& st = level.Stages[1];
  EXPECT_EQ(st.CountCells(StageData::CellType::Wall), 2);
  EXPECT_EQ(st.CountCells(StageData::CellType::Tube), 1);
  EXPECT_EQ(st.CountCells(StageData::CellType::CoilLocked), 1);
  // The source's `edit 1: 0,3 open` has to hold even though the stage asks for half its coils
  // closed.
  EXPECT_TRUE(st.Cell(0, 3).isActive);
  EXPECT_EQ(st.Tutorial, "Mind the tube.");
  // Stage 1 is all grass: its coils are green triples only.
  for (int id : st.ColorList()) EXPECT_EQ(id, 2);

  LevelReport r = LevelChecker::Check(level, &palette, "generated", {});
  // Reports every detail line as its own failure, so a level that falls short says why and not
  // just that it did.
  for (const auto& line : LevelChecker::Details(r)) ADD_FAILURE() << line;
  EXPECT_TRUE(r.Passed(0.9)) << LevelChecker::Summary(r, 0.9);

  // The written text loads back as the same level, and the same seed gives the same level.
  auto again = LevelAssets::FromText(level.ToJsonText(), "again");
  ASSERT_TRUE(again);
  auto twice = LevelGenerator::Generate(src->picture, palette, src->settings);
  ASSERT_TRUE(twice.level);
  // Comparing the written text covers whatever the level saves, without listing fields here.
  EXPECT_EQ(twice.level->ToJsonText(), level.ToJsonText());
}

TEST(LevelGenerator, SaysWhyAStageCannotBeMade) {
  std::string error;
  auto src = LevelSource::Parse(kSource, "test.txt", &error);
  ASSERT_TRUE(src);
  PaletteAsset palette = TestPalette();
  auto settings = src->settings;
  settings.stages[0].width = 1;  // sky and sun need six coils; a 1 × 4 grid has four cells
  auto result = LevelGenerator::Generate(src->picture, palette, settings);
  EXPECT_FALSE(result.level);
  EXPECT_NE(result.error.find("stage 0: 2 colours need 6 coil cells; the 1x4 grid leaves 4"), std::string::npos) << result.error;

  // Starts again from the parsed settings; otherwise the one-wide grid would still be there and
  // could be refused first.
  settings = src->settings;
  // Stage 1 is 5x4, so 9 is out of range along both axes.
  settings.edits.push_back({1, 9, 9, LevelGenerator::CellEdit::Kind::Open});
  result = LevelGenerator::Generate(src->picture, palette, settings);
  EXPECT_NE(result.error.find("outside the grid"), std::string::npos) << result.error;

  settings = src->settings;
  // 2 + 3 covers 5 of the picture's 6 rows; slices have to add up to the full height.
  settings.slices = {2, 3};
  EXPECT_NE(LevelGenerator::Generate(src->picture, palette, settings).error.find("slices cover 5 rows"),
            std::string::npos);
}

// Settings made in code get the same refusals as a source's, before any layout is drawn.
TEST(LevelGenerator, RefusesNumbersOutOfRange) {
  std::string error;
  auto src = LevelSource::Parse(kSource, "test.txt", &error);
  ASSERT_TRUE(src);
  struct Case {
    // A plain function pointer, so the lambdas in the table can't capture anything.
    void (*spoil)(LevelGenerator::Settings&);
    const char* error;
  };
  const Case cases[] = {
      {[](auto& s) { s.minShare = std::nan(""); }, "min-share takes a share from 0 to 1, not nan"},
      {[](auto& s) { s.candidates = INT_MAX; },
       "candidates takes a count from 1 to 1000, not 2147483647"},
      {[](auto& s) { s.stages[1].closed = HUGE_VAL; }, "stage 1: closed takes a share from 0 to 1, not inf"},
      {[](auto& s) { s.stages[0].target = 1e30; }, "stage 0: target takes a casual win rate"},
      {[](auto& s) { s.stages[0].empty = INT_MAX; }, "stage 0: empty takes a count from 0 to 400"},
      {[](auto& s) { s.slices = {INT_MAX, INT_MAX}; }, ""},  // in range; must not overflow the sum
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    auto settings = src->settings;
    c.spoil(settings);
    auto result = LevelGenerator::Generate(src->picture, TestPalette(), settings);
    EXPECT_FALSE(result.level);
    // The empty entry stands for the slices case. Each count is valid alone, but 2147483647 +
    // 2147483647 = 4294967294 doesn't fit a 32-bit int, so the sum must be taken in a wider type
    // for this message to come out.
    const std::string expected =
        *c.error ? c.error : "the slices cover 4294967294 rows, the picture has 6";
    // Compares only the start of the message, so wording after the expected part is free to
    // change.
    EXPECT_EQ(result.error.substr(0, expected.size()), expected);
  }
}

TEST(PixelPicture, ReadsAPngThroughThePngHelper) {
  std::string error;
  auto src = LevelSource::Parse(kSource, "test.txt", &error);
  ASSERT_TRUE(src);
  // The process id keeps test processes running side by side out of each other's folder.
  auto dir = std::filesystem::temp_directory_path() / ("loom-levelgen-test-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  auto file = dir / "picture.png";
  ASSERT_TRUE(engine::Png::Save(src->picture.ToImage(), file));
  auto image = engine::Png::Load(file);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, 32);
  EXPECT_EQ(image->height, 6);
  auto picture = PixelPicture::FromImage(*image, false, &error);
  ASSERT_TRUE(picture) << error;
  // Holds because the legend lists its colours in the order the picture shows them, row by row:
  // sky at column 0, yellow at column 22, green from row 3. A reordered legend would give the same
  // picture different indices.
  EXPECT_EQ(picture->data, src->picture.data);  // colours in order of first appearance
  std::filesystem::remove_all(dir);
  // A file that isn't there must give an empty result, not a crash; by now its folder is gone too.
  EXPECT_FALSE(engine::Png::Load(dir / "missing.png"));
}

TEST(PixelPicture, TenthsRoundingMergesNearColours) {
  engine::RgbaImage img(2, 1);
  const std::uint8_t a[4] = {140, 115, 0, 255};  // 0.549, 0.451 → 0.5, 0.5
  const std::uint8_t b[4] = {128, 128, 0, 255};  // 0.502 → 0.5
  std::copy(a, a + 4, img.At(0, 0));
  std::copy(b, b + 4, img.At(1, 0));
  std::string error;
  auto exact = PixelPicture::FromImage(img, false, &error);
  auto rounded = PixelPicture::FromImage(img, true, &error);
  // Both results are checked before either is dereferenced below.
  ASSERT_TRUE(exact && rounded);
  EXPECT_EQ(exact->colors.size(), 2u);
  ASSERT_EQ(rounded->colors.size(), 1u);
  // Red shows the merge: 140 / 255 = 0.549 and 128 / 255 = 0.502 both round to 0.5, and green does
  // likewise from 0.451 and 0.502.
  EXPECT_FLOAT_EQ(rounded->colors[0].r, 0.5f);
}

}  // namespace
}  // namespace loom
