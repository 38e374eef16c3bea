#include "game/ui/fx/RawImgMovement.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Time.h"

namespace loom {

void RawImgMovement::Update() {
  if (!img) img = node()->Get<engine::RawImage>();
  engine::RawImage* raw = img;
  if (!raw) return;
  engine::Rect r = raw->uvBounds();
  float dt = engine::Time::delta();
  // The texture repeats, so whole turns make no difference to the picture; dropping them
  // keeps the offsets small and precise however long the screen stays open.
  r.x = std::fmod(r.x + x * dt, 1.f);
  r.y = std::fmod(r.y + y * dt, 1.f);
  raw->SetUvBounds(r);
}

}  // namespace loom
