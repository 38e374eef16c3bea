// The level reader, both ways the game and levelcheck load a level, then levelcheck's rules on
// whatever loads.
#include "game/level/LevelAssets.h"
#include "game/tools/LevelRules.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  loomfuzz::SilenceLog();
  const auto text = loomfuzz::AsText(data, size);
  auto played = loom::LevelAssets::FromText(text, "fuzz", loom::LevelAssets::Checks::Playable);
  if (played) (void)played->ToJsonText();
  if (auto level = loom::LevelAssets::FromText(text, "fuzz", loom::LevelAssets::Checks::Structure))
    (void)loom::LevelRules::Check(*level, nullptr);
  return 0;
}
