#pragma once
// The transform of a UI node: a rectangle placed relative to its parent's rectangle by anchors
// (fractions of the parent rect), a pivot (fraction of its own rect), an anchored position (the
// pivot's offset from the anchor reference point) and a size delta (size beyond what the
// anchors span). World coordinates of UI are drawable pixels, origin bottom-left, y up.
//
// The local position stays the one truth for where the node is (tweens and game code may move
// it through Transform), so the anchored position is read as local position minus the anchor
// reference point; when the parent's rect changes the node moves with its anchors.
#include <array>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace engine {

class Camera;
class Canvas;

class BoxTransform : public Transform {
 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };

  BoxTransform();

  Vec2 minAnchor() const { return minAnchor_; }
  Vec2 maxAnchor() const { return maxAnchor_; }
  Vec2 pivot() const { return pivot_; }
  Vec2 sizeOffset() const { return sizeOffset_; }
  void SetMinAnchor(Vec2 v);
  void SetMaxAnchor(Vec2 v);
  void SetAnchors(Vec2 min, Vec2 max);
  // Keeps the anchored position, so the rect moves around the pivot point.
  void SetPivot(Vec2 v);
  void SetSizeOffset(Vec2 v);

  Vec2 anchoredPosition() const;
  void SetAnchoredPosition(Vec2 p);
  Vec3 anchoredPositionWithDepth() const;
  void SetAnchoredPositionWithDepth(Vec3 p);

  // The rect in local space: (−pivot × size, size).
  Rect rect() const;
  Vec2 size() const { return size_; }
  // Sets the size along one axis whatever the anchors (adjusts the size delta).
  void SetSizeAlong(Axis axis, float size);
  void SetSize(Vec2 size);
  // Convenience for a fixed-size element: anchors and pivot at `anchor`, at `position`.
  void Place(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivot = {0.5f, 0.5f});
  // Fills the parent (anchors 0..1, size delta 0) inset by the given margins.
  void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

  // Corners in local / world space: bottom-left, top-left, top-right, bottom-right.
  std::array<Vec3, 4> localCorners() const;
  std::array<Vec3, 4> worldCorners() const;
  // The axis-aligned screen rectangle that covers the world corners.
  Rect ScreenBounds() const;

  // Screen point (drawable pixels) → point in this rect's local space, through the plane the
  // rect lies in. A screen-space canvas keeps its own coordinates whatever camera it is given,
  // so `camera` is accepted for symmetry and not used. False when the plane is edge-on.
  bool ScreenToLocal(Vec2 screen, Vec2& local, const Camera* camera = nullptr) const;
  // Screen point → world point on the rect's plane.
  bool ScreenToPlane(Vec2 screen, Vec3& world, const Camera* camera = nullptr) const;
  Vec2 LocalToScreen(Vec2 local) const;
  bool ContainsScreen(Vec2 screen) const;

  // The nearest canvas at or above this node (null when none).
  Canvas* canvas() const;

  // Recomputes placement from the parent's rect (called down the tree when a rect changes).
  void Recalculate();

 protected:
  void ParentChanged(bool keptWorld) override;
  void ChildrenChanged() override;

 private:
  Rect ParentRect() const;
  Vec2 AnchorReference(const Rect& parent) const;
  // Places the node for its current anchored position and recomputes its size; children
  // follow when the rect changed.
  void Apply(Vec2 anchored);

  Vec2 minAnchor_{0.5f, 0.5f};
  Vec2 maxAnchor_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 sizeOffset_{100, 100};
  Vec2 size_{100, 100};
  // The anchor reference point the local position was last measured against.
  Vec2 anchorRef_{};
  // Local position at the last placement by this class. Reparenting that leaves it untouched
  // keeps the anchored position (the local layout values); one that moved it kept the world
  // position, so the anchored position is re-derived.
  Vec2 syncedLocal_{};
  bool placed_ = false;  // placed against a parent at least once
};

}  // namespace engine
