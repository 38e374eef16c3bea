#pragma once
// The navigator's canvas, kept across scene loads: the coin label, the privacy control, every
// panel slot (index = PanelType), the features that own the slide panels, the consent dialog
// and, above everything, the loading overlay.
#include "engine/core/Node.h"

namespace loom {

engine::Node* BuildGenericUI(engine::Node* parent);

// The loading overlay (title art, the typed word and its dots) under `parent`.
engine::Node* BuildLoadingOverlay(engine::Node* parent);

}  // namespace loom
