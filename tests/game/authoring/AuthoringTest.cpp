// The authoring components: the picture import (the level rounding, refusals, the preview),
// the weave test bench on a shipped level, and swipe panning.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Png.h"
#include "engine/render/SpriteDisplay.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "game/leveldata/LevelAssets.h"
#include "game/leveldata/PixelPicture.h"
#include "game/tools/AuthoringScene.h"
#include "game/tools/ImageData.h"
#include "game/tools/SwipeControll.h"
#include "game/tools/WriteImageData.h"
#include "tests/support/GameFixture.h"

namespace {

using engine::Color;
using engine::Node;
using engine::RgbaImage;
using loom::ImageData;

class AuthoringTest : public loomtest::GameFixture {};

// Asks `px` for the four RGBA bytes of each pixel, with y 0 as the top row, so a test can describe
// a picture by a rule.
RgbaImage Picture(int w, int h, std::function<std::array<std::uint8_t, 4>(int, int)> px) {
  RgbaImage img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      auto c = px(x, y);
      std::copy(c.begin(), c.end(), img.At(x, y));
    }
  return img;
}

// The Icon child carries the Image on which the preview later appears. The limit of 29 colours is
// the one quoted in the refusal message.
ImageData* MakeImageData() {
  Node* n = Node::Create("ImageData");
  auto* data = n->Add<ImageData>();
  data->Icon = Node::Create("Icon", n)->Add<engine::Image>();
  data->maxColors = 29;
  return data;
}

// A tie goes to the even tenth: 0.55 is 5.5 tenths and becomes 0.6, while 0.45 is 4.5 tenths and
// becomes 0.4. Ordinary rounding up would turn the second into 0.5.
TEST(AuthoringRounding, ChannelsRoundToTenthsWithHalvesToEven) {
  struct Case { float in, out; } cases[] = {
      {0.55f, 0.6f}, {0.45f, 0.4f}, {0.05f, 0.0f}, {0.15f, 0.2f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.549f, 0.5f}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(loom::PixelPicture::RoundTenth(c.in), c.out) << c.in;
}

TEST_F(AuthoringTest, ColoursThatRoundAlikeAreOneEntryInPixelOrderTopRowFirst) {
  ImageData* data = MakeImageData();
  // Row 0: two greens that round alike; row 1 and below: sky; pixel (31, 2): a red.
  auto img = Picture(32, 4, [](int x, int y) -> std::array<std::uint8_t, 4> {
    // Both greens round to (0.3, 0.5, 0.2): 64 and 66 are about 0.25 and 0.26 of 255, 140 and 138
    // about 0.55 and 0.54, and 60 and 62 about 0.24.
    if (y == 0) return x % 2 ? std::array<std::uint8_t, 4>{64, 140, 60, 255} : std::array<std::uint8_t, 4>{66, 138, 62, 255};
    if (x == 31 && y == 2) return {230, 40, 40, 255};
    return {170, 215, 245, 255};
  });
  data->OnclickTexture(engine::Texture::FromImage(img), "greens.png");
  EXPECT_EQ(data->error, "");
  EXPECT_EQ(data->Width, 32);
  EXPECT_EQ(data->Height, 4);
  // Entries are numbered by first appearance: green 0, sky 1, red 2.
  ASSERT_EQ(data->Colors.size(), 3u);
  EXPECT_FLOAT_EQ(data->Colors[0].r, 0.3f);
  EXPECT_FLOAT_EQ(data->Colors[0].g, 0.5f);
  EXPECT_FLOAT_EQ(data->Colors[0].b, 0.2f);
  ASSERT_EQ(data->Data.size(), 128u);
  EXPECT_TRUE(std::all_of(data->Data.begin(), data->Data.begin() + 32, [](auto b) { return b == 0; }));
  EXPECT_EQ(data->Data[32], 1);
  // A pixel's index is x + y * 32, so the red one at (31, 2) is entry 95.
  EXPECT_EQ(data->Data[31 + 2 * 32], 2);
  EXPECT_EQ(data->Data[127], 1);

  // The preview follows five seconds later, each pixel in its palette colour.
  engine::Loop::StepSeconds(4.9f);
  EXPECT_FALSE(data->previewShown());
  engine::Loop::StepSeconds(0.2f);
  ASSERT_TRUE(data->previewShown());
  const engine::Sprite* preview = data->Icon->sprite();
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->texture()->width(), 32);
  EXPECT_EQ(preview->texture()->height(), 4);
  EXPECT_NEAR(preview->texture()->PixelAt(31, 2).r, 0.9f, 0.01f);
}

TEST_F(AuthoringTest, PicturesALevelCannotHoldAreRefusedByNameAndReason) {
  const auto dir = folder();
  // One flat colour, so the width alone can be the reason for refusal.
  engine::Png::Save(Picture(48, 32, [](int, int) -> std::array<std::uint8_t, 4> { return {9, 9, 9, 255}; }),
                    dir / "wide.png");
  // Thirty rows give 6 * 5 = 30 different colours, one over the limit. Channel steps of 51 are 0.2
  // apart, so rounding to tenths merges none of them.
  engine::Png::Save(Picture(32, 30, [](int, int y) -> std::array<std::uint8_t, 4> {
                      return {static_cast<std::uint8_t>((y % 6) * 51), static_cast<std::uint8_t>((y / 6) * 51), 0, 255};
                    }),
                    dir / "many.png");
  std::ofstream(dir / "text.png") << "not a picture";
  struct Case { std::string file, reason; } cases[] = {
      {(dir / "wide.png").string(), "is 48 pixels wide; a level's picture is 32"},
      {(dir / "many.png").string(), "has 30 colours after rounding; a level holds at most 29"},
      {(dir / "text.png").string(), "not a readable PNG picture"},
      {(dir / "absent.png").string(), "no such picture file"},
  };
  for (const Case& c : cases) {
    // A new importer for each case, so that no error or colours carry over from the case before.
    ImageData* data = MakeImageData();
    engine::LogCapture log;
    data->Import(c.file);
    // Finding the prefix at position 0 means that the message starts with the file's path.
    EXPECT_EQ(data->error.rfind(c.file + ": ", 0), 0u) << data->error;
    EXPECT_NE(data->error.find(c.reason), std::string::npos) << data->error;
    EXPECT_TRUE(log.Contains(c.reason, engine::LogLevel::Error));
    EXPECT_TRUE(data->Colors.empty());
    // Waits past the five second delay, since a refused picture must not bring up a preview later
    // either.
    engine::Loop::StepSeconds(5.5f);
    EXPECT_FALSE(data->previewShown());
  }
}

// A bench on the shipped level 11 (bands of 11, 11 and 10 rows).
class BenchTest : public AuthoringTest {
 protected:
  // Builds by hand the scene the bench works on: one sprite per pixel and one button per colour.
  // The bench is added last and gets its references before any frame runs, and each test then
  // steps a frame to start it. The bands cover 352, 352 and 320 pixels, 1024 in all.
  void SetUp() override {
    AuthoringTest::SetUp();
    level = loom::LevelAssets::Load(11);
    ASSERT_TRUE(level);
    ASSERT_EQ(level->Slices, (std::vector<int>{11, 11, 10}));
    Node* root = Node::Create("Bench");
    base = Node::Create("BaseParent", root);
    // A child's position under `base` is its pixel index, which Woven and the colour checks rely
    // on, so nothing else may be added to this node.
    for (std::size_t p = 0; p < level->texture_Data.size(); ++p)
      Node::Create("Pixel", base)->Add<engine::SpriteDisplay>()->SetColor(kBlank);
    Node* buttons = Node::Create("Buttons", root);
    for (int i = 0; i < level->ColorCount(); ++i) {
      Node* b = Node::Create("Color" + std::to_string(i), buttons);
      b->Add<engine::Image>();
      // Hidden here so that the first test can show that the bench itself reveals them.
      b->SetShown(false);
    }
    bench = root->Add<loom::WriteImageData>();
    bench->level = level;
    bench->BaseParent = base;
    bench->Buttons = buttons;
  }
  // Counts any change from the blank colour as woven, whether or not the colour is the right one;
  // the first test compares the exact colours at its end.
  bool Woven(int p) const {
    const Color c = base->child(p)->Get<engine::SpriteDisplay>()->color();
    return !(c == kBlank);
  }
  // Must differ from every colour of the level, or a woven pixel would pass for a blank one.
  const Color kBlank{0.5f, 0.5f, 0.5f, 0.25f};
  std::shared_ptr<const loom::LevelAssets> level;
  Node* base = nullptr;
  loom::WriteImageData* bench = nullptr;
};

TEST_F(BenchTest, EveryColourButtonWeavesExactlyEachBandAndLogsTheStages) {
  engine::LogCapture log;
  // At each stage start, exactly the bands before it are woven.
  std::vector<int> bandChecks;
  int lastStage = 0;
  // Runs inside the bench's own callback, so the picture is examined at the moment a stage changes
  // and not some frames later. Calls that leave the stage as it was are ignored.
  bench->changed = [&] {
    if (bench->CurStage == lastStage) return;
    lastStage = bench->CurStage;
    // The cap keeps the index on the last of the three bands once CurStage has gone past it. Index
    // 1 gives row 11 and so pixel 352: pixels 0 to 351 must be woven and none after them.
    const int first = level->StageFirstRow(std::min(bench->CurStage - 1, 2)) * 32;
    const int end = bench->completed() ? 1024 : first;
    int wrong = 0;
    // Adds one for each pixel woven too early and one for each still blank that should be done, so
    // zero means an exact match.
    for (int p = 0; p < 1024; ++p) wrong += Woven(p) != (p < end);
    bandChecks.push_back(wrong);
  };
  engine::Loop::StepFrames(1);  // started: the buttons show in the level's colours
  for (int i = 0; i < level->ColorCount(); ++i) {
    EXPECT_TRUE(bench->Buttons->child(i)->shown());
    EXPECT_EQ(bench->Buttons->child(i)->Get<engine::Image>()->color(), level->texture_Colors[static_cast<std::size_t>(i)]);
  }
  EXPECT_TRUE(log.Contains("Stage  : 1"));
  EXPECT_EQ(bench->totalstage, 3);
  // The limit of 60 rounds turns a bench that never finishes into a failed test instead of an
  // endless loop. Colours are chosen again in each round because one choice weaves at most 100
  // pixels and a new band brings new shares.
  for (int round = 0; round < 60 && !bench->completed(); ++round) {
    for (int i = 0; i < level->ColorCount(); ++i) bench->ColorSelection(i);
    engine::Loop::StepSeconds(5.5f);
  }
  ASSERT_TRUE(bench->completed());
  EXPECT_EQ(log.Count("Stage  : 2"), 1);
  EXPECT_EQ(log.Count("Stage  : 3"), 1);
  EXPECT_EQ(log.Count("Image Completed"), 1);
  EXPECT_EQ(bench->woven(), 1024);
  EXPECT_EQ(bandChecks, (std::vector<int>{0, 0, 0}));  // stage 2, stage 3, completed
  for (int p = 0; p < 1024; ++p)
    ASSERT_EQ(base->child(p)->Get<engine::SpriteDisplay>()->color(), level->texture_Colors[level->texture_Data[static_cast<std::size_t>(p)]]) << p;
}

TEST_F(BenchTest, AShareOverAHundredWeavesTheFirstHundred) {
  engine::Loop::StepFrames(1);
  // The colour with the most pixels in the first band.
  std::size_t big = 0;
  // PixelsIndex holds, for each colour, the pixels it still has to weave in the current band. On a
  // tie the lower colour index stays.
  for (std::size_t i = 0; i < bench->PixelsIndex.size(); ++i)
    if (bench->PixelsIndex[i].size() > bench->PixelsIndex[big].size()) big = i;
  // Copied before the choice, because the bench takes woven pixels out of its own list.
  const std::vector<int> before = bench->PixelsIndex[big];
  ASSERT_GT(before.size(), 100u);
  bench->ColorSelection(static_cast<int>(big));
  engine::Loop::StepSeconds(6);
  EXPECT_EQ(bench->pixelCount, 100);
  // The first hundred leave the list and the rest keep their order. With 130 pixels, entries 100
  // to 129 would remain.
  EXPECT_EQ(bench->PixelsIndex[big], std::vector<int>(before.begin() + 100, before.end()));
  for (std::size_t k = 0; k < before.size(); ++k) EXPECT_EQ(Woven(before[k]), k < 100) << k;
}

// The threshold is strict: a swipe of 201 pixels moves the board and one of 200 does not. A swipe
// to the right moves it left, and a swipe up moves it down.
TEST_F(AuthoringTest, SwipesOverTwoHundredPixelsMoveTheObjectAgainstThemEveryFrame) {
  engine::Input::Install();
  struct Case { engine::Vec2 swipe; engine::Vec3 direction; } cases[] = {
      {{201, 0}, {-1, 0, 0}}, {{-201, 0}, {1, 0, 0}}, {{0, 201}, {0, -1, 0}}, {{0, -201}, {0, 1, 0}},
      {{200, 0}, {0, 0, 0}},  {{0, -200}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    Node* n = Node::Create("Board");
    n->Add<loom::SwipeControll>();
    engine::Loop::StepFrames(1);
    const engine::Vec2 from{500, 900};
    engine::Input::InjectPointerDown(from);
    // Press and release fall in separate frames, so the component sees the swipe begin before it
    // ends.
    engine::Loop::StepFrames(1);
    engine::Input::InjectPointerUp(from + c.swipe);
    engine::Loop::StepFrames(1);
    // Taken after the release frame, when the board may already have moved, so only the travel
    // over the next 30 frames is measured.
    const engine::Vec3 start = n->transform().position();
    engine::Loop::StepFrames(30);
    const engine::Vec3 moved = n->transform().position() - start;
    // A speed of 15 units a second over 30 frames; with a frame of 1/60 second that is 7.5 units.
    const float expect = 15 * engine::Time::delta() * 30;
    EXPECT_NEAR(moved.x, c.direction.x * expect, 1e-3f) << c.swipe.x << "," << c.swipe.y;
    EXPECT_NEAR(moved.y, c.direction.y * expect, 1e-3f) << c.swipe.x << "," << c.swipe.y;
    // A moving board is also placed at depth -7, while one that never moved keeps its depth of 0.
    if (c.direction.x != 0 || c.direction.y != 0) EXPECT_FLOAT_EQ(n->transform().position().z, -7);
    else EXPECT_FLOAT_EQ(n->transform().position().z, 0);
    // A tap ends the swipe.
    engine::Input::InjectTap(from);
    // Two frames let the tap's press and release both be handled before the resting place is read.
    engine::Loop::StepFrames(2);
    const engine::Vec3 still = n->transform().position();
    engine::Loop::StepFrames(5);
    EXPECT_EQ(n->transform().position(), still);
    // Removed before the next case, whose pointer events would otherwise reach this board too.
    engine::Destroy(n);
    engine::Loop::StepFrames(1);
  }
}

// TakeOptions removes its own options from the argument list and leaves the rest in order for the
// engine. The picture after --authoring is optional, and a following word that starts with dashes
// is not taken for one. A level that is not a number adds one problem, and the level stays at 1.
TEST(AuthoringOptions, TheOptionsLeaveTheEnginesOwnAndReportBadLevels) {
  struct Case {
    std::vector<std::string> args;
    bool authoring;
    std::string picture;
    int level;
    std::vector<std::string> left;
    std::size_t problems;
  } cases[] = {
      {{"loomlight", "--headless"}, false, "", 1, {"loomlight", "--headless"}, 0},
      {{"loomlight", "--authoring", "p.png", "--level", "11", "--headless"}, true, "p.png", 11, {"loomlight", "--headless"}, 0},
      {{"loomlight", "--authoring", "--headless"}, true, "", 1, {"loomlight", "--headless"}, 0},
      {{"loomlight", "--level", "3", "--authoring"}, true, "", 3, {"loomlight"}, 0},
      {{"loomlight", "--authoring", "--level", "x"}, true, "", 1, {"loomlight"}, 1},
  };
  for (const Case& c : cases) {
    // The char pointers point into these strings, so the copies must outlive `args` and must not
    // be changed while it is in use.
    std::vector<std::string> storage = c.args;
    std::vector<char*> args;
    for (auto& s : storage) args.push_back(s.data());
    std::vector<std::string> problems;
    auto o = loom::AuthoringScene::TakeOptions(args, problems);
    EXPECT_EQ(o.has_value(), c.authoring);
    if (o) {
      // An option without a picture is compared as empty text, so the table needs no separate case
      // for it.
      EXPECT_EQ(o->picture.value_or(""), c.picture);
      EXPECT_EQ(o->level, c.level);
    }
    EXPECT_EQ(std::vector<std::string>(args.begin(), args.end()), c.left);
    EXPECT_EQ(problems.size(), c.problems);
  }
}

}  // namespace
