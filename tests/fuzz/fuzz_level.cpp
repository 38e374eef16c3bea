// The level reader, both ways the game and levelcheck load a level, then levelcheck's rules on
// whatever loads.
#include "game/leveldata/AssetJsonReader.h"
#include "game/leveldata/LevelAssets.h"
#include "game/leveldata/LevelRules.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  loomfuzz::SilenceLog();
  // The text parses once; both loaders read the same JSON (FromText is Parse + FromJson).
  auto json = loom::AssetJsonReader::Parse(loomfuzz::AsText(data, size), "fuzz", nullptr);
  if (!json) return 0;
  using Checks = loom::LevelAssets::Checks;
  if (auto played = loom::LevelAssets::FromJson(*json, "fuzz", Checks::Playable))
    (void)played->ToJsonText();
  if (auto level = loom::LevelAssets::FromJson(*json, "fuzz", Checks::Structure))
    (void)loom::LevelRules::Check(*level, nullptr);
  return 0;
}
