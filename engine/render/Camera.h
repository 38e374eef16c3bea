#pragma once
// An orthographic camera. It looks along its node's forward (+z), with its node's up as up;
// `size` is half the visible height in world units. What it draws lands in its viewport (a
// rectangle of the screen in 0..1 units from the bottom-left). Cameras draw in ascending
// depth; each clears its viewport first unless it clears nothing, then draws the displays on
// the layers of its culling mask, back to front.
//
// Screen points are drawable pixels, origin bottom-left, y up; their z is the view depth (the
// distance in front of the camera along its forward).
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Ray.h"

namespace engine {

enum class CameraClear { SolidColor, Nothing };

class Camera : public Component {
 public:
  static constexpr const char* kMainCameraTag = "MainCamera";

  // The first enabled camera whose node is tagged "MainCamera"; null when there is none.
  static Camera* main();
  // Every enabled camera on an active node, in drawing order (depth, then age).
  static std::vector<Camera*> allCameras();

  float size() const { return size_; }
  void SetSize(float s) { size_ = s > 1e-4f ? s : 1e-4f; }
  Rect viewport() const { return viewport_; }
  void SetViewport(const Rect& r) { viewport_ = r; }
  Color backgroundColor() const { return background_; }
  void SetBackgroundColor(const Color& c) { background_ = c; }
  CameraClear clearFlags() const { return clear_; }
  void SetClearFlags(CameraClear c) { clear_ = c; }
  float depth() const { return depth_; }
  void SetDepth(float d) { depth_ = d; }
  // Bit n set: nodes on layer n are drawn. All layers by default; 0 draws nothing.
  std::uint32_t cullingMask() const { return cullingMask_; }
  void SetCullingMask(std::uint32_t mask) { cullingMask_ = mask; }
  bool DrawsLayer(int layer) const {
    return layer >= 0 && layer < 32 && (cullingMask_ >> layer) & 1u;
  }
  float nearClip() const { return near_; }
  float farClip() const { return far_; }
  void SetClipPlanes(float nearZ, float farZ) { near_ = nearZ; far_ = farZ; }

  // The viewport in drawable pixels.
  Rect pixelRect() const;
  float aspect() const;
  // Pixels per world unit on screen.
  float pixelsPerUnit() const;

  // World → camera space (x right, y up, z forward), without scale.
  Mat4 worldToCameraMatrix() const;
  // World → (x, y drawable pixels, z view depth). Orthographic, so it is affine.
  Mat4 worldToScreenMatrix() const;
  Vec3 WorldToScreenPoint(Vec3 world) const;
  // A screen point (z = view depth) back to the world.
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  // Viewport points: x, y in 0..1 of the viewport, z view depth.
  Vec3 WorldToViewportPoint(Vec3 world) const;
  Vec3 ViewportToWorldPoint(Vec3 viewportPoint) const;
  // The ray through a screen point: from the near plane along the camera's forward.
  Ray ScreenPointToRay(Vec2 screen) const;

 protected:
  void Enabled() override;
  void Disabled() override;

 private:
  float size_ = 5;
  Rect viewport_{0, 0, 1, 1};
  Color background_{0.19f, 0.30f, 0.47f, 1};
  CameraClear clear_ = CameraClear::SolidColor;
  float depth_ = 0;
  std::uint32_t cullingMask_ = 0xFFFFFFFFu;
  float near_ = 0.3f, far_ = 1000;
  std::uint64_t order_ = 0;
};

}  // namespace engine
