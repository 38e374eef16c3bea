/*
 * Checks that analytics events end up as JSON lines in the data folder, whatever characters they
 * hold and whatever happens to the file in between. Each test points DataFolder at a temporary
 * folder, sends events and reads the file back through DataFolder.
 */
#include "engine/services/DesktopAnalytics.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <filesystem>
#include <sstream>

#include "engine/services/Moment.h"
#include "engine/store/DataFolder.h"
#include "tests/engine/store/TempFolder.h"

namespace {

// A final newline adds no empty entry: "a\nb\n" gives two lines, so the size equals the number of
// events written.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(DesktopAnalytics, EachDesignEventLandsAsOneJsonLine) {
  enginetest::TempFolder dir;
  engine::DataFolder::SetPath(dir / "data");
  engine::Moment::SetClock([] { return *engine::Moment::Parse("2026-12-23 14:05:09"); });

  engine::DesktopAnalytics analytics;
  analytics.DesignEvent("LevelStart:3");  // before Initialize: held, not lost
  EXPECT_FALSE(engine::DataFolder::Exists("analytics.jsonl"));
  analytics.Initialize();
  analytics.DesignEvent("Loomlight:0.1.0:Watch Ad Start:Revive:7");
  // The quotes and the line break must be escaped in the JSON; a raw break would split this event
  // and give four lines instead of three.
  analytics.DesignEvent("odd \"name\"\nwith a break", 2.5);
  // Restored before the first ASSERT, which could leave the test early and keep the fixed time in
  // force.
  engine::Moment::SetClock(nullptr);

  auto text = engine::DataFolder::ReadFile("analytics.jsonl");
  ASSERT_TRUE(text);
  auto lines = Lines(*text);
  ASSERT_EQ(lines.size(), 3u);
  const char* names[] = {"LevelStart:3", "Loomlight:0.1.0:Watch Ad Start:Revive:7",
                         "odd \"name\"\nwith a break"};
  for (size_t i = 0; i < 3; ++i) {
    auto j = nlohmann::json::parse(lines[i]);
    EXPECT_EQ(j["event"], names[i]);
    EXPECT_TRUE(j["time"].get<std::string>().starts_with("2026-12-23T14:05:09")) << j["time"];
  }
  EXPECT_FALSE(nlohmann::json::parse(lines[1]).contains("value"));
  EXPECT_EQ(nlohmann::json::parse(lines[2])["value"], 2.5);
}

// The file stays open between events, yet one deleted, or a data folder moved, is written anew.
TEST(DesktopAnalytics, EventsFollowTheFileWhenItIsDeletedOrTheFolderMoves) {
  enginetest::TempFolder dir;
  engine::DataFolder::SetPath(dir / "a");
  engine::DesktopAnalytics analytics;
  analytics.Initialize();
  analytics.DesignEvent("one");
  std::filesystem::remove(dir / "a" / "analytics.jsonl");
  analytics.DesignEvent("two");
  engine::DataFolder::SetPath(dir / "b");
  analytics.DesignEvent("three");
  // Reads folder b, the one set last, so only "three" may be there. Folder a, read further down,
  // holds just "two", since "one" went with the deleted file.
  auto a = engine::DataFolder::ReadFile("analytics.jsonl");
  ASSERT_TRUE(a);
  EXPECT_EQ(Lines(*a).size(), 1u);
  EXPECT_NE(a->find("three"), std::string::npos);
  engine::DataFolder::SetPath(dir / "a");
  auto b = engine::DataFolder::ReadFile("analytics.jsonl");
  ASSERT_TRUE(b);
  ASSERT_EQ(Lines(*b).size(), 1u);
  EXPECT_NE(b->find("two"), std::string::npos);
}

}  // namespace
