/*
 * Checks how the data folder is chosen and that file operations stay inside it. The resolve tests
 * pass a made-up command line and environment lookup to DataFolder::Resolve, so the real
 * environment plays no part. The file tests first point DataFolder at a folder inside a
 * TempFolder, then write, read, list and delete through relative names and check the results on
 * disk. The path set there belongs to the whole process, so it has to be set before a file
 * operation runs.
 */
#include "engine/store/DataFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "engine/core/Log.h"
#include "tests/engine/store/TempFolder.h"

namespace {

using engine::DataFolder;
using enginetest::TempFolder;
namespace fs = std::filesystem;

// One row of the order of precedence. The args leave out the program name, which the test adds. A
// variable absent from env counts as unset, while one mapped to "" is set but empty, and the two
// are tested apart.
struct ResolveCase {
  const char* name;
  std::vector<const char*> args;
  std::map<std::string, std::string> env;
  const char* expected;
};

// The names of a program made for the test.
engine::AppIdentity Sample() {
  engine::AppIdentity id;
  id.dataFolder = "sample";
  id.dataFolderVariable = "SAMPLE_DATA_DIR";
  return id;
}

class DataFolderResolve : public ::testing::TestWithParam<ResolveCase> {};

TEST_P(DataFolderResolve, FollowsTheOrder) {
  const auto& c = GetParam();
  std::vector<const char*> argv{"sample"};
  argv.insert(argv.end(), c.args.begin(), c.args.end());
  // Answers from the row's map in place of the real environment. It returns nullopt for an absent
  // name but passes an empty string through, so Resolve itself must skip the empty value.
  auto env = [&](const char* name) -> std::optional<std::string> {
    auto it = c.env.find(name);
    if (it == c.env.end()) return std::nullopt;
    return it->second;
  };
  EXPECT_EQ(DataFolder::Resolve(static_cast<int>(argv.size()), argv.data(), env, Sample()), fs::path(c.expected));
}

// Holds all three variables, so a row that uses it shows which source wins and not merely which
// one is present.
const std::map<std::string, std::string> kAll{
    {"SAMPLE_DATA_DIR", "/env/dir"}, {"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}};

// With "--data-dir" last on the line there is no value to take, so that row falls through to
// SAMPLE_DATA_DIR. The variable and the flag name the folder itself, while the XDG and HOME
// results have "sample" appended.
INSTANTIATE_TEST_SUITE_P(
    Cases, DataFolderResolve,
    ::testing::Values(
        ResolveCase{"FlagFirst", {"--data-dir", "/flag"}, kAll, "/flag"},
        ResolveCase{"FlagWithEquals", {"--headless", "--data-dir=/eq"}, kAll, "/eq"},
        ResolveCase{"FlagWithoutValueIgnored", {"--data-dir"}, kAll, "/env/dir"},
        ResolveCase{"EnvironmentNext", {}, kAll, "/env/dir"},
        ResolveCase{"EmptyEnvironmentIgnored", {}, {{"SAMPLE_DATA_DIR", ""}, {"XDG_DATA_HOME", "/xdg"}}, "/xdg/sample"},
        ResolveCase{"XdgThen", {}, {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}}, "/xdg/sample"},
        ResolveCase{"RelativeXdgIgnored", {}, {{"XDG_DATA_HOME", "rel"}, {"HOME", "/home/p"}}, "/home/p/.local/share/sample"},
        ResolveCase{"HomeLast", {}, {{"HOME", "/home/p"}}, "/home/p/.local/share/sample"}),
    [](const auto& info) { return std::string(info.param.name); });

// Without an identity of its own, the engine reads no variable and uses its neutral folder.
TEST(DataFolderResolveNeutral, ReadsNoVariable) {
  const char* argv[] = {"game"};
  auto env = [](const char* name) -> std::optional<std::string> {
    if (std::string_view(name) == "XDG_DATA_HOME") return "/xdg";
    return "/env/dir";  // any other variable it asked for
  };
  EXPECT_EQ(DataFolder::Resolve(1, argv, env, engine::AppIdentity{}), fs::path("/xdg/game"));
}

class DataFolderFiles : public ::testing::Test {
 protected:
  // The data folder is a child of the temporary one, so a path that escapes by one level still
  // lands where the test can see it and is cleaned up.
  void SetUp() override { DataFolder::SetPath(dir_.Path() / "data"); }
  TempFolder dir_;
};

TEST_F(DataFolderFiles, RefusesPathsThatLeaveTheFolder) {
  // The third path looks local but climbs out: JSON, back to data, then up to the temporary
  // folder.
  for (const char* bad : {"/etc/passwd", "../outside.txt", "JSON/../../outside.txt", ".."}) {
    // A new capture for each path keeps a warning about an earlier path from satisfying the check
    // for this one.
    engine::LogCapture log;
    EXPECT_FALSE(DataFolder::ReplaceFileAtomically(bad, "x")) << bad;
    EXPECT_FALSE(DataFolder::ReadFile(bad)) << bad;
    EXPECT_EQ(DataFolder::DeleteMatching(bad, "*"), 0) << bad;
    EXPECT_TRUE(log.Contains(std::string("refusing path '") + bad, engine::LogLevel::Warning)) << bad;
  }
  EXPECT_FALSE(fs::exists(dir_.Path() / "outside.txt"));
  EXPECT_EQ(DataFolder::Locate("JSON/Missions.txt"), dir_.Path() / "data" / "JSON" / "Missions.txt");
  EXPECT_EQ(DataFolder::Locate(""), dir_.Path() / "data");
}

TEST_F(DataFolderFiles, ReplacesFilesWholeAndCreatesFolders) {
  EXPECT_FALSE(DataFolder::Exists("JSON/Missions.txt"));
  EXPECT_FALSE(DataFolder::ReadFile("JSON/Missions.txt"));
  ASSERT_TRUE(DataFolder::ReplaceFileAtomically("JSON/Missions.txt", "first"));
  ASSERT_TRUE(DataFolder::ReplaceFileAtomically("JSON/Missions.txt", "second"));
  EXPECT_EQ(DataFolder::ReadFile("JSON/Missions.txt"), "second");
  // No temporaries are left beside the file.
  int entries = 0;
  // Counts whatever is in the folder, so a leftover temporary of any name would raise the total
  // above 1.
  for ([[maybe_unused]] auto& e : fs::directory_iterator(dir_.Path() / "data" / "JSON")) ++entries;
  EXPECT_EQ(entries, 1);
  EXPECT_TRUE(DataFolder::MakeFolder("a/b/c"));
  EXPECT_TRUE(fs::is_directory(dir_.Path() / "data" / "a" / "b" / "c"));
  EXPECT_TRUE(DataFolder::DeleteFile("JSON/Missions.txt"));
  EXPECT_FALSE(DataFolder::Exists("JSON/Missions.txt"));
  // Deleting a file that is already gone counts as success.
  EXPECT_TRUE(DataFolder::DeleteFile("JSON/Missions.txt"));
}

TEST_F(DataFolderFiles, DeletesMatchingFilesOnlyDirectlyInTheFolder) {
  // Two names match "*.png". Of the rest, "png" has no dot, "shots/deep.png" lies one level down,
  // and folder.png, made below, is a folder.
  for (const char* f : {"screenshot.png", "05-03-2024_14:07:09_screenshot.png", "notes.txt",
                        "png", "shots/deep.png"})
    ASSERT_TRUE(DataFolder::ReplaceFileAtomically(f, "x"));
  ASSERT_TRUE(DataFolder::MakeFolder("folder.png"));
  EXPECT_EQ(DataFolder::DeleteMatching("", "*.png"), 2);
  EXPECT_TRUE(DataFolder::Exists("notes.txt"));
  EXPECT_TRUE(DataFolder::Exists("png"));
  EXPECT_TRUE(DataFolder::Exists("shots/deep.png"));
  EXPECT_TRUE(DataFolder::Exists("folder.png"));
  EXPECT_EQ(DataFolder::DeleteMatching("missing", "*"), 0);
}

TEST(DataFolderPattern, MatchesLikeAShellGlob) {
  struct {
    const char* name;
    const char* pattern;
    bool match;
  } cases[] = {
      {"a.png", "*.png", true},       {"a.png.bak", "*.png", false}, {".png", "*.png", true},
      {"ab", "a?", true},             {"a", "a?", false},            {"abc", "*", true},
      {"", "*", true},                {"x_y_z.png", "*_*.png", true}, {"aaab", "*a*b", true},
      {"abc", "abc", true},           {"abd", "abc", false},         {"a*c", "a*c", true},
  };
  // The whole name must match: "a.png.bak" fails "*.png". A star may stand for nothing, as in
  // ".png", but "?" needs one character, so "a" fails "a?".
  for (const auto& c : cases)
    EXPECT_EQ(DataFolder::NameMatches(c.name, c.pattern), c.match) << c.name << " ~ " << c.pattern;
}

}  // namespace
