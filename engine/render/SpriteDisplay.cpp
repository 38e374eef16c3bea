/*
 * Turns a sprite into screen-space triangles for the render queue. Collect picks a size, builds a
 * matrix from local x–y to screen and drops what is out of depth range or outside the viewport. It
 * then emits one quad, or a 4×4 grid of vertices for nine-slice, queued at the depth of the
 * sprite's centre.
 */
#include "engine/render/SpriteDisplay.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/render/RenderQueue.h"

namespace engine {

Vec2 SpriteDisplay::size() const {
  if (hasSize_) return size_;
  return sprite_ ? sprite_->size() : Vec2{};
}

void SpriteDisplay::Collect(RenderQueue& queue) {
  if (!sprite_ || color_.a <= 0) return;
  const Sprite& sp = *sprite_;
  const Vec2 sz = scaling_ == SpriteScaling::NineSlice ? size() : sp.size();
  const Vec2 pivot = sp.pivot();
  // Puts the pivot at the local origin: a sprite 2 units wide with pivot.x 0.5 spans x from -1 to
  // 1.
  const float x0 = -pivot.x * sz.x, y0 = -pivot.y * sz.y;

  // Local (x, y) → screen.
  Mat4 m;
  if (facing_ == SpriteFacing::Camera) {
    const Transform& t = transform();
    Vec3 s = t.worldScale();
    Vec3 p = t.position();
    // The view's right and up axes replace the node's own, so its rotation is ignored while its
    // scale and position still count. m[2] is left alone because the local points all have z = 0.
    Vec3 rx = queue.viewRight() * s.x, ry = queue.viewUp() * s.y;
    Mat4 local;
    local.m[0][0] = rx.x; local.m[0][1] = rx.y; local.m[0][2] = rx.z;
    local.m[1][0] = ry.x; local.m[1][1] = ry.y; local.m[1][2] = ry.z;
    local.m[3][0] = p.x;  local.m[3][1] = p.y;  local.m[3][2] = p.z;
    m = queue.worldToScreen() * local;
  } else {
    m = queue.worldToScreen() * transform().localToWorld();
  }

  Vec3 centre = m.ApplyToPoint({x0 + sz.x / 2, y0 + sz.y / 2, 0});
  if (!queue.InDepthRange(centre.z)) return;
  // Skip quads wholly outside the viewport.
  {
    Vec3 c[4] = {m.ApplyToPoint({x0, y0, 0}), m.ApplyToPoint({x0 + sz.x, y0, 0}),
                 m.ApplyToPoint({x0, y0 + sz.y, 0}), m.ApplyToPoint({x0 + sz.x, y0 + sz.y, 0})};
    // The quad may be turned on screen, so its bounding box is tested; one that just touches the
    // edge is kept.
    float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
    for (auto& q : c) {
      minX = std::min(minX, q.x); maxX = std::max(maxX, q.x);
      minY = std::min(minY, q.y); maxY = std::max(maxY, q.y);
    }
    Rect r = queue.screenRect();
    if (maxX < r.x || minX > r.right() || maxY < r.y || minY > r.top()) return;
  }

  const Rect uv = sp.uvBounds();
  float u0 = uv.x, u1 = uv.x + uv.width, vTop = uv.y, vBottom = uv.y + uv.height;
  // Flipping swaps texture coordinates, not corners, so the quad stays in place even when the
  // pivot is off centre.
  if (flipX_) std::swap(u0, u1);
  if (flipY_) std::swap(vTop, vBottom);
  const Color32 col = Color32::From(color_);
  const Texture* tex = sp.texture().get();

  const SpriteBorder& b = sp.border();
  // A nine-slice sprite without a border also lands here, stretched to size().
  if (scaling_ == SpriteScaling::Stretch || b.IsZero()) {
    auto span = queue.Add(*this, centre.z, 4, 6, tex, blend_);
    const Vec2 local[4] = {{x0, y0}, {x0, y0 + sz.y}, {x0 + sz.x, y0 + sz.y}, {x0 + sz.x, y0}};
    const Vec2 uvs[4] = {{u0, vBottom}, {u0, vTop}, {u1, vTop}, {u1, vBottom}};
    for (int i = 0; i < 4; ++i) {
      Vec3 p = m.ApplyToPoint({local[i].x, local[i].y, 0});
      span.vertices[i] = {p.x, p.y, uvs[i].x, uvs[i].y, col};
    }
    const std::uint32_t q[6] = {0, 1, 2, 0, 2, 3};
    std::copy_n(q, 6, span.indices);
    return;
  }

  // Nine-slice: borders in world units, shrunk together if the size is smaller than them.
  const float ppu = sp.pixelsPerUnit();
  float bl = b.left / ppu, br = b.right / ppu, bb = b.bottom / ppu, bt = b.top / ppu;
  // Borders of 1 and 3 on a width of 2 give k = 0.5, so they become 0.5 and 1.5 and meet exactly
  // instead of overlapping.
  if (bl + br > sz.x && bl + br > 0) {
    float k = sz.x / (bl + br);
    bl *= k;
    br *= k;
  }
  if (bb + bt > sz.y && bb + bt > 0) {
    float k = sz.y / (bb + bt);
    bb *= k;
    bt *= k;
  }
  const float xs[4] = {x0, x0 + bl, x0 + sz.x - br, x0 + sz.x};
  const float ys[4] = {y0, y0 + bb, y0 + sz.y - bt, y0 + sz.y};
  const float tw = sp.texture() ? static_cast<float>(sp.texture()->width()) : 1;
  const float th = sp.texture() ? static_cast<float>(sp.texture()->height()) : 1;
  float us[4] = {u0, u0 + b.left / tw, u1 - b.right / tw, u1};
  if (flipX_) us[1] = u0 - b.left / tw, us[2] = u1 + b.right / tw;
  float vs[4] = {vBottom, vBottom - b.bottom / th, vTop + b.top / th, vTop};
  if (flipY_) vs[1] = vBottom + b.bottom / th, vs[2] = vTop - b.top / th;
  // 16 grid points and 9 cells of two triangles each: 9 × 6 = 54 indices.
  auto span = queue.Add(*this, centre.z, 16, 54, tex, blend_);
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 4; ++i) {
      Vec3 p = m.ApplyToPoint({xs[i], ys[j], 0});
      span.vertices[j * 4 + i] = {p.x, p.y, us[i], vs[j], col};
    }
  int k = 0;
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      // c is the grid point one row above a. For j = 1, i = 2, a is 6 and c is 10, giving
      // triangles 6, 10, 11 and 6, 11, 7.
      std::uint32_t a = j * 4 + i, c = a + 4;
      const std::uint32_t q[6] = {a, c, c + 1, a, c + 1, a + 1};
      for (auto v : q) span.indices[k++] = v;
    }
}

}  // namespace engine
