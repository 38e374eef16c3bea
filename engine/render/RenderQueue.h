#pragma once
// One camera's drawing, being gathered: displays add items (screen-space triangles with one
// texture and one view depth each); the queue sorts them back to front and writes them into a
// DrawList. A mesh sorts its own triangles before adding them, so its parts stay in order.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace engine {

class Camera;
class Display;
class Texture;

class RenderQueue {
 public:
  explicit RenderQueue(const Camera& camera);
  // Starts over for `camera` (a frame's next camera, the next frame), keeping the memory.
  void Restart(const Camera& camera);

  const Camera& camera() const { return *camera_; }
  // World → (drawable pixels x, y, view depth z).
  const Mat4& worldToScreen() const { return worldToScreen_; }
  // The camera's forward (the direction of view) and its up and right, in the world.
  Vec3 viewForward() const { return forward_; }
  Vec3 viewUp() const { return up_; }
  Vec3 viewRight() const { return right_; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  Rect screenRect() const { return screenRect_; }

  struct ItemSpan {
    DrawVertex* vertices;
    std::uint32_t* indices;  // relative to vertices[0]
  };
  // Adds an item of `vertexCount` vertices and `indexCount` indices, drawn at `depth` with the
  // display's sorting layer and order. Items added one after another by one display at one
  // depth stay together. Returns where to write; valid until the next Add.
  ItemSpan Add(const Display& display, float depth, int vertexCount, int indexCount,
               const Texture* texture, BlendMode blend = BlendMode::Alpha);
  // The same with explicit sort keys.
  ItemSpan Add(int drawLayer, int drawOrder, float depth, int vertexCount, int indexCount,
               const Texture* texture, BlendMode blend = BlendMode::Alpha);
  // A mesh the backend draws itself (when drawsMeshes()), at `depth` with the display's keys.
  void AddMesh(const Display& display, float depth, const MeshDraw& draw, const Texture* texture,
               BlendMode blend);
  // Whether the backend moves and lights meshes itself (MeshDraw) instead of taking their
  // shaded screen triangles. Kept across Restart.
  bool drawsMeshes() const { return drawsMeshes_; }
  void SetDrawsMeshes(bool on) { drawsMeshes_ = on; }
  // Drops the last item added (a display that found nothing to draw after all).
  void CancelLast();
  // Whether a depth lies between the camera's clip planes.
  bool InDepthRange(float depth) const;

  void Sort();
  void WriteTo(DrawList& list) const;
  int itemCount() const { return static_cast<int>(items_.size()); }
  void Clear();

 private:
  struct Item {
    std::int64_t depthKey;
    int layer, order;
    std::uint32_t seq;
    std::uint32_t firstVertex, vertexCount, firstIndex, indexCount;
    const Texture* texture;
    BlendMode blend;
    const MeshDraw* mesh;
  };
  bool drawsMeshes_ = false;
  const Camera* camera_;
  Mat4 worldToScreen_;
  Vec3 forward_, up_, right_;
  float pixelsPerUnit_;
  Rect screenRect_;
  std::vector<DrawVertex> vertices_;      // the first vertexCount_ are this frame's
  std::vector<std::uint32_t> indices_;   // the first indexCount_ are this frame's
  std::size_t vertexCount_ = 0, indexCount_ = 0;
  std::vector<Item> items_;
  std::vector<std::uint32_t> sorted_;
};

}  // namespace engine
