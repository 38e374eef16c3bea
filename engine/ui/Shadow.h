#pragma once
// A drop shadow: a copy of the element's geometry (outline included) offset by the effect
// distance, in the effect colour, drawn beneath it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/MeshRewriter.h"

namespace engine {

struct UiMeshPart;

class Shadow : public Component, public MeshRewriter {
 public:
  Color color() const { return color_; }
  void SetColor(Color c);
  Vec2 offset() const { return distance_; }
  void SetOffset(Vec2 d);

  void RewriteMesh(UiMesh& mesh, const Graphic& graphic) override;

  // An offset copy of `part` in `color` (vertex alpha kept), for shadows and outlines.
  static UiMeshPart OffsetCopy(const UiMeshPart& part, Vec2 offset, Color color);

 protected:
  void Enabled() override { Touch(); }
  void Disabled() override { Touch(); }

 private:
  void Touch();
  Color color_{0, 0, 0, 0.5f};
  Vec2 distance_{1, -1};
};

}  // namespace engine
