/*
 * Keeps a node's local placement and derives world values from the parent chain. The world matrix
 * is cached: a setter marks the node and its descendants dirty, and localToWorld rebuilds it on
 * the next read, parents first. World rotation and scale are instead recomputed on each call.
 * Re-parenting and reordering move the owning pointer between or within child lists, then notify
 * the transforms involved.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {

Transform::Transform() = default;

void Transform::MarkDirty() {
  // A dirty node's descendants are already dirty, since a rebuild cleans the ancestors first, so
  // the walk can stop here.
  if (dirty_) return;
  dirty_ = true;
  for (auto& c : node()->children_) c->transform_->MarkDirty();
}

void Transform::SetLocalPosition(Vec3 p) {
  localPosition_ = p;
  MarkDirty();
}

void Transform::SetLocalRotation(const Quat& q) {
  localRotation_ = q.Normalized();
  MarkDirty();
}

void Transform::SetLocalScale(Vec3 s) {
  localScale_ = s;
  MarkDirty();
}

const Mat4& Transform::localToWorld() const {
  if (dirty_) {
    Mat4 local = Mat4::Compose(localPosition_, localRotation_, localScale_);
    Transform* p = parent();
    world_ = p ? p->localToWorld() * local : local;
    dirty_ = false;
  }
  return world_;
}

Vec3 Transform::position() const { return localToWorld().translation(); }

void Transform::SetPosition(Vec3 p) {
  Transform* par = parent();
  // Converts through the parent's inverse matrix; a root takes the world position as it is.
  SetLocalPosition(par ? par->PointToLocal(p) : p);
}

Quat Transform::rotation() const {
  Quat q = localRotation_;
  // Each ancestor goes on the left, so the local rotation applies first and the root's last.
  for (Transform* p = parent(); p; p = p->parent()) q = p->localRotation_ * q;
  return q;
}

void Transform::SetRotation(const Quat& q) {
  Transform* par = parent();
  SetLocalRotation(par ? par->rotation().Inverse() * q : q);
}

Vec3 Transform::worldScale() const {
  Vec3 s = localScale_;
  for (Transform* p = parent(); p; p = p->parent()) s = Scale(s, p->localScale_);
  return s;
}

Transform* Transform::parent() const {
  Node* p = node()->parent_;
  return p ? p->transform_ : nullptr;
}

void Transform::SetParent(Transform* newParent, bool keepWorld) {
  Node* self = node();
  Node* target = newParent ? newParent->node() : nullptr;
  // Already under this parent: just moves to the end, with no ParentChanged call or activation
  // pass. A root re-parented to null goes on through the full path below.
  if (target == self->parent_ && target) {
    MoveToLast();
    return;
  }
  for (Node* a = target; a; a = a->parent_)
    if (a == self) return;  // cannot move under its own subtree

  // Read before unlinking, because these depend on the old parent chain.
  Vec3 wp = position();
  Quat wr = rotation();
  Vec3 ws = worldScale();

  // Take ownership out of the old place.
  std::unique_ptr<Node> owned;
  Node* oldParent = self->parent_;
  Scene* scene = self->scene();
  auto& from = oldParent ? oldParent->children_ : scene->roots_;
  auto it = std::find_if(from.begin(), from.end(), [&](auto& n) { return n.get() == self; });
  if (it == from.end()) return;
  owned = std::move(*it);
  from.erase(it);
  if (oldParent) oldParent->transform_->ChildrenChanged();

  if (target) {
    self->parent_ = target;
    // A child holds no scene pointer of its own; roots do.
    self->scene_ = nullptr;
    target->children_.push_back(std::move(owned));
  } else {
    self->parent_ = nullptr;
    self->scene_ = scene;
    scene->roots_.push_back(std::move(owned));
  }
  // Cleared so that MarkDirty does not return early and visits the children.
  dirty_ = false;
  MarkDirty();
  if (keepWorld) {
    Transform* p = parent();
    Quat pr = p ? p->rotation() : Quat{};
    Vec3 ps = p ? p->worldScale() : Vec3::One();
    localRotation_ = (pr.Inverse() * wr).Normalized();
    // A parent scale near zero divides as 1. With world scale 6 and parent scale 2, the local
    // scale becomes 3.
    auto safe = [](float v) { return std::fabs(v) < 1e-12f ? 1.0f : v; };
    localScale_ = {ws.x / safe(ps.x), ws.y / safe(ps.y), ws.z / safe(ps.z)};
    localPosition_ = p ? p->PointToLocal(wp) : wp;
    MarkDirty();
  }
  // Activation follows the new parent.
  std::vector<Node*> became;
  bool changed = false;
  // With no parent, visibility is worked out as if under a shown one.
  self->RefreshActive(target ? target->shownInTree_ : true, became, changed);
  if (!became.empty()) {
    if (self->shownInTree_) World::Get().ActivateComponents(became);
    else World::Get().DeactivateComponents(became);
  }
  ParentChanged(keepWorld);
  if (target) target->transform_->ChildrenChanged();
}

int Transform::childCount() const { return node()->childCount(); }

Transform* Transform::child(int index) const {
  Node* c = node()->child(index);
  return c ? c->transform_ : nullptr;
}

int Transform::indexInParent() const {
  Node* self = node();
  const auto& sib = self->parent_ ? self->parent_->children_ : self->scene()->roots();
  for (std::size_t i = 0; i < sib.size(); ++i)
    if (sib[i].get() == self) return static_cast<int>(i);
  return -1;
}

void Transform::MoveToIndex(int index) {
  Node* self = node();
  auto& sib = self->parent_ ? self->parent_->children_ : self->scene()->roots_;
  int cur = indexInParent();
  if (cur < 0) return;
  // The index is the final position, counted after removal: moving A to 2 in A B C D gives B C A
  // D.
  index = std::clamp(index, 0, static_cast<int>(sib.size()) - 1);
  if (index == cur) return;
  auto owned = std::move(sib[cur]);
  sib.erase(sib.begin() + cur);
  sib.insert(sib.begin() + index, std::move(owned));
  if (self->parent_) self->parent_->transform_->ChildrenChanged();
}

void Transform::MoveToLast() {
  Node* self = node();
  int n = self->parent_ ? self->parent_->childCount() : self->scene()->rootCount();
  MoveToIndex(n - 1);
}

Transform* Transform::FindChild(std::string_view path) const {
  // Follows the first child that matches each name, without trying later siblings of the same
  // name. An empty path gives null, and "a/" finds the same child as "a".
  const Transform* cur = this;
  while (!path.empty() && cur) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (auto& c : cur->node()->children_)
      if (c->name() == part) {
        next = c->transform_;
        break;
      }
    cur = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(cur == this ? nullptr : cur);
}

// Counts a transform as below itself; a null ancestor gives false.
bool Transform::IsBelow(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent())
    if (t == ancestor) return true;
  return false;
}

Transform* Transform::root() const {
  const Transform* t = this;
  while (t->parent()) t = t->parent();
  return const_cast<Transform*>(t);
}

}  // namespace engine
