#include "engine/ui/RawImage.h"

#include <cmath>
#include <vector>

#include "engine/ui/BoxTransform.h"

namespace engine {

namespace {

struct Span {
  float from, to;  // fractions of the element
  float t0, t1;    // texture coordinate within one repeat (0..1)
};

// Splits [a, a + len] (texture units) where it crosses whole repeats. A negative length mirrors.
void Split(float a, float len, std::vector<Span>& out) {
  out.clear();
  if (len == 0) return;
  float lo = std::fmin(a, a + len), hi = std::fmax(a, a + len);
  float total = hi - lo;
  const int kMaxRepeats = 64;  // past this the pattern is too fine to see; stop splitting
  float pos = lo;
  for (int i = 0; pos < hi - 1e-6f && i < kMaxRepeats; ++i) {
    float cell = std::floor(pos + 1e-6f);
    float end = std::fmin(hi, cell + 1);
    if (i == kMaxRepeats - 1) end = hi;
    Span s{(pos - lo) / total, (end - lo) / total, pos - cell, end - cell};
    if (len < 0) s = {1 - s.to, 1 - s.from, s.t1, s.t0};
    out.push_back(s);
    pos = end;
  }
}

}  // namespace

void RawImage::SetUvBounds(Rect r) {
  if (r == uvRect_) return;
  uvRect_ = r;
  MarkMeshDirty();
}

void RawImage::BuildMesh(UiMesh& mesh) {
  BoxTransform* rt = boxTransform();
  if (!rt) return;
  Rect r = rt->rect();
  if (r.width <= 0 || r.height <= 0) return;
  UiMeshPart& part = mesh.Part(texture_.get());
  std::vector<Span> xs, ys;
  Split(uvRect_.x, uvRect_.width, xs);
  Split(uvRect_.y, uvRect_.height, ys);
  for (const Span& sy : ys)
    for (const Span& sx : xs) {
      Rect cell{r.x + r.width * sx.from, r.y + r.height * sy.from, r.width * (sx.to - sx.from),
                r.height * (sy.to - sy.from)};
      // Texture v runs down: y-up coordinate t maps to v = 1 − t.
      part.AddRect(cell, {sx.t0, 1 - sy.t1}, {sx.t1, 1 - sy.t0});
    }
}

}  // namespace engine
