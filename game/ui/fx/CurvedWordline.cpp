#include "game/ui/fx/CurvedWordline.h"

#include <cmath>
#include <numbers>

#include "engine/core/Node.h"

namespace loom {

float CurvedWordline::OffsetAt(float x, float minX, float maxX) const {
  float w = maxX - minX;
  float t = w > 0 ? (x - minX) / w : 0.5f;
  switch (mode) {
    case CurveMode::Radius: {
      float r = curveRadius;
      if (std::fabs(r) <= 0.1f) return 0;
      float dx = x - (minX + maxX) / 2;
      // Past the circle's reach (|dx| > |R|) the glyph holds the height of the circle's end, so
      // a text wider than the arc keeps a finite, continuous shape.
      float under = r * r - dx * dx;
      float root = under > 0 ? std::sqrt(under) : 0.f;
      return r >= 0 ? r - root : r + root;
    }
    case CurveMode::Bézier: {
      float u = 1 - t, a = bézierControl1.y, b = bézierControl2.y;
      return 100 * (u * u * u * a + 3 * u * u * t * a + 3 * u * t * t * b + t * t * t * b);
    }
    case CurveMode::SineWave:
      return sineAmplitude * std::sin(2 * std::numbers::pi_v<float> * t * sineFrequency);
  }
  return 0;
}

void CurvedWordline::Bend(engine::TextMesh& mesh) const {
  if (mesh.glyphs.empty()) return;
  const float minX = mesh.bounds.x0, maxX = mesh.bounds.x1;
  for (int i = 0; i < static_cast<int>(mesh.glyphs.size()); ++i)
    if (mesh.glyphs[static_cast<size_t>(i)].visible)
      mesh.ForEachVertex(i, [&](engine::TextVertex& v) { v.y += OffsetAt(v.x, minX, maxX); });
  mesh.MarkChanged();
}

// The text bends itself after every rebuild (a forced one, a new string, a new rect, an atlas
// reset), so the bend is never lost and never applied twice to the same geometry.
void CurvedWordline::Attach() {
  if (!text) text = node()->Get<engine::Text>();
  engine::Text* t = text;
  if (hooked_.get() == t) return;
  if (engine::Text* old = hooked_) old->SetOnRebuilt({});
  hooked_ = t;
  if (t) t->SetOnRebuilt([this](engine::TextMesh& mesh) { Bend(mesh); });
}

void CurvedWordline::RefreshCurve() {
  Attach();
  engine::Text* t = text;
  if (!t) return;
  t->Relayout();
  t->CommitGlyphEdits();
}

void CurvedWordline::ResetCurve() {
  mode = CurveMode::Radius;
  curveRadius = 100;
  arcAngle = 30;
  bézierControl1 = {0.25f, 0.5f};
  bézierControl2 = {0.75f, -0.5f};
  sineAmplitude = 10;
  sineFrequency = 0.5f;
  RefreshCurve();
}

void CurvedWordline::Enabled() {
  Attach();
  RefreshCurve();
}

void CurvedWordline::Update() {
  engine::Text* t = text;
  if (!t || t->text() == _previousText) return;
  _previousText = t->text();
  RefreshCurve();
}

void CurvedWordline::Destroyed() {
  if (engine::Text* t = hooked_) t->SetOnRebuilt({});
  hooked_ = nullptr;
}

}  // namespace loom
