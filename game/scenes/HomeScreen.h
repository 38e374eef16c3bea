#pragma once
#include "engine/core/Node.h"

namespace loom {

// The "Home" scene: backdrop, the level path's place with its next levels, the feature
// buttons with their signs, and the bottom bar with the play button. Returns the screen's
// root (it carries HomeUI).
engine::Node* BuildHomeScreen();


}  // namespace loom
