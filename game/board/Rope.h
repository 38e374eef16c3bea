#pragma once
// A coloured, gently waving thread from a fixed start to a moving end: an S-shaped cubic curve
// (inner control points pushed to opposite sides by a fifth of its length), optionally lifted
// into an arc, with a travelling sine wave that is strongest at the start and fades to nothing
// at the end. Drawn by the node's PolylineDisplay, redrawn every frame by a routine that
// MoveToTarget restarts. Ropes live in RopeController's pool: hidden = free.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/routine/Routine.h"

namespace engine {
class PolylineDisplay;
}

namespace loom {

class Rope : public engine::Component {
 public:
  // Sorting layer of threads: above the picture's frame (1) and pixels (2).
  static constexpr int kSortingLayer = 3;
  static constexpr float kWidth = 0.2f;
  static constexpr float kHideDelay = 0.5f;  // after the last MoveToTarget

  float waveAmplitude = 0.1f;
  float waveFrequency = 2;
  float arcHeight = 0.5f;
  float segmentsPerUnit = 2;
  int minSegments = 5;
  int maxSegments = 20;
  float phaseAccumulator = 0;
  bool ArcFactor = false;
  engine::Vec3 fixedStart;
  engine::Vec3 currentTarget;
  engine::MaterialPtr ropeMat;
  engine::Ref<engine::PolylineDisplay> display;  // scene content; the node's own if unset

  // A rope node (hidden, with its display) under `parent`, for a pool.
  static Rope* Create(engine::Node* parent, std::string name = "Rope");

  void InitRope(engine::Vec3 startTransform, const engine::Color& ropeColor, bool arcFactor);
  void MoveToTarget(engine::Vec3 targetTransform, bool last);
  static engine::Vec3 CalculateBezierPoint(float t, engine::Vec3 p0, engine::Vec3 p1,
                                           engine::Vec3 p2, engine::Vec3 p3);
  void DeactiveRope();

  // Polyline points for a thread of this length (rounded half to even, then clamped).
  int PointCount(float length) const;
  // Redraws the thread once for the current start, target and phase (no phase step).
  void DrawPoints();
  bool IsDrawing() const { return draw_.IsRunning(); }

  bool CallOperation(std::string_view name) override;

 protected:
  void Created() override;
  void Disabled() override;

 private:
  engine::Routine DrawRoutine();
  engine::PolylineDisplay* Display();

  engine::RoutineHandle draw_;
};

}  // namespace loom
