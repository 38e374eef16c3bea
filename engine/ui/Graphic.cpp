/*
 * Caches an element's local geometry and copies it into the draw list in screen space. Colour,
 * tint and group alpha are applied while drawing, so changing them needs no rebuild.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Node.h"
#include "engine/render/DrawList.h"
#include "engine/ui/MeshRewriter.h"
#include "engine/ui/BoxTransform.h"

namespace engine {

BoxTransform* Graphic::boxTransform() const { return node()->transformAs<BoxTransform>(); }

const UiMesh& Graphic::mesh() {
  BoxTransform* rt = boxTransform();
  Rect r = rt ? rt->rect() : Rect{};
  if (dirty_ || !(r == lastRect_) || GeometryStale()) {
    // Cleared before building, so a MarkMeshDirty call made during the build still forces another
    // one next time.
    dirty_ = false;
    lastRect_ = r;
    mesh_.Clear();
    BuildMesh(mesh_);
    // Modifiers run in component order on the same mesh, so each works on the result of those
    // before it.
    for (auto& c : node()->components())
      if (auto* m = dynamic_cast<MeshRewriter*>(c.get()); m && c->enabled()) m->RewriteMesh(mesh_, *this);
  }
  return mesh_;
}

bool Graphic::HitTest(Vec2 local) const {
  BoxTransform* rt = boxTransform();
  return rt && rt->rect().Contains(local);
}

void Graphic::Draw(DrawList& list, float groupAlpha) {
  const UiMesh& m = mesh();
  if (m.empty()) return;
  const Mat4& toScreen = transform().localToWorld();
  Color base = color_ * tint_;
  base.a *= groupAlpha;
  // Parts that keep their own colour ignore the element's RGB, yet still take the tint and fade
  // with its alpha.
  Color alphaOnly{tint_.r, tint_.g, tint_.b, color_.a * tint_.a * groupAlpha};
  for (const UiMeshPart& p : m.parts) {
    if (p.indices.empty()) continue;
    const Color& mul = p.colorUse == UiMeshPart::ColorUse::Full ? base : alphaOnly;
    auto span = list.Allocate(static_cast<int>(p.vertices.size()), static_cast<int>(p.indices.size()),
                              p.texture, p.blend);
    for (std::size_t i = 0; i < p.vertices.size(); ++i) {
      const UiVertex& v = p.vertices[i];
      Vec3 w = toScreen.ApplyToPoint(Vec3{v.position.x, v.position.y, 0});
      span.vertices[i] = DrawVertex::Make(w.xy(), v.uv, v.color * mul);
    }
    // Part indices count from the part's own first vertex, so they are shifted to where the span
    // begins in the list.
    for (std::size_t i = 0; i < p.indices.size(); ++i) span.indices[i] = span.base + p.indices[i];
  }
}

}  // namespace engine
