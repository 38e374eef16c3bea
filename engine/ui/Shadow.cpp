/*
 * Puts a recoloured, shifted copy of each mesh part ahead of the element's own parts; changes to
 * colour or offset mark the graphic's mesh dirty.
 */
#include "engine/ui/Shadow.h"

#include "engine/core/Node.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Shadow::Touch() {
  if (node())
    if (auto* g = node()->Get<Graphic>()) g->MarkMeshDirty();
}

void Shadow::SetColor(Color c) {
  color_ = c;
  Touch();
}

void Shadow::SetOffset(Vec2 d) {
  distance_ = d;
  Touch();
}

UiMeshPart Shadow::OffsetCopy(const UiMeshPart& part, Vec2 offset, Color color) {
  UiMeshPart copy = part;
  copy.colorUse = UiMeshPart::ColorUse::AlphaOnly;
  for (auto& v : copy.vertices) {
    v.position += offset;
    // Alphas multiply: 0.5 on a vertex at 0.5 gives 0.25.
    v.color = color.WithAlpha(color.a * v.color.a);
  }
  return copy;
}

void Shadow::RewriteMesh(UiMesh& mesh, const Graphic&) {
  std::vector<UiMeshPart> out;
  out.reserve(mesh.parts.size() * 2);
  for (const auto& p : mesh.parts) out.push_back(OffsetCopy(p, distance_, color_));
  // Originals are moved only after every copy is taken.
  for (auto& p : mesh.parts) out.push_back(std::move(p));
  mesh.parts = std::move(out);
}

}  // namespace engine
