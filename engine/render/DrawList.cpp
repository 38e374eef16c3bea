/*
 * Gathers triangles for one pass into a shared vertex array and index array, with a list of
 * commands that says which index run is drawn with which texture, blend and clip. Triangles enter
 * through Allocate, which asks CommandFor to extend the last command or open a new one, so
 * painting order is kept. Meshes enter as commands that only point at the caller's data. The clip
 * stack is read when a command is chosen, so a clip affects what is added after it, not what is
 * already there.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// Rounds half up, as lround does for these non-negative values, without a library call: it
// runs four times per vertex.
std::uint8_t ToByte(float v) {
  // The clamp keeps the cast in range. For example 0.5 gives 127.5 + 0.5 = 128, and 1.0 gives
  // 255.5, cut to 255.
  return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}
Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.right(), b.right()), y1 = std::min(a.top(), b.top());
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}
}  // namespace

Color32 Color32::From(const Color& c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

// Only the last command may grow, since joining an earlier one would change the painting order. A
// mesh command is not extended, so triangles added after a mesh open a new command.
DrawCommand& DrawList::CommandFor(const Texture* texture, BlendMode blend) {
  bool clipped = !clips_.empty();
  Rect clip = clipped ? clips_.back() : Rect{};
  if (!commands_.empty()) {
    DrawCommand& last = commands_.back();
    if (!last.mesh && last.texture == texture && last.blend == blend && last.clipped == clipped &&
        (!clipped || last.clip == clip))
      return last;
  }
  DrawCommand c;
  c.texture = texture;
  c.blend = blend;
  c.clipped = clipped;
  c.clip = clip;
  // The run starts at the present end of the index array, so the caller must append its indices
  // before any other command is opened.
  c.firstIndex = static_cast<std::uint32_t>(indices_.size());
  commands_.push_back(c);
  return commands_.back();
}

DrawList::Span DrawList::Allocate(int vertexCount, int indexCount, const Texture* texture,
                                  BlendMode blend) {
  // This must come before the arrays grow, because a new command takes its first index from their
  // current size. The reference stays valid below, as only the other vectors are resized.
  DrawCommand& cmd = CommandFor(texture, blend);
  auto base = static_cast<std::uint32_t>(vertices_.size());
  std::size_t firstIndex = indices_.size();
  vertices_.resize(vertices_.size() + static_cast<std::size_t>(std::max(vertexCount, 0)));
  indices_.resize(indices_.size() + static_cast<std::size_t>(std::max(indexCount, 0)));
  cmd.indexCount += static_cast<std::uint32_t>(std::max(indexCount, 0));
  // The pointers are taken after both resizes, which may move the storage.
  return {vertices_.data() + base, indices_.data() + firstIndex, base};
}

void DrawList::AddTriangles(std::span<const DrawVertex> vertices,
                            std::span<const std::uint32_t> indices, const Texture* texture,
                            BlendMode blend) {
  // Returning here avoids adding vertices that no index uses.
  if (indices.empty()) return;
  Span s = Allocate(static_cast<int>(vertices.size()), static_cast<int>(indices.size()), texture, blend);
  std::copy(vertices.begin(), vertices.end(), s.vertices);
  for (std::size_t i = 0; i < indices.size(); ++i) s.indices[i] = s.base + indices[i];
}

void DrawList::AddQuad(const DrawVertex& bl, const DrawVertex& tl, const DrawVertex& tr,
                       const DrawVertex& br, const Texture* texture, BlendMode blend) {
  Span s = Allocate(4, 6, texture, blend);
  s.vertices[0] = bl;
  s.vertices[1] = tl;
  s.vertices[2] = tr;
  s.vertices[3] = br;
  // Both triangles share the diagonal from bottom-left to top-right.
  const std::uint32_t q[6] = {0, 1, 2, 0, 2, 3};
  for (int i = 0; i < 6; ++i) s.indices[i] = s.base + q[i];
}

void DrawList::AddRect(const Rect& r, const Color& color, const Texture* texture, const Rect& uv,
                       BlendMode blend) {
  Color32 c = Color32::From(color);
  // v runs down while y runs up, so the top corners take v0 and the bottom corners v1.
  float u0 = uv.x, v0 = uv.y, u1 = uv.x + uv.width, v1 = uv.y + uv.height;
  AddQuad({r.x, r.y, u0, v1, c}, {r.x, r.top(), u0, v0, c}, {r.right(), r.top(), u1, v0, c},
          {r.right(), r.y, u1, v1, c}, texture, blend);
}

void DrawList::AddMesh(const MeshDraw& draw, const Texture* texture, BlendMode blend) {
  if (draw.indexCount < 3) return;
  DrawCommand c;
  c.texture = texture;
  c.mesh = &draw;
  c.blend = blend;
  c.clipped = !clips_.empty();
  if (c.clipped) c.clip = clips_.back();
  // indexCount stays 0, as the triangles are not in this list; readers must test mesh before they
  // skip empty commands.
  c.firstIndex = static_cast<std::uint32_t>(indices_.size());
  commands_.push_back(c);
  meshTriangles_ += draw.indexCount / 3;
}

// Each entry is stored already intersected with those below it, so the top alone is the clip in
// force.
void DrawList::PushClip(const Rect& r) { clips_.push_back(clips_.empty() ? r : Intersect(clips_.back(), r)); }

void DrawList::PopClip() {
  if (!clips_.empty()) clips_.pop_back();
}

void DrawList::Append(const DrawList& other) {
  for (const DrawCommand& c : other.commands_) {
    if (c.mesh) {
      if (c.clipped) PushClip(c.clip);
      AddMesh(*c.mesh, c.texture, c.blend);
      if (c.clipped) PopClip();
      continue;
    }
    // Without indices, lo and hi would keep their starting values and give a meaningless range.
    if (c.indexCount == 0) continue;
    if (c.clipped) PushClip(c.clip);
    // Copy the vertices this command uses, rebased.
    std::uint32_t lo = UINT32_MAX, hi = 0;
    // Finds the span of vertices used: indices 40, 41 and 43 give lo 40 and hi 43, so four
    // vertices are copied, the unused 42 included. With base 10, index 43 becomes 13.
    for (std::uint32_t i = 0; i < c.indexCount; ++i) {
      std::uint32_t v = other.indices_[c.firstIndex + i];
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
    Span s = Allocate(static_cast<int>(hi - lo + 1), static_cast<int>(c.indexCount), c.texture, c.blend);
    std::copy(other.vertices_.begin() + lo, other.vertices_.begin() + hi + 1, s.vertices);
    for (std::uint32_t i = 0; i < c.indexCount; ++i) s.indices[i] = s.base + other.indices_[c.firstIndex + i] - lo;
    if (c.clipped) PopClip();
  }
}

void DrawList::Clear() {
  vertices_.clear();
  indices_.clear();
  commands_.clear();
  // Dropping the clips too keeps a push without its pop from reaching the next use of the list.
  clips_.clear();
  meshTriangles_ = 0;
}

}  // namespace engine
