/*
 * Looks up JSON assets by extensionless name in a main folder and an optional overlay, and checks
 * that names cannot reach outside them. Each test writes its own small tree under the temp folder.
 * The roots belong to Resources as static state, so they are set anew before each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("loom-res-" + std::to_string(::getpid()));
    // Process ids get reused, so a tree left by an earlier run could otherwise add stray files.
    fs::remove_all(root);
    Write(root / "main/Levels/3.json", R"({"level": 3})");
    Write(root / "main/Levels/4.json", R"({"level": 4})");
    Write(root / "main/Levels/bad.json", R"({"level": )");
    Write(root / "overlay/Levels/4.json", R"({"level": 40})");
    Resources::SetRoots({root / "main"});
  }
  void TearDown() override { fs::remove_all(root); }
  static void Write(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p) << text;
  }
  fs::path root;
};

TEST_F(ResourcesTest, PresentMissingMalformedAndOverlay) {
  auto three = Resources::LoadJson("Levels/3");
  ASSERT_TRUE(three);
  EXPECT_EQ((*three)["level"], 3);

  // The capture spans both failures: a missing file logs nothing, so the single line counted later
  // belongs to the malformed one.
  LogCapture cap;
  EXPECT_FALSE(Resources::LoadJson("Levels/99"));
  EXPECT_TRUE(cap.Lines().empty());

  EXPECT_FALSE(Resources::LoadJson("Levels/bad"));
  ASSERT_EQ(cap.Lines().size(), 1u);
  EXPECT_NE(cap.Lines()[0].text.find("bad.json"), std::string::npos);
  EXPECT_NE(cap.Lines()[0].text.find("parse error"), std::string::npos);

  EXPECT_EQ((*Resources::LoadJson("Levels/4"))["level"], 4);
  // Level 4 exists in both folders and changes from 4 to 40, while level 3 exists only in main and
  // still resolves there.
  Resources::SetOverlay(root / "overlay");
  EXPECT_EQ((*Resources::LoadJson("Levels/4"))["level"], 40);
  EXPECT_EQ((*Resources::LoadJson("Levels/3"))["level"], 3);
}

TEST_F(ResourcesTest, CommandLineSetsMainFolderAndOverlay) {
  std::string main = (root / "main").string(), overlay = (root / "overlay").string();
  const char* argv[] = {"game", "--assets", main.c_str(), "--assets-overlay", overlay.c_str()};
  Resources::Configure(5, argv);
  EXPECT_EQ(Resources::MainRoot(), root / "main");
  EXPECT_EQ((*Resources::LoadJson("Levels/4"))["level"], 40);
}

TEST_F(ResourcesTest, NamesCannotLeaveTheAssetFolders) {
  // The file really exists beside main, so an empty result means the name was refused rather than
  // not found.
  Write(root / "secret.json", "{}");
  EXPECT_FALSE(Resources::Find("../secret", ".json"));
  EXPECT_FALSE(Resources::Find((root / "secret.json").string()));
}

}  // namespace
