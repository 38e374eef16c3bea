#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Loop.h"
#include "engine/core/Node.h"
#include "engine/render/Graphics.h"
#include "engine/services/AppConfig.h"
#include "engine/services/FakeShareSheet.h"
#include "game/core/GameClock.h"
#include "engine/render/Png.h"
#include "game/home/Sharing.h"
#include "game/level/GameController.h"
#include "game/leveldata/LevelAssets.h"
#include "tests/game/home/HomeFixture.h"

namespace loomtest {
namespace {

using loom::Sharing;

class SharingTest : public HomeFixture {
 protected:
  void SetUp() override {
    HomeFixture::SetUp();
    sheet = &Installed<engine::FakeShareSheet>();
    // A small offscreen surface gives the captures something to read without a window. It has to
    // be open before drawing is installed.
    ASSERT_TRUE(engine::Graphics::OpenOffscreen({216, 384, 1}));
    engine::Graphics::Install();  // draws a frame when a capture waits, as the app does
    sharing = engine::Node::Create("Sharing")->Add<Sharing>();
    engine::Loop::Step();
  }
  static std::vector<std::string> Pngs() {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(Sharing::Folder()))
      if (e.path().extension() == ".png") names.push_back(e.path().filename().string());
    // Directory order is unspecified, so the names are sorted to make comparisons stable.
    // Sub-folders are not entered.
    std::sort(names.begin(), names.end());
    return names;
  }

  engine::FakeShareSheet* sheet = nullptr;
  Sharing* sharing = nullptr;
};

TEST_F(SharingTest, TwoSharesOverwriteOneFileAndCarryOurLineAndTheStoreLink) {
  for (int i = 0; i < 2; ++i) {
    sharing->ShareScreenshotWithText();
    engine::Loop::Step();
  }
  ASSERT_EQ(sheet->shared.size(), 2u);
  const std::string link = engine::AppConfig::Get().StorePageUrl();
  for (const auto& share : sheet->shared) {
    EXPECT_EQ(share.file, Sharing::Folder() / "screenshot.png");
    EXPECT_EQ(share.subject, engine::AppConfig::Get().productName);
    EXPECT_EQ(share.text, std::string(Sharing::kShareLine) + "\n" + link + "\n");
  }
  // Two shares leave one picture, because the second overwrites the first.
  EXPECT_EQ(Pngs(), std::vector<std::string>{"screenshot.png"});
  EXPECT_EQ(Sharing::sharing, sharing);
}

TEST_F(SharingTest, SavedScreenshotsAreTimeStampedWithoutColonsAndStayUntilCleared) {
  loom::GameClock::Set(*engine::Moment::FromParts(2024, 3, 5, 14, 7, 9));
  sharing->Screenshot();
  engine::Loop::Step();
  // 61 seconds change both the minute and the second: 14:07:09 becomes 14:08:10. The date in the
  // name puts the day first.
  loom::GameClock::Move(61);
  sharing->Screenshot();
  engine::Loop::Step();
  EXPECT_EQ(Pngs(), (std::vector<std::string>{"05-03-2024_14-07-09_screenshot.png",
                                              "05-03-2024_14-08-10_screenshot.png"}));
  ASSERT_EQ(sheet->shared.size(), 2u);
  EXPECT_EQ(sheet->shared[1].file, Sharing::Folder() / "05-03-2024_14-08-10_screenshot.png");
  EXPECT_EQ(sheet->shared[1].text.find("Hello world"), std::string::npos);

  // Clearing takes the folder's pictures, not other files nor those in sub-folders.
  const std::filesystem::path folder = Sharing::Folder();
  // The sub-folder must exist beforehand, since opening a file stream does not create directories.
  std::filesystem::create_directories(folder / "sub");
  for (const char* name : {"screenshot.png", "notes.txt", "sub/keep.png"}) std::ofstream(folder / name) << "x";
  Sharing::Clear_SavedScreenShots();
  EXPECT_TRUE(Pngs().empty());
  EXPECT_TRUE(std::filesystem::exists(folder / "notes.txt"));
  EXPECT_TRUE(std::filesystem::exists(folder / "sub/keep.png"));
}

// On the win screen the board is the empty last stage; the share is the level's finished
// picture, made at once, and the screen (the win panel) is left alone.
TEST_F(SharingTest, AWonLevelSharesItsFinishedPictureAndLeavesTheScreenAlone) {
  engine::Node* host = engine::Node::Create("Game");
  host->SetShown(false);  // holds the won level's data; plays nothing
  auto* game = host->Add<loom::GameController>();
  loom::GameController::instance = game;  // a hidden node is not created until it shows
  game->levelAssets = loom::LevelAssets::Load(1);
  ASSERT_TRUE(game->levelAssets);
  game->completed = true;
  int panelCalls = 0;
  sharing->ShareScreenshotWithText([&] { ++panelCalls; }, [&] { ++panelCalls; });
  EXPECT_EQ(panelCalls, 0);
  ASSERT_EQ(sheet->shared.size(), 1u);
  EXPECT_EQ(sheet->shared[0].file, Sharing::Folder() / "screenshot.png");
  auto png = engine::Png::Load(sheet->shared[0].file);
  ASSERT_TRUE(png);
  // Every colour of the picture is on the card, each pixel as a block of it.
  const loom::LevelAssets& level = *game->levelAssets;
  for (std::size_t id = 0; id < level.texture_Colors.size(); ++id) {
    const engine::Color c = level.texture_Colors[id];
    const auto pixels = std::count(level.texture_Data.begin(), level.texture_Data.end(), id);
    long found = 0;
    for (int y = 0; y < png->height; ++y)
      for (int x = 0; x < png->width; ++x) {
        const std::uint8_t* p = png->At(x, y);
        found += std::abs(p[0] - c.r * 255) < 1 && std::abs(p[1] - c.g * 255) < 1 &&
                 std::abs(p[2] - c.b * 255) < 1;
      }
    EXPECT_GE(found, pixels * 100) << "colour " << id;
  }
  engine::Destroy(host);
  loom::GameController::instance = nullptr;
}

}  // namespace
}  // namespace loomtest
