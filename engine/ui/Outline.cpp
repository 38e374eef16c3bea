/*
 * Builds an outline from four tinted, shifted copies of each mesh part, unless the element draws
 * its own. Changing a setting or switching the component on or off marks the node's Graphic dirty
 * so that its mesh is rebuilt.
 */
#include "engine/ui/Outline.h"

#include "engine/core/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Shadow.h"

namespace engine {

void Outline::Touch() {
  if (node())
    if (auto* g = node()->Get<Graphic>()) g->MarkMeshDirty();
}

void Outline::SetColor(Color c) {
  color_ = c;
  Touch();
}

void Outline::SetOffset(Vec2 d) {
  distance_ = d;
  Touch();
}

void Outline::RewriteMesh(UiMesh& mesh, const Graphic& graphic) {
  if (graphic.DrawsOwnOutline()) return;
  std::vector<UiMeshPart> out;
  out.reserve(mesh.parts.size() * 5);
  Vec2 d = distance_;
  for (Vec2 o : {Vec2{d.x, d.y}, Vec2{d.x, -d.y}, Vec2{-d.x, d.y}, Vec2{-d.x, -d.y}})
    for (const auto& p : mesh.parts) out.push_back(Shadow::OffsetCopy(p, o, color_));
  // The originals go last, over the copies, and are moved only after all four copies were made.
  for (auto& p : mesh.parts) out.push_back(std::move(p));
  mesh.parts = std::move(out);
}

}  // namespace engine
