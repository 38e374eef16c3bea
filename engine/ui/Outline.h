#pragma once
// An outline around the element on this node in the effect colour. Text strokes its glyphs
// (width = the larger distance component); other elements get four offset copies beneath.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/MeshRewriter.h"

namespace engine {

class Outline : public Component, public MeshRewriter {
 public:
  Color color() const { return color_; }
  void SetColor(Color c);
  Vec2 offset() const { return distance_; }
  void SetOffset(Vec2 d);

  void RewriteMesh(UiMesh& mesh, const Graphic& graphic) override;

 protected:
  void Enabled() override { Touch(); }
  void Disabled() override { Touch(); }

 private:
  void Touch();
  Color color_{0, 0, 0, 0.5f};
  Vec2 distance_{1, -1};
};

}  // namespace engine
