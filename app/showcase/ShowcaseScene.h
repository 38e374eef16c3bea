#pragma once
// The gallery's world: a tilted board of tiles with coils, walls and a tube, an upright picture
// being woven, a deck of spools with threads running to the picture, a sparkle burst, world
// text, and a strip of shaded shapes seen by a second camera.
#include "engine/core/Node.h"
#include "engine/render/ParticleEffect.h"

namespace showcase {

struct SceneHandles {
  engine::ParticleEffect* sparkles = nullptr;
  engine::ParticleEffect* uiCoins = nullptr;  // drawn by the overlay (screen space)
};

SceneHandles BuildScene();

}  // namespace showcase
