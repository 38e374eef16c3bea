#pragma once
// Bends a one-line UI text along a curve by moving each glyph's vertices up or down: a
// circular arc, a cubic Bézier profile or a sine wave. Every bend starts from the flat layout,
// so refreshing never accumulates, and the bend is put back after any relayout of the text.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace loom {

class CurvedWordline : public engine::Component {
 public:
  enum class CurveMode { Radius = 0, Bézier = 1, SineWave = 2 };

  CurveMode mode = CurveMode::Radius;
  // Its sign picks the bend: positive lifts the ends, negative lowers them.
  float curveRadius = 100;
  float arcAngle = 30;  // kept with the settings; the bend does not use it
  engine::Vec2 bézierControl1{0.25f, 0.5f};   // only y is used
  engine::Vec2 bézierControl2{0.75f, -0.5f};  // only y is used
  float sineAmplitude = 10;
  float sineFrequency = 0.5f;  // waves across the text's width
  engine::Ref<engine::Text> text;
  std::string _previousText;
  float _prevRadius = 100, _prevArcAngle = 30;

  // Regenerates the text's flat geometry and bends it.
  void RefreshCurve();
  // Back to the initial settings, then refresh.
  void ResetCurve();

  // The vertical offset of a vertex at `x` for a text spanning minX … maxX.
  float OffsetAt(float x, float minX, float maxX) const;

 protected:
  void Enabled() override;
  void Update() override;
  void Destroyed() override;

 private:
  void Bend(engine::TextMesh& mesh) const;
  void Attach();

  engine::Ref<engine::Text> hooked_;
};

}  // namespace loom
