/*
 * Derives a node's position and uniform scale from a screen rectangle and the primary camera, and
 * leaves both as they were while an input is missing or empty.
 */
#include "game/tools/BoardFit.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace loom {

void BoardFit::Fit() {
  engine::Camera* cam = engine::Camera::primary();
  if (!area || !cam || contentSize.x <= 0 || contentSize.y <= 0) return;
  const engine::Rect r = area->ScreenBounds();
  const float ppu = cam->pixelsPerUnit();
  if (r.width <= 0 || r.height <= 0 || ppu <= 0) return;
  // The tighter axis decides: a 640 x 960 area at 10 pixels per unit with 32 x 32 content gives
  // 0.94 * min(2, 3) = 1.88.
  const float scale =
      margin * std::min(r.width / (contentSize.x * ppu), r.height / (contentSize.y * ppu));
  engine::Vec3 centre = cam->FromScreen({r.center().x, r.center().y, 10});
  engine::Transform& t = node()->transform();
  t.SetPosition({centre.x, centre.y, t.position().z});
  t.SetLocalScale({scale, scale, scale});
}

}  // namespace loom
