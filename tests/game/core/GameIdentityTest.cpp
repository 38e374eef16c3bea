// The game hands its names to the engine; they are the ones the game has always used.
#include "game/core/GameIdentity.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "engine/app/AppOptions.h"
#include "engine/store/DataFolder.h"

using loom::GameIdentity;

namespace {

// Checks the names the game gives the engine and what the engine derives from them: the data
// folder and the usage text. This lookup stands in for the process environment, returning no value
// for a missing name, so the folder tests don't depend on the machine.
std::optional<std::string> Env(const std::map<std::string, std::string>& env, const char* name) {
  auto it = env.find(name);
  if (it == env.end()) return std::nullopt;
  return it->second;
}

}  // namespace

TEST(GameIdentity, NamesTheProduct) {
  engine::AppIdentity id = GameIdentity::Get();
  EXPECT_EQ(id.name, "Loomlight");
  EXPECT_EQ(id.identifier, "games.loomlight.app");
  EXPECT_EQ(id.program, "loomlight");
  EXPECT_EQ(id.assetsVariable, "LOOMLIGHT_ASSETS");
}

TEST(GameIdentity, KeepsTheDataFolderWhereItWas) {
  const engine::AppIdentity id = GameIdentity::Get();
  const char* argv[] = {"loomlight"};
  const std::map<std::string, std::string> all{
      {"LOOMLIGHT_DATA_DIR", "/env/dir"}, {"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}};
  // Sources are dropped one at a time to show their order: the game's own variable is used as it
  // is, then XDG_DATA_HOME and finally HOME have the program's folder added.
  auto resolve = [&](std::map<std::string, std::string> env) {
    return engine::DataFolder::Resolve(1, argv, [&](const char* n) { return Env(env, n); }, id);
  };
  EXPECT_EQ(resolve(all), "/env/dir");
  EXPECT_EQ(resolve({{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}}), "/xdg/loomlight");
  EXPECT_EQ(resolve({{"HOME", "/home/p"}}), "/home/p/.local/share/loomlight");
}

TEST(GameIdentity, InstalledItNamesTheUsageLine) {
  const engine::AppIdentity before = engine::AppIdentity::Get();
  GameIdentity::Install();
  EXPECT_EQ(engine::AppIdentity::Get().name, "Loomlight");
  EXPECT_EQ(engine::AppOptions::Usage().rfind("usage: loomlight [options]\n", 0), 0u);
  // The identity is shared by the whole process, so the earlier one is put back for later tests.
  engine::AppIdentity::Set(before);
}
