/*
 * Turns a texture region, or a plain colour, into the geometry of one UI element. The setters
 * store state and mark the mesh dirty; BuildMesh later reads that state and picks the plain,
 * nine-slice or fill path. SetTexture, SetSprite and ClearSprite all go through SetFrame, which is
 * the one place where the frame changes. A fill uses the same fractions for positions and texture
 * coordinates, so it uncovers the picture instead of squeezing it.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/BoxTransform.h"

namespace engine {

namespace {

// Texture coordinates of a point given as fractions (fx right, fy up) of the frame.
Vec2 UvAt(const Rect& uv, float fx, float fy) {
  // Texture v runs down while fy runs up, hence the flip: fy = 1 (the top) gives v = uv.y, and fy
  // = 0 gives uv.y + uv.height.
  return {uv.x + uv.width * fx, uv.y + uv.height * (1 - fy)};
}

UiVertex At(const Rect& r, const Rect& uv, float fx, float fy) {
  return {{r.x + r.width * fx, r.y + r.height * fy}, UvAt(uv, fx, fy), Color::White()};
}

}  // namespace

void Image::SetFrame(Frame frame) {
  frame_ = std::move(frame);
  // A frame set directly has no sprite behind it, so sprite() must stop reporting the old one.
  sprite_.reset();
  MarkMeshDirty();
}

void Image::SetTexture(TexturePtr texture, float left, float bottom, float right, float top) {
  Frame f;
  // The size is read before the move on the next line leaves `texture` empty.
  if (texture) f.pixelSize = texture->size();
  f.texture = std::move(texture);
  f.border[0] = left;
  f.border[1] = bottom;
  f.border[2] = right;
  f.border[3] = top;
  SetFrame(std::move(f));
}

void Image::SetSprite(std::shared_ptr<const Sprite> sprite) {
  // Null is never skipped: sprite_ is also null after SetTexture, and that bare texture still has
  // to be cleared.
  if (sprite && sprite == sprite_) return;
  Frame f;
  if (sprite && sprite->texture()) {
    f.texture = sprite->texture();
    f.uv = sprite->uvBounds();
    Rect r = sprite->rect();
    // A sprite whose rect has no area counts as the whole texture.
    f.pixelSize = r.width > 0 && r.height > 0 ? r.size() : f.texture->size();
    const SpriteBorder& b = sprite->border();
    f.border[0] = b.left;
    f.border[1] = b.bottom;
    f.border[2] = b.right;
    f.border[3] = b.top;
  }
  SetFrame(std::move(f));
  // Comes after SetFrame, which resets sprite_.
  sprite_ = std::move(sprite);
}

void Image::ClearSprite() { SetFrame({}); }

void Image::SetFillAmount(float f) {
  // Clamped before the comparison, so going from 1 to 1.2 causes no rebuild.
  f = Clamp01(f);
  if (f == fillAmount_) return;
  fillAmount_ = f;
  MarkMeshDirty();
}

void Image::SizeToFrame() {
  if (auto* rt = boxTransform(); rt && frame_.pixelSize.x > 0 && frame_.pixelSize.y > 0)
    rt->SetSize(frame_.pixelSize);
}

Rect Image::DrawingRect(Rect r) const {
  // Without a pixel size there is no aspect to keep; the size checks also keep the divisions below
  // away from zero.
  if (!keepAspect_ || frame_.pixelSize.x <= 0 || frame_.pixelSize.y <= 0 || r.width <= 0 ||
      r.height <= 0)
    return r;
  float spriteAspect = frame_.pixelSize.x / frame_.pixelSize.y;
  float rectAspect = r.width / r.height;
  Vec2 pivot = boxTransform() ? boxTransform()->pivot() : Vec2{0.5f, 0.5f};
  // Shrinks the side that has room to spare and shares the gap out by the pivot. A 200x100 picture
  // in a 100x100 rect has aspect 2 against 1, so its height becomes 50, and a pivot of 0.5 moves
  // it up by 25.
  if (spriteAspect > rectAspect) {
    float h = r.width / spriteAspect;
    r.y += (r.height - h) * pivot.y;
    r.height = h;
  } else {
    float w = r.height * spriteAspect;
    r.x += (r.width - w) * pivot.x;
    r.width = w;
  }
  return r;
}

void Image::BuildMesh(UiMesh& mesh) {
  BoxTransform* rt = boxTransform();
  if (!rt) return;
  Rect r = rt->rect();
  if (r.width <= 0 || r.height <= 0) return;
  UiMeshPart& part = mesh.Part(frame_.texture.get());
  switch (mode_) {
    case Mode::Plain: PlainMesh(part, DrawingRect(r)); break;
    // Nine-slice gets the full rect: keepAspect_ has no effect in this mode.
    case Mode::NineSlice: NineSliceMesh(part, r); break;
    case Mode::Fill: FillMesh(part, DrawingRect(r)); break;
  }
}

void Image::PlainMesh(UiMeshPart& part, Rect r) const {
  part.AddRect(r, UvAt(frame_.uv, 0, 1), UvAt(frame_.uv, 1, 0));
}

void Image::NineSliceMesh(UiMeshPart& part, Rect r) const {
  float l = frame_.border[0] * borderScale_, b = frame_.border[1] * borderScale_;
  float rr = frame_.border[2] * borderScale_, t = frame_.border[3] * borderScale_;
  if (frame_.pixelSize.x <= 0 || frame_.pixelSize.y <= 0 || (l <= 0 && b <= 0 && rr <= 0 && t <= 0)) {
    PlainMesh(part, r);
    return;
  }
  // Borders wider than the rect shrink together so the corners meet.
  if (l + rr > r.width && l + rr > 0) {
    // For example, borders of 20 and 20 in a rect 30 wide give k = 0.75, so each becomes 15 and
    // the middle column vanishes.
    float k = r.width / (l + rr);
    l *= k;
    rr *= k;
  }
  if (b + t > r.height && b + t > 0) {
    float k = r.height / (b + t);
    b *= k;
    t *= k;
  }
  float xs[4] = {r.x, r.x + l, r.right() - rr, r.right()};
  float ys[4] = {r.y, r.y + b, r.top() - t, r.top()};
  // Fractions of the frame at the border lines, for texture coordinates.
  float fx[4] = {0, frame_.border[0] / frame_.pixelSize.x, 1 - frame_.border[2] / frame_.pixelSize.x, 1};
  // Taken from the unscaled border: a 20 px border of a 100 px frame ends at 0.2 of the texture,
  // however wide borderScale_ or the shrinking above makes it on screen.
  float fy[4] = {0, frame_.border[1] / frame_.pixelSize.y, 1 - frame_.border[3] / frame_.pixelSize.y, 1};
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) {
      if (x == 1 && y == 1 && !drawCenter_) continue;
      // Drops cells without area, such as the column of a zero border or a middle squeezed out by
      // the shrinking.
      if (xs[x + 1] - xs[x] <= 0 || ys[y + 1] - ys[y] <= 0) continue;
      Rect cell{xs[x], ys[y], xs[x + 1] - xs[x], ys[y + 1] - ys[y]};
      part.AddRect(cell, UvAt(frame_.uv, fx[x], fy[y + 1]), UvAt(frame_.uv, fx[x + 1], fy[y]));
    }
}

void Image::FillMesh(UiMeshPart& part, Rect r) const {
  float f = fillAmount_;
  if (f <= 0) return;
  if (fillShape_ == FillShape::Around) {
    SweepMesh(part, r);
    return;
  }
  float x0 = 0, x1 = 1, y0 = 0, y1 = 1;  // fractions of the rect kept
  if (fillShape_ == FillShape::Horizontal) {
    // From the right, an amount of 0.25 keeps 0.75 to 1, the last quarter of both rect and
    // picture.
    if (fillStart_ == 1) x0 = 1 - f;
    else x1 = f;
  } else {
    if (fillStart_ == 1) y0 = 1 - f;
    else y1 = f;
  }
  Rect cell{r.x + r.width * x0, r.y + r.height * y0, r.width * (x1 - x0), r.height * (y1 - y0)};
  part.AddRect(cell, UvAt(frame_.uv, x0, y1), UvAt(frame_.uv, x1, y0));
}

void Image::SweepMesh(UiMeshPart& part, Rect r) const {
  if (fillAmount_ >= 1) {
    PlainMesh(part, r);
    return;
  }
  // Swept in the unit square [-1, 1]² and mapped onto the rect, so a quarter of the sweep is a
  // quarter of any rect.
  static constexpr float kStart[4] = {270, 0, 90, 180};  // bottom, right, top, left
  float start = kStart[std::clamp(fillStart_, 0, 3)];
  float sweep = fillAmount_ * 360;
  float dir = sweepClockwise_ ? -1.f : 1.f;
  // Angles swept from the start at which the outline needs a vertex. The square's corners must be
  // among them, or a triangle would cut straight across a corner.
  std::vector<float> steps{0};
  for (float corner : {45.f, 135.f, 225.f, 315.f}) {
    // Turns a corner's angle into its distance along the sweep; the 720 keeps fmod's input
    // positive. Clockwise from the bottom (270), the corner at 225 lies at 45, so an amount of
    // 0.25 gives the steps 0, 45 and 90.
    float t = std::fmod((corner - start) * dir + 720.f, 360.f);
    if (t > 0 && t < sweep) steps.push_back(t);
  }
  steps.push_back(sweep);
  std::sort(steps.begin(), steps.end());

  auto point = [&](float t) {
    float a = (start + dir * t) * kRadPerDeg;
    float dx = std::cos(a), dy = std::sin(a);
    // Dividing by the larger component pushes the point from the circle out to the square's edge:
    // at 45 degrees both become 1, the top right corner.
    float m = std::max(std::fabs(dx), std::fabs(dy));
    float fx = (dx / m + 1) / 2, fy = (dy / m + 1) / 2;
    return At(r, frame_.uv, fx, fy);
  };
  auto centre = static_cast<std::uint32_t>(part.vertices.size());
  part.vertices.push_back(At(r, frame_.uv, 0.5f, 0.5f));
  for (std::size_t i = 0; i < steps.size(); ++i) part.vertices.push_back(point(steps[i]));
  // A fan around the centre: n outline points make n - 1 triangles, so the three steps above give
  // two.
  for (std::uint32_t i = 0; i + 1 < steps.size(); ++i) part.AddTriangle(centre, centre + 1 + i, centre + 2 + i);
}

}  // namespace engine
