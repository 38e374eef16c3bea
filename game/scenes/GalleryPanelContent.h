#pragma once
// The gallery's panel body and its home control.
#include "engine/core/Node.h"

namespace loom {

// Fills the gallery panel's `body` (a navigator pop panel) with its scrolling grid of frames
// and the large view, and puts the GalleryPanel on it.
void BuildGalleryPanelContent(engine::Node* body);
// The home screen's "Gallery" pill beside the settings button, on the top edge of `root` (the
// home screen's safe area); its own layout, so it stands clear of the title and the coins.
engine::Node* BuildGalleryButton(engine::Node* root);

}  // namespace loom
