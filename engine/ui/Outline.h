#pragma once
// An outline around the element on this node in the effect colour. Text strokes its glyphs
// (width = the larger distance component); other elements get four offset copies beneath.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/MeshModifier.h"

namespace engine {

class Outline : public Component, public MeshModifier {
 public:
  Color effectColor() const { return color_; }
  void SetEffectColor(Color c);
  Vec2 effectDistance() const { return distance_; }
  void SetEffectDistance(Vec2 d);

  void ModifyMesh(UiMesh& mesh, const Graphic& graphic) override;

 protected:
  void Enabled() override { Touch(); }
  void Disabled() override { Touch(); }

 private:
  void Touch();
  Color color_{0, 0, 0, 0.5f};
  Vec2 distance_{1, -1};
};

}  // namespace engine
