#pragma once
#include "engine/core/Node.h"

namespace loom {

// The toast: its own canvas above every screen, a rounded dark box with a bold white line.
// It never takes taps, so the screen under it stays playable.
engine::Node* BuildToast(engine::Node* parent);

}  // namespace loom
