#pragma once
#include "engine/core/Node.h"

namespace loom {

// The "Home" scene: backdrop, the level path's place with its next levels, the feature
// buttons with their signs, and the bottom bar with the play button. Returns the screen's
// root (it carries HomeUI).
engine::Node* BuildHomeScreen();

// The gameplay screen's stand-in until the level screen lands: a backdrop, the level number
// and a home button that goes home the way the level screen will.
engine::Node* BuildGamePlayPlaceholder();

}  // namespace loom
