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
  order_ = ++nextOrder;
  Registry().push_back(this);
}

void Camera::Disabled() { std::erase(Registry(), this); }

Camera* Camera::main() {
  Camera* best = nullptr;
  for (Camera* c : Registry())
    if (c->node()->CompareTag(kMainCameraTag) && (!best || c->order_ < best->order_)) best = c;
  return best;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out = Registry();
  std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) {
    if (a->depth_ != b->depth_) return a->depth_ < b->depth_;
    return a->order_ < b->order_;
  });
  return out;
}

Rect Camera::pixelRect() const {
  float W = static_cast<float>(Screen::width()), H = static_cast<float>(Screen::height());
  return {viewport_.x * W, viewport_.y * H, viewport_.width * W, viewport_.height * H};
}

float Camera::aspect() const {
  Rect r = pixelRect();
  return r.height > 0 ? r.width / r.height : 1.0f;
}

float Camera::pixelsPerUnit() const { return pixelRect().height / (2 * size_); }

Mat4 Camera::worldToCameraMatrix() const {
  return Mat4::TRS(transform().position(), transform().rotation(), Vec3::One()).Inverse();
}

Mat4 Camera::worldToScreenMatrix() const {
  Rect r = pixelRect();
  float k = r.height / (2 * size_);
  Vec2 c = r.center();
  Mat4 toPixels;  // camera space → pixels: scale x, y by k and move to the viewport centre
  toPixels.m[0][0] = k;
  toPixels.m[1][1] = k;
  toPixels.m[3][0] = c.x;
  toPixels.m[3][1] = c.y;
  return toPixels * worldToCameraMatrix();
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  return worldToScreenMatrix().MultiplyPoint3x4(world);
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  return worldToScreenMatrix().Inverse().MultiplyPoint3x4(screen);
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
  Vec3 s = WorldToScreenPoint(world);
  Rect r = pixelRect();
  return {r.width > 0 ? (s.x - r.x) / r.width : 0, r.height > 0 ? (s.y - r.y) / r.height : 0, s.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 v) const {
  Rect r = pixelRect();
  return ScreenToWorldPoint({r.x + v.x * r.width, r.y + v.y * r.height, v.z});
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
  return Ray(ScreenToWorldPoint({screen.x, screen.y, near_}), transform().forward());
}

}  // namespace engine
