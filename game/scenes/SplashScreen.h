#pragma once
#include "engine/core/Node.h"

namespace loom {

// The start screen: the game's title over a soft backdrop, with the localized "Loading".
engine::Node* BuildSplashScreen(engine::Node* parent);

}  // namespace loom
