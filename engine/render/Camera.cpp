/*
 * Keeps the list of enabled cameras and converts points between the world, screen pixels and
 * viewport fractions. The point conversions all go through screenMatrix, which is rebuilt on each
 * call from the transform, size, viewport and current Screen size, so a stored result goes stale
 * when one of these changes.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {
std::vector<Camera*>& Registry() {
  static std::vector<Camera*> cameras;
  return cameras;
}
std::uint64_t nextOrder = 0;
}  // namespace

void Camera::Enabled() {
  // Each enabling takes a new number, so a camera switched off and on again becomes the youngest
  // and loses ties it used to win.
  order_ = ++nextOrder;
  Registry().push_back(this);
}

void Camera::Disabled() { std::erase(Registry(), this); }

Camera* Camera::primary() {
  Camera* best = nullptr;
  for (Camera* c : Registry())
    if (c->node()->HasTag(kPrimaryTag) && (!best || c->order_ < best->order_)) best = c;
  return best;
}

std::vector<Camera*> Camera::all() {
  std::vector<Camera*> out = Registry();
  std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) {
    if (a->depth_ != b->depth_) return a->depth_ < b->depth_;
    return a->order_ < b->order_;
  });
  return out;
}

Rect Camera::screenRect() const {
  float W = static_cast<float>(Screen::width()), H = static_cast<float>(Screen::height());
  return {viewport_.x * W, viewport_.y * H, viewport_.width * W, viewport_.height * H};
}

float Camera::aspect() const {
  Rect r = screenRect();
  return r.height > 0 ? r.width / r.height : 1.0f;
}

// The visible height is twice the size: size 5 on a 1920 pixel high viewport gives 1920 / 10 =
// 192.
float Camera::pixelsPerUnit() const { return screenRect().height / (2 * size_); }

Mat4 Camera::viewMatrix() const {
  // Unit scale stands in for the node's own, so scaling the node doesn't change the zoom.
  return Mat4::Compose(transform().position(), transform().rotation(), Vec3::One()).Inverse();
}

Mat4 Camera::screenMatrix() const {
  Rect r = screenRect();
  float k = r.height / (2 * size_);
  Vec2 c = r.center();
  Mat4 toPixels;  // camera space → pixels: scale x, y by k and move to the viewport centre
  toPixels.m[0][0] = k;
  toPixels.m[1][1] = k;
  // With k = 192 and a centre at x = 540, a point one unit right of the camera's axis lands at
  // 732.
  toPixels.m[3][0] = c.x;
  toPixels.m[3][1] = c.y;
  return toPixels * viewMatrix();
}

Vec3 Camera::ToScreen(Vec3 world) const {
  return screenMatrix().ApplyToPoint(world);
}

Vec3 Camera::FromScreen(Vec3 screen) const {
  return screenMatrix().Inverse().ApplyToPoint(screen);
}

Vec3 Camera::ToViewport(Vec3 world) const {
  Vec3 s = ToScreen(world);
  Rect r = screenRect();
  // A viewport without width or height gives 0 on that axis instead of dividing by zero.
  return {r.width > 0 ? (s.x - r.x) / r.width : 0, r.height > 0 ? (s.y - r.y) / r.height : 0, s.z};
}

Vec3 Camera::FromViewport(Vec3 v) const {
  Rect r = screenRect();
  return FromScreen({r.x + v.x * r.width, r.y + v.y * r.height, v.z});
}

Ray Camera::RayThrough(Vec2 screen) const {
  return Ray(FromScreen({screen.x, screen.y, near_}), transform().forward());
}

}  // namespace engine
