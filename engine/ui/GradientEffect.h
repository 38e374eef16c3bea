#pragma once
// Shades the element on its node with a two-colour gradient across its rect (top to bottom, or
// left to right), multiplied into its vertex colours: a screen backdrop without any texture, or
// a title whose letters run from gold to orange. Effect parts (shadows, outlines) keep their
// own colour.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/MeshRewriter.h"

namespace engine {

class GradientEffect : public Component, public MeshRewriter {
 public:
  void SetColors(Color from, Color to);  // top and bottom (or left and right)
  Color from() const { return from_; }
  Color to() const { return to_; }
  void SetHorizontal(bool on);
  bool horizontal() const { return horizontal_; }

  void RewriteMesh(UiMesh& mesh, const Graphic& graphic) override;

 protected:
  void Enabled() override { Touch(); }
  void Disabled() override { Touch(); }

 private:
  void Touch();
  Color from_ = Color::White();
  Color to_ = Color::White();
  bool horizontal_ = false;
};

}  // namespace engine
