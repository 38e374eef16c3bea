/*
 * Lays out a rectangle inside its parent's rectangle from two anchors, a pivot and a size offset,
 * and converts between screen points and that rectangle. The layout setters all end in Apply,
 * which recomputes the cached anchor reference and size, writes the local position and recurses
 * into child boxes. The anchored position is not stored: it is the local position minus the cached
 * reference, so that cache must match the last placement whenever it is read.
 */
#include "engine/ui/BoxTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {
Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
}  // namespace

BoxTransform::BoxTransform() = default;

Rect BoxTransform::ParentRect() const {
  if (auto* p = dynamic_cast<BoxTransform*>(parent())) return p->rect();
  return {};
}

// The reference lies between the anchors at the pivot's fraction. For a parent rect with x -100
// and width 200, anchors 0.25 and 0.75 and pivot 0, it is -100 + 200 × 0.25 = -50.
Vec2 BoxTransform::AnchorReference(const Rect& pr) const {
  Vec2 a{Lerp(minAnchor_.x, maxAnchor_.x, pivot_.x), Lerp(minAnchor_.y, maxAnchor_.y, pivot_.y)};
  return Vec2{pr.x, pr.y} + Mul(pr.size(), a);
}

Vec2 BoxTransform::anchoredPosition() const { return localPosition().xy() - anchorRef_; }

Vec3 BoxTransform::anchoredPositionWithDepth() const {
  Vec2 a = anchoredPosition();
  return {a.x, a.y, localPosition().z};
}

void BoxTransform::SetAnchoredPosition(Vec2 p) { Apply(p); }

void BoxTransform::SetAnchoredPositionWithDepth(Vec3 p) {
  Vec3 lp = localPosition();
  lp.z = p.z;
  // Depth goes in first because Apply rewrites only x and y and carries over the current z.
  SetLocalPositionRaw(lp);
  Apply(p.xy());
}

void BoxTransform::SetMinAnchor(Vec2 v) { SetAnchors(v, maxAnchor_); }
void BoxTransform::SetMaxAnchor(Vec2 v) { SetAnchors(minAnchor_, v); }

void BoxTransform::SetAnchors(Vec2 min, Vec2 max) {
  // The anchored offset is what stays fixed, so the box moves along with its new reference.
  Vec2 anchored = anchoredPosition();
  minAnchor_ = min;
  maxAnchor_ = max;
  Apply(anchored);
}

void BoxTransform::SetPivot(Vec2 v) {
  Vec2 anchored = anchoredPosition();
  pivot_ = v;
  Apply(anchored);
}

void BoxTransform::SetSizeOffset(Vec2 v) {
  Vec2 anchored = anchoredPosition();
  sizeOffset_ = v;
  Apply(anchored);
}

void BoxTransform::SetSizeAlong(Axis axis, float size) {
  Rect pr = ParentRect();
  Vec2 d = sizeOffset_;
  // Inverts the size formula in Apply: for width 150 in a parent 200 wide with anchors 0 and 0.5,
  // the offset is 150 - 100 = 50.
  if (axis == Axis::Horizontal) d.x = size - pr.width * (maxAnchor_.x - minAnchor_.x);
  else d.y = size - pr.height * (maxAnchor_.y - minAnchor_.y);
  SetSizeOffset(d);
}

void BoxTransform::SetSize(Vec2 size) {
  Rect pr = ParentRect();
  SetSizeOffset({size.x - pr.width * (maxAnchor_.x - minAnchor_.x),
                size.y - pr.height * (maxAnchor_.y - minAnchor_.y)});
}

void BoxTransform::Place(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivot) {
  // With both anchors equal the parent's size drops out, so the size offset is the size itself.
  minAnchor_ = maxAnchor_ = anchor;
  pivot_ = pivot;
  sizeOffset_ = size;
  Apply(position);
}

void BoxTransform::Stretch(float left, float bottom, float right, float top) {
  minAnchor_ = {0, 0};
  maxAnchor_ = {1, 1};
  sizeOffset_ = {-(left + right), -(bottom + top)};
  // With the pivot at p the pivot point sits at left + p × (inner width) from the left edge.
  Vec2 anchored{left * (1 - pivot_.x) - right * pivot_.x, bottom * (1 - pivot_.y) - top * pivot_.y};
  Apply(anchored);
}

Rect BoxTransform::rect() const {
  return {-pivot_.x * size_.x, -pivot_.y * size_.y, size_.x, size_.y};
}

void BoxTransform::Apply(Vec2 anchored) {
  Rect pr = ParentRect();
  // Taken before size_ changes, to tell below whether the children need a new layout.
  Rect before = rect();
  anchorRef_ = AnchorReference(pr);
  size_ = Mul(pr.size(), maxAnchor_ - minAnchor_) + sizeOffset_;
  Vec3 lp = localPosition();
  Vec2 p = anchorRef_ + anchored;
  syncedLocal_ = p;
  placed_ = true;
  if (lp.x != p.x || lp.y != p.y) SetLocalPositionRaw({p.x, p.y, lp.z});
  // The recursion ends at boxes whose size comes out unchanged.
  if (!(rect() == before))
    for (int i = 0; i < childCount(); ++i)
      if (auto* c = dynamic_cast<BoxTransform*>(child(i))) c->Recalculate();
}

// The argument is evaluated against the old reference before Apply replaces it, which preserves
// the offset when the parent's rect changes.
void BoxTransform::Recalculate() { Apply(anchoredPosition()); }

void BoxTransform::ParentChanged(bool keptWorld) {
  Vec2 local = localPosition().xy();
  if (!keptWorld) {
    // The local placement stays: keep the anchored position against the new parent.
    Apply(anchoredPosition());
  } else {
    // The world position was kept: take the local position as it is and measure the anchored
    // position against the new parent.
    Rect pr = ParentRect();
    // Must be updated before the subtraction; Apply then adds the same reference back and lands on
    // the kept local position.
    anchorRef_ = AnchorReference(pr);
    Apply(local - anchorRef_);
  }
}

void BoxTransform::ChildrenChanged() {
  // A node just made under us is placed against our rect (moved or reordered ones already are).
  for (int i = 0; i < childCount(); ++i)
    if (auto* c = dynamic_cast<BoxTransform*>(child(i)); c && !c->placed_) c->Recalculate();
}

std::array<Vec3, 4> BoxTransform::localCorners() const {
  Rect r = rect();
  return {Vec3{r.x, r.y, 0}, Vec3{r.x, r.top(), 0}, Vec3{r.right(), r.top(), 0},
          Vec3{r.right(), r.y, 0}};
}

std::array<Vec3, 4> BoxTransform::worldCorners() const {
  auto c = localCorners();
  const Mat4& m = localToWorld();
  for (auto& v : c) v = m.ApplyToPoint(v);
  return c;
}

Rect BoxTransform::ScreenBounds() const {
  auto c = worldCorners();
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (auto& v : c) {
    x0 = std::min(x0, v.x);
    x1 = std::max(x1, v.x);
    y0 = std::min(y0, v.y);
    y1 = std::max(y1, v.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// Solves the plane equation n · (world - o) = 0 for z. On failure `world` is left untouched.
bool BoxTransform::ScreenToPlane(Vec2 screen, Vec3& world, const Camera*) const {
  const Mat4& m = localToWorld();
  Vec3 o = m.translation();
  Vec3 cx{m.m[0][0], m.m[0][1], m.m[0][2]};
  Vec3 cy{m.m[1][0], m.m[1][1], m.m[1][2]};
  Vec3 n = Cross(cx, cy);
  if (std::fabs(n.z) < 1e-9f) return false;  // edge-on or collapsed
  // The screen ray runs along z through (screen.x, screen.y).
  float z = o.z - ((screen.x - o.x) * n.x + (screen.y - o.y) * n.y) / n.z;
  world = {screen.x, screen.y, z};
  return true;
}

bool BoxTransform::ScreenToLocal(Vec2 screen, Vec2& local, const Camera* camera) const {
  Vec3 w;
  if (!ScreenToPlane(screen, w, camera)) return false;
  // Solve o + lx·cx + ly·cy = w on the rect's plane (2×2 normal equations, so a zero z scale
  // does not matter).
  const Mat4& m = localToWorld();
  Vec3 o = m.translation();
  Vec3 cx{m.m[0][0], m.m[0][1], m.m[0][2]};
  Vec3 cy{m.m[1][0], m.m[1][1], m.m[1][2]};
  Vec3 d = w - o;
  float a = Dot(cx, cx), b = Dot(cx, cy), c = Dot(cy, cy);
  // Cramer's rule. With a uniform scale of 2 and d = (10, 6, 0), a = c = 4, b = 0 and det = 16,
  // giving local (5, 3).
  float det = a * c - b * b;
  if (std::fabs(det) < 1e-12f) return false;
  float px = Dot(cx, d), py = Dot(cy, d);
  local = {(c * px - b * py) / det, (a * py - b * px) / det};
  return true;
}

Vec2 BoxTransform::LocalToScreen(Vec2 local) const {
  return localToWorld().ApplyToPoint(Vec3{local.x, local.y, 0}).xy();
}

bool BoxTransform::ContainsScreen(Vec2 screen) const {
  Vec2 l;
  // A box that is edge-on or collapsed contains no point.
  return ScreenToLocal(screen, l) && rect().Contains(l);
}

Canvas* BoxTransform::canvas() const { return node()->GetAbove<Canvas>(true); }

}  // namespace engine
