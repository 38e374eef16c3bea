#pragma once
#include "engine/core/Node.h"

namespace loom {

// The title art: the game's name in a ring of thread over a soft violet backdrop, with the
// tagline. Fills `parent` (a UI node); the loading overlay stands on it.
engine::Node* BuildSplashScreen(engine::Node* parent);

}  // namespace loom
