/*
 * Takes screenshots from an offscreen surface and checks the files written and what reaches a fake
 * share sheet. A share or screenshot call only asks for a capture; the picture is taken when the
 * next frame is drawn, so each call is followed by one Loop::Step before files or shares are
 * examined. One kind of share reuses a single file name, the other stamps the name with
 * GameClock's time.
 */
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
#include "game/home/Sharing.h"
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

}  // namespace
}  // namespace loomtest
