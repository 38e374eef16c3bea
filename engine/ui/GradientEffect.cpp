/*
 * Multiplies a two-colour gradient into the vertex colours of the graphic on the same node.
 * Setters and enabling or disabling only mark the mesh dirty; the colours change when the graphic
 * next rebuilds it.
 */
#include "engine/ui/GradientEffect.h"

#include "engine/core/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/BoxTransform.h"

namespace engine {

void GradientEffect::Touch() {
  if (node())
    if (auto* g = node()->Get<Graphic>()) g->MarkMeshDirty();
}

void GradientEffect::SetColors(Color from, Color to) {
  from_ = from;
  to_ = to;
  Touch();
}

void GradientEffect::SetHorizontal(bool on) {
  horizontal_ = on;
  Touch();
}

void GradientEffect::RewriteMesh(UiMesh& mesh, const Graphic& graphic) {
  BoxTransform* rt = graphic.boxTransform();
  if (!rt) return;
  Rect r = rt->rect();
  for (auto& part : mesh.parts) {
    if (part.colorUse != UiMeshPart::ColorUse::Full) continue;
    for (auto& v : part.vertices) {
      // Runs from 0 at the top or left edge to 1 at the opposite one: in a rect from y −100 to
      // 100, a vertex at y 50 gets 0.25. A rect with no extent uses the first colour, and the
      // clamp covers vertices outside the rect.
      float t = horizontal_ ? (r.width > 0 ? (v.position.x - r.x) / r.width : 0)
                            : (r.height > 0 ? (r.top() - v.position.y) / r.height : 0);
      v.color = v.color * Lerp(from_, to_, Clamp01(t));
    }
  }
}

}  // namespace engine
