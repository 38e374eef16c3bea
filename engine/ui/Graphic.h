#pragma once
// Base of drawable UI elements (image, raw image, text): a colour, an optional tint that
// controls lay over it (a pressed button), whether it takes raycasts, and its geometry in local
// space, rebuilt only when something it depends on changed.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UiMesh.h"

namespace engine {

class DrawList;
class BoxTransform;

class Graphic : public Component {
 public:
  Color color() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  float alpha() const { return color_.a; }
  void SetAlpha(float a) { color_.a = a; }
  // Multiplies the colour without changing it (buttons' pressed and disabled looks).
  Color tint() const { return tint_; }
  void SetTint(Color c) { tint_ = c; }
  bool takesTaps() const { return takesTaps_; }
  void SetTakesTaps(bool on) { takesTaps_ = on; }

  BoxTransform* boxTransform() const;

  // The element's geometry in local space, modifiers applied (rebuilt if stale).
  const UiMesh& mesh();
  void MarkMeshDirty() { dirty_ = true; }

  // Whether a point in local space hits the element (inside its rect by default).
  virtual bool HitTest(Vec2 local) const;
  // Whether an Outline on this node is drawn by the element itself (text strokes its glyphs).
  virtual bool DrawsOwnOutline() const { return false; }

  // Appends the element to `list`, mapped to screen pixels by its transform, colours multiplied
  // by `groupAlpha` (the product of the canvas groups above).
  virtual void Draw(DrawList& list, float groupAlpha);

 protected:
  virtual void BuildMesh(UiMesh& mesh) = 0;
  // Subclasses whose geometry can change behind their back (text rewritten by a component)
  // report it here.
  virtual bool GeometryStale() const { return false; }
  void Enabled() override { dirty_ = true; }

 private:
  Color color_ = Color::White();
  Color tint_ = Color::White();
  bool takesTaps_ = true;
  bool dirty_ = true;
  Rect lastRect_;
  UiMesh mesh_;
};

}  // namespace engine
