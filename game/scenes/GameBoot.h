#pragma once
#include "game/scenes/GameOptions.h"

namespace loom {

// Installs the game's house-advert page, registers the scenes in build order ("Loading" 0,
// "Home" 1, "GamePlay" 2), the script commands and dump fields, and loads the first scene.
class GameBoot {
 public:
  static void RegisterScenes();
  static void RegisterScriptHooks();
  static void Boot(const GameOptions& options);
};

}  // namespace loom
