#pragma once
// Loomlight's names as the engine's platform layer uses them: the window title, the audio
// client, the HTTP user agent ("Loomlight/<version>"), the data folder (~/.local/share/loomlight,
// $LOOMLIGHT_DATA_DIR), the asset folder variable ($LOOMLIGHT_ASSETS) and the usage line.
// Every program of the game installs it first thing in main.
#include "engine/core/AppIdentity.h"

namespace loom {

class GameIdentity {
 public:
  GameIdentity() = delete;

  static engine::AppIdentity Get();
  // Hands it to the engine (engine::AppIdentity::Set).
  static void Install();
};

}  // namespace loom
