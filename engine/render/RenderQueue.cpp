/*
 * Gathers one camera's triangles and hands them on in drawing order. Each Add reserves the next
 * slice of two shared arrays and records an item with its sort keys; Sort then orders item
 * numbers, leaving items and vertices where they are, and WriteTo copies the slices out in that
 * order. Sort has to run after the last Add or CancelLast and before WriteTo, which walks only the
 * sorted numbers.
 */
#include "engine/render/RenderQueue.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"

namespace engine {

// Matrix, axes and screen rectangle are copied here, but the camera pointer is kept for camera()
// and InDepthRange, so the camera must outlive its use by the queue.
RenderQueue::RenderQueue(const Camera& camera)
    : camera_(&camera),
      worldToScreen_(camera.screenMatrix()),
      forward_(camera.transform().forward()),
      up_(camera.transform().up()),
      right_(camera.transform().right()),
      pixelsPerUnit_(camera.pixelsPerUnit()),
      screenRect_(camera.screenRect()) {}

// Has to refresh every camera value the constructor sets, or one from the previous camera would
// linger.
void RenderQueue::Restart(const Camera& camera) {
  camera_ = &camera;
  worldToScreen_ = camera.screenMatrix();
  forward_ = camera.transform().forward();
  up_ = camera.transform().up();
  right_ = camera.transform().right();
  pixelsPerUnit_ = camera.pixelsPerUnit();
  screenRect_ = camera.screenRect();
  Clear();
}

RenderQueue::ItemSpan RenderQueue::Add(const Display& display, float depth, int vertexCount,
                                       int indexCount, const Texture* texture, BlendMode blend) {
  return Add(display.drawLayer(), display.drawOrder(), depth, vertexCount, indexCount,
             texture, blend);
}

RenderQueue::ItemSpan RenderQueue::Add(int drawLayer, int drawOrder, float depth,
                                       int vertexCount, int indexCount, const Texture* texture,
                                       BlendMode blend) {
  Item it;
  // Depths that agree to a tenth of a millimetre of world space tie, so coplanar sprites fall
  // back to their sorting order instead of to rounding noise.
  it.depthKey = static_cast<std::int64_t>(std::llround(static_cast<double>(depth) * 1e4));
  it.layer = drawLayer;
  it.order = drawOrder;
  it.seq = static_cast<std::uint32_t>(items_.size());
  it.firstVertex = static_cast<std::uint32_t>(vertexCount_);
  it.vertexCount = static_cast<std::uint32_t>(std::max(vertexCount, 0));
  it.firstIndex = static_cast<std::uint32_t>(indexCount_);
  it.indexCount = static_cast<std::uint32_t>(std::max(indexCount, 0));
  it.texture = texture;
  it.blend = blend;
  it.mesh = nullptr;
  items_.push_back(it);
  vertexCount_ += it.vertexCount;
  indexCount_ += it.indexCount;
  // The arrays only grow (what they hold past the counts is stale), so a frame like the last
  // one writes into memory it already has instead of clearing it first.
  if (vertices_.size() < vertexCount_) vertices_.resize(std::max(vertexCount_, vertices_.size() * 2));
  if (indices_.size() < indexCount_) indices_.resize(std::max(indexCount_, indices_.size() * 2));
  // Growing can move both arrays, which is why earlier spans expire. The slice may hold old data,
  // so the caller must fill all it reserved.
  return {vertices_.data() + it.firstVertex, indices_.data() + it.firstIndex};
}

// An empty item holds the mesh's place in the sort. Only the address of `draw` is stored, so it
// must stay alive and in place until WriteTo has run.
void RenderQueue::AddMesh(const Display& display, float depth, const MeshDraw& draw,
                          const Texture* texture, BlendMode blend) {
  Add(display, depth, 0, 0, texture, blend);
  items_.back().mesh = &draw;
}

// Slices are laid out in the order of adding, so moving the counts back to the last item's start
// frees exactly its part. Does nothing on an empty queue.
void RenderQueue::CancelLast() {
  if (items_.empty()) return;
  const Item& it = items_.back();
  vertexCount_ = it.firstVertex;
  indexCount_ = it.firstIndex;
  items_.pop_back();
}

bool RenderQueue::InDepthRange(float depth) const {
  return depth >= camera_->nearClip() && depth <= camera_->farClip();
}

void RenderQueue::Sort() {
  sorted_.resize(items_.size());
  for (std::uint32_t i = 0; i < sorted_.size(); ++i) sorted_[i] = i;
  std::sort(sorted_.begin(), sorted_.end(), [this](std::uint32_t ia, std::uint32_t ib) {
    const Item& a = items_[ia];
    const Item& b = items_[ib];
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.depthKey != b.depthKey) return a.depthKey > b.depthKey;  // farther first
    if (a.order != b.order) return a.order < b.order;
    // std::sort is not stable; the insertion number settles full ties, so equal items keep the
    // order they were added in.
    return a.seq < b.seq;
  });
}

void RenderQueue::WriteTo(DrawList& list) const {
  for (std::uint32_t i : sorted_) {
    const Item& it = items_[i];
    if (it.mesh) {
      list.AddMesh(*it.mesh, it.texture, it.blend);
      continue;
    }
    if (it.indexCount == 0) continue;
    DrawList::Span s = list.Allocate(static_cast<int>(it.vertexCount), static_cast<int>(it.indexCount),
                                     it.texture, it.blend);
    std::copy_n(vertices_.begin() + it.firstVertex, it.vertexCount, s.vertices);
    // Stored indices count from the item's own first vertex; with s.base = 100, index 2 becomes
    // 102.
    for (std::uint32_t k = 0; k < it.indexCount; ++k) s.indices[k] = s.base + indices_[it.firstIndex + k];
  }
}

// The vertex and index arrays keep their size, and resetting the counts marks their contents as
// stale.
void RenderQueue::Clear() {
  vertexCount_ = 0;
  indexCount_ = 0;
  items_.clear();
  sorted_.clear();
}

}  // namespace engine
