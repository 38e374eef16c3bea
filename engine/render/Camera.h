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

enum class CameraClear { Fill, Keep };

class Camera : public Component {
 public:
  static constexpr const char* kPrimaryTag = "primary camera";

  // The first enabled camera whose node is tagged kPrimaryTag; null when there is none.
  static Camera* primary();
  // Every enabled camera on an active node, in drawing order (depth, then age).
  static std::vector<Camera*> all();

  float size() const { return size_; }
  void SetSize(float s) { size_ = s > 1e-4f ? s : 1e-4f; }
  Rect viewport() const { return viewport_; }
  void SetViewport(const Rect& r) { viewport_ = r; }
  Color clearColor() const { return background_; }
  void SetClearColor(const Color& c) { background_ = c; }
  CameraClear clearMode() const { return clear_; }
  void SetClearMode(CameraClear c) { clear_ = c; }
  float depth() const { return depth_; }
  void SetDepth(float d) { depth_ = d; }
  // Bit n set: nodes on layer n are drawn. All layers by default; 0 draws nothing.
  std::uint32_t layerMask() const { return layerMask_; }
  void SetLayerMask(std::uint32_t mask) { layerMask_ = mask; }
  bool DrawsLayer(int layer) const {
    return layer >= 0 && layer < 32 && (layerMask_ >> layer) & 1u;
  }
  float nearClip() const { return near_; }
  float farClip() const { return far_; }
  void SetClipPlanes(float nearZ, float farZ) { near_ = nearZ; far_ = farZ; }

  // The viewport in drawable pixels.
  Rect screenRect() const;
  float aspect() const;
  // Pixels per world unit on screen.
  float pixelsPerUnit() const;

  // World → camera space (x right, y up, z forward), without scale.
  Mat4 viewMatrix() const;
  // World → (x, y drawable pixels, z view depth). Orthographic, so it is affine.
  Mat4 screenMatrix() const;
  Vec3 ToScreen(Vec3 world) const;
  // A screen point (z = view depth) back to the world.
  Vec3 FromScreen(Vec3 screen) const;
  // Viewport points: x, y in 0..1 of the viewport, z view depth.
  Vec3 ToViewport(Vec3 world) const;
  Vec3 FromViewport(Vec3 viewportPoint) const;
  // The ray through a screen point: from the near plane along the camera's forward.
  Ray RayThrough(Vec2 screen) const;

 protected:
  void Enabled() override;
  void Disabled() override;

 private:
  float size_ = 5;
  Rect viewport_{0, 0, 1, 1};
  Color background_{0.19f, 0.30f, 0.47f, 1};
  CameraClear clear_ = CameraClear::Fill;
  float depth_ = 0;
  std::uint32_t layerMask_ = 0xFFFFFFFFu;
  float near_ = 0.3f, far_ = 1000;
  std::uint64_t order_ = 0;
};

}  // namespace engine
