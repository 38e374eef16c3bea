#pragma once
// Position, rotation and scale of a node relative to its parent, and the node's place among
// its siblings. Every node has exactly one (UI nodes have a BoxTransform).
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Transform : public Component {
 public:
  Transform();

  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p);
  Vec3 position() const;
  void SetPosition(Vec3 p);

  Quat localRotation() const { return localRotation_; }
  void SetLocalRotation(const Quat& q);
  Quat rotation() const;
  void SetRotation(const Quat& q);
  // Degrees, each read back in [0, 360).
  Vec3 localAngles() const { return localRotation_.ToAngles(); }
  void SetLocalAngles(Vec3 degrees) { SetLocalRotation(Quat::FromAngles(degrees)); }
  Vec3 angles() const { return rotation().ToAngles(); }
  void SetAngles(Vec3 degrees) { SetRotation(Quat::FromAngles(degrees)); }

  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s);
  Vec3 worldScale() const;

  const Mat4& localToWorld() const;
  Mat4 worldToLocal() const { return localToWorld().Inverse(); }
  Vec3 PointToWorld(Vec3 p) const { return localToWorld().ApplyToPoint(p); }
  Vec3 PointToLocal(Vec3 p) const { return worldToLocal().ApplyToPoint(p); }
  Vec3 DirectionToWorld(Vec3 d) const { return rotation() * d; }
  Vec3 right() const { return rotation() * Vec3::Right(); }
  Vec3 up() const { return rotation() * Vec3::Up(); }
  Vec3 forward() const { return rotation() * Vec3::Forward(); }

  // Hierarchy.
  Transform* parent() const;
  // Moves under `parent` (null: the scene root) at the end of its children. With
  // `keepWorld` the world position, rotation and scale stay as they were.
  void SetParent(Transform* parent, bool keepWorld = true);
  int childCount() const;
  Transform* child(int index) const;
  int indexInParent() const;
  void MoveToIndex(int index);
  void MoveToFirst() { MoveToIndex(0); }
  void MoveToLast();
  // A direct child by name, or a path "a/b/c" of names.
  Transform* FindChild(std::string_view path) const;
  bool IsBelow(const Transform* ancestor) const;
  Transform* root() const;

 protected:
  // Called after a re-parent (`keptWorld`: the world placement was kept), so subclasses (UI)
  // can recompute their local placement.
  virtual void ParentChanged(bool /*keptWorld*/) {}
  virtual void ChildrenChanged() {}
  void MarkDirty();
  void SetLocalPositionRaw(Vec3 p) { localPosition_ = p; MarkDirty(); }

 private:
  friend class Node;
  friend class World;
  Vec3 localPosition_;
  Quat localRotation_;
  Vec3 localScale_{1, 1, 1};
  mutable Mat4 world_;
  mutable bool dirty_ = true;
};

}  // namespace engine
