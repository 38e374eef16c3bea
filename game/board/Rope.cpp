/*
 * Draws a waving thread between a fixed start and a target that callers keep moving. InitRope sets
 * the colour and start and empties the line; each MoveToTarget then replaces the target and
 * restarts the routine that redraws every frame. The call marked last also schedules the hide that
 * frees the rope. Hiding stops both the drawing and any pending hide.
 */
#include "game/board/Rope.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/render/PolylineDisplay.h"

namespace loom {

using engine::Vec3;

namespace {
// Shorter vectors count as having no direction, which avoids dividing by a length near zero.
constexpr float kTiny = 1e-5f;
constexpr float kPi = 3.14159265358979f;
}  // namespace

Rope* Rope::Create(engine::Node* parent, std::string name) {
  engine::Node* node = engine::Node::Create(std::move(name), parent);
  node->SetShown(false);
  auto* line = node->Add<engine::PolylineDisplay>();
  line->SetDrawLayer(kSortingLayer);
  line->SetWidths(kWidth, kWidth);
  auto* rope = node->Add<Rope>();
  rope->display = line;
  return rope;
}

engine::PolylineDisplay* Rope::Display() {
  if (!display) display = Get<engine::PolylineDisplay>();
  return display.get();
}

void Rope::Created() {
  // A private material, so colouring one rope never colours another.
  if (!ropeMat) ropeMat = engine::Material::Create("Rope");
}

void Rope::InitRope(Vec3 startTransform, const engine::Color& ropeColor, bool arcFactor) {
  if (!ropeMat) ropeMat = engine::Material::Create("Rope");
  ArcFactor = arcFactor;
  fixedStart = startTransform;
  currentTarget = startTransform;
  ropeMat->SetColor(ropeColor);
  phaseAccumulator = 0;
  if (auto* line = Display()) {
    line->SetColors(ropeColor, ropeColor);
    line->SetWidths(kWidth, kWidth);
    // Nothing is drawn until the first MoveToTarget: no stale thread from the last use.
    line->SetPointCount(0);
  }
}

void Rope::MoveToTarget(Vec3 targetTransform, bool last) {
  // Stops the earlier routine first; two at once would advance the phase twice per frame.
  draw_.Stop();
  currentTarget = targetTransform;
  if (last) {
    // Start and target now coincide, so the thread shrinks to a single spot until it is hidden.
    fixedStart = targetTransform;
    // Dropping an earlier pending hide makes the delay count from the newest last move.
    CancelCalls("DeactiveRope");
    CallLater("DeactiveRope", kHideDelay);
  }
  if (node()->shownInTree()) {
    draw_ = StartRoutine(DrawRoutine());
  } else {
    DrawPoints();
  }
}

// The four weights sum to 1; at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8.
Vec3 Rope::CalculateBezierPoint(float t, Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3) {
  float u = 1 - t;
  return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
}

void Rope::DeactiveRope() { node()->SetShown(false); }

void Rope::Disabled() {
  draw_.Stop();
  // A hide still pending from this use must not hide the rope's next use.
  CancelCalls("DeactiveRope");
}

// With the default settings, length 4.25 gives 8.5, rounded to 8; length 1 gives 2, raised to 5;
// length 12 gives 24, cut to 20. The inner max keeps the clamp's bounds in order if minSegments
// exceeds maxSegments.
int Rope::PointCount(float length) const {
  // nearbyint in the default rounding mode takes halves to the even neighbour.
  long n = std::lrint(std::nearbyint(length * segmentsPerUnit));
  return static_cast<int>(std::clamp<long>(n, minSegments, std::max(minSegments, maxSegments)));
}

void Rope::DrawPoints() {
  engine::PolylineDisplay* line = Display();
  if (!line) return;
  Vec3 delta = currentTarget - fixedStart;
  float length = delta.Length();
  Vec3 dir = length > kTiny ? delta * (1 / length) : Vec3{};
  // Sideways within the xy plane: a thread along +x gets side (0, -1, 0). One running along z gets
  // no side, and so neither bend nor wave.
  Vec3 cross = engine::Cross(dir, Vec3{0, 0, 1});
  float crossLen = cross.Length();
  Vec3 side = crossLen > kTiny ? cross * (1 / crossLen) : Vec3{};

  int n = PointCount(length);
  if (line->pointCount() != n) line->SetPointCount(n);

  Vec3 arc = ArcFactor ? Vec3{0, 1, 0} * (arcHeight * length) : Vec3{};
  Vec3 p0 = fixedStart;
  Vec3 p1 = fixedStart + side * (length * 0.2f) + arc;
  Vec3 p2 = currentTarget - side * (length * 0.2f) + arc;
  Vec3 p3 = currentTarget;
  for (int i = 0; i < n; ++i) {
    // Dividing by n - 1 puts the last point at t = 1, where the wave factor is 0, so the thread
    // ends exactly on the target.
    float t = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0;
    Vec3 base = CalculateBezierPoint(t, p0, p1, p2, p3);
    float wave = std::sin(t * kPi * 2 * waveFrequency + phaseAccumulator);
    line->SetPoint(i, base + side * ((1 - t) * waveAmplitude * wave));
  }
}

// Never finishes by itself; it runs until its handle is stopped.
engine::Routine Rope::DrawRoutine() {
  for (;;) {
    phaseAccumulator += engine::Time::delta() * waveFrequency;
    DrawPoints();
    co_await engine::NextFrame();
  }
}

bool Rope::CallOperation(std::string_view name) {
  static constexpr engine::Operation<Rope> ops[] = {{"DeactiveRope", &Rope::DeactiveRope}};
  return engine::CallFromTable(this, ops, name) || Component::CallOperation(name);
}

}  // namespace loom
