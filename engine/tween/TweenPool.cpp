#include "engine/tween/TweenPool.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

// Time comparisons tolerate the rounding of summed frame deltas.
constexpr double kEps = 1e-6;
// A sequence callback this little past a frame's time runs in that frame (and never again).
constexpr double kStepTolerance = kEps * 0.01;

int g_depth = 0;  // callbacks running now
int g_quiet = 0;  // > 0: jumps that run no callbacks (a sequence rewinding its loop)

// Runs game code (a callback, a getter or setter): what it throws is logged, not passed on.
template <class Fn>
void Guarded(Fn&& fn) {
  ++g_depth;
  try {
    fn();
  } catch (const std::exception& e) {
    Log::Error(std::string("Exception : ") + e.what());
  } catch (...) {
    Log::Error("Exception : unknown");
  }
  --g_depth;
}

void Call(const std::function<void()>& fn) {
  if (fn && g_quiet == 0) Guarded(fn);
}

struct Quiet {
  Quiet() { ++g_quiet; }
  ~Quiet() { --g_quiet; }
  Quiet(const Quiet&) = delete;
  Quiet& operator=(const Quiet&) = delete;
};

float& Axis(Vec3& v, int axis) {
  return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}
void Store(Vec3 v, float* out) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = v.z;
}
void Store(const Quat& q, float* out) {
  out[0] = q.x;
  out[1] = q.y;
  out[2] = q.z;
  out[3] = q.w;
}
Vec3 LoadVec3(const float* v) {
  return {v[0], v[1], v[2]};
}
Quat LoadQuat(const float* v) {
  return {v[0], v[1], v[2], v[3]};
}
bool IsRotation(TweenChannel c) {
  return c == TweenChannel::Rotation || c == TweenChannel::LocalRotation;
}

// Sequences use `duration` for their timeline; everything spans delay + loops × duration.
double Span(const TweenData& d) {
  return d.delay + static_cast<double>(d.duration) * (d.loops < 0 ? 1 : d.loops);
}

void Read(TweenData& d, float* out) {
  if (d.channel == TweenChannel::Custom) {
    if (d.get) Guarded([&] { d.get(out); });
    return;
  }
  auto* t = static_cast<Transform*>(d.target);
  switch (d.channel) {
    case TweenChannel::Position:
      Store(t->position(), out);
      break;
    case TweenChannel::LocalPosition:
      Store(t->localPosition(), out);
      break;
    case TweenChannel::LocalScale:
      Store(t->localScale(), out);
      break;
    case TweenChannel::Rotation:
      Store(t->rotation(), out);
      break;
    case TweenChannel::LocalRotation:
      Store(t->localRotation(), out);
      break;
    case TweenChannel::EulerAngles:
      Store(t->angles(), out);
      break;
    case TweenChannel::LocalEulerAngles:
      Store(t->localAngles(), out);
      break;
    case TweenChannel::Custom:
      break;
  }
  if (d.axis >= 0) out[0] = out[d.axis];
}

void Write(TweenData& d, const float* v) {
  if (d.TargetGone()) return;
  if (d.channel == TweenChannel::Custom) {
    if (d.set) Guarded([&] { d.set(v); });
    return;
  }
  auto* t = static_cast<Transform*>(d.target);
  auto vec = [&](Vec3 current) {
    if (d.axis < 0) return LoadVec3(v);
    Axis(current, d.axis) = v[0];
    return current;
  };
  switch (d.channel) {
    case TweenChannel::Position:
      t->SetPosition(vec(d.axis < 0 ? Vec3{} : t->position()));
      break;
    case TweenChannel::LocalPosition:
      t->SetLocalPosition(vec(t->localPosition()));
      break;
    case TweenChannel::LocalScale:
      t->SetLocalScale(vec(t->localScale()));
      break;
    case TweenChannel::Rotation:
      t->SetRotation(LoadQuat(v));
      break;
    case TweenChannel::LocalRotation:
      t->SetLocalRotation(LoadQuat(v));
      break;
    case TweenChannel::EulerAngles:
      t->SetAngles(LoadVec3(v));
      break;
    case TweenChannel::LocalEulerAngles:
      t->SetLocalAngles(LoadVec3(v));
      break;
    case TweenChannel::Custom:
      break;
  }
}

float Eased(const TweenData& d, float x) {
  if (d.customEase) {
    float r = x;
    Guarded([&] { r = d.customEase(x); });
    return std::isfinite(r) ? r : x;
  }
  return EaseValue(d.ease, x);
}

// Punch: `vibrato` swings of falling size, the first towards the punch, the others
// alternating (the backward ones scaled by the elasticity), ending exactly at zero.
Vec3 PunchOffset(const TweenData& d, float e) {
  const int k = std::max(1, d.vibrato);
  const float s = e * static_cast<float>(k);
  const int j = static_cast<int>(std::floor(s));
  if (j >= k || e <= 0) return {};
  const float size = static_cast<float>(k - j) / static_cast<float>(k);
  const float side = (j % 2 == 0) ? 1.0f : -d.elasticity;
  return LoadVec3(d.given) * (size * side * std::sin(kPi * (s - static_cast<float>(j))));
}

Vec3 ShakeOffset(const TweenData& d, float e) {
  const int k = static_cast<int>(d.points.size()) - 1;
  if (k < 1) return {};
  const float s = e * static_cast<float>(k);
  const int j = static_cast<int>(std::floor(s));
  if (j >= k) return d.points.back();
  if (j < 0) return d.points.front();
  return Lerp(d.points[j], d.points[j + 1], s - static_cast<float>(j));
}

// A random unit direction in the span of `axes` (the axes the strength moves).
Vec3 RandomDirection(Rng& rng, const int* axes, int n) {
  Vec3 v;
  if (n == 1) {
    Axis(v, axes[0]) = rng.Value() < 0.5f ? -1.0f : 1.0f;
  } else if (n == 2) {
    float a = rng.Range(0.0f, 2 * kPi);
    Axis(v, axes[0]) = std::cos(a);
    Axis(v, axes[1]) = std::sin(a);
  } else {
    float z = rng.Range(-1.0f, 1.0f), a = rng.Range(0.0f, 2 * kPi), r = std::sqrt(1 - z * z);
    v = {r * std::cos(a), r * std::sin(a), z};
  }
  return v;
}

// Straight back from `prev`, turned by up to `maxDegrees`.
Vec3 NextDirection(Rng& rng, Vec3 prev, const int* axes, int n, float maxDegrees) {
  const float turn = rng.Range(-maxDegrees, maxDegrees) * kRadPerDeg;
  if (n == 1) {
    Vec3 v;
    float back = Axis(prev, axes[0]) >= 0 ? -1.0f : 1.0f;
    Axis(v, axes[0]) = back * std::cos(turn);
    return v;
  }
  if (n == 2) {
    float x = -Axis(prev, axes[0]), y = -Axis(prev, axes[1]);
    float l = std::sqrt(x * x + y * y);
    if (l < 1e-6f) return RandomDirection(rng, axes, n);
    x /= l;
    y /= l;
    Vec3 v;
    Axis(v, axes[0]) = x * std::cos(turn) - y * std::sin(turn);
    Axis(v, axes[1]) = x * std::sin(turn) + y * std::cos(turn);
    return v;
  }
  Vec3 back = (-prev).Normalized();
  Vec3 pivot = Cross(back, RandomDirection(rng, axes, n)).Normalized();
  if (pivot.Length() < 0.5f) pivot = Cross(back, Vec3{0.577f, 0.577f, 0.577f}).Normalized();
  if (pivot.Length() < 0.5f) return back;
  return Quat::FromAxisAngle(turn * kDegPerRad, pivot) * back;
}

void BuildShake(TweenData& d) {
  const Vec3 strength = LoadVec3(d.given);
  int axes[3], n = 0;
  if (strength.x != 0) axes[n++] = 0;
  if (strength.y != 0) axes[n++] = 1;
  if (strength.z != 0) axes[n++] = 2;
  const int k = std::max(1, d.vibrato) + 1;  // segments: there and back through the waypoints
  d.points.assign(static_cast<std::size_t>(k) + 1, Vec3{});
  if (n == 0) return;
  Rng& rng = Random::Shared();
  const float maxTurn = d.randomnessMode == ShakeSpread::Wide ? d.randomness : d.randomness / 4;
  Vec3 dir;
  for (int i = 1; i < k; ++i) {
    dir = i == 1 ? RandomDirection(rng, axes, n) : NextDirection(rng, dir, axes, n, maxTurn);
    float size = d.fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(k) : 1.0f;
    d.points[static_cast<std::size_t>(i)] = Scale(dir, strength) * size;
  }
}

// Sets the value of loop `loop` at progress `u` in [0, 1].
void Apply(TweenData& d, int loop, float u) {
  float x = (d.loopMode == LoopMode::Alternate && (loop & 1)) ? 1 - u : u;
  float v[4];
  switch (d.shape) {
    case TweenShape::Lerp: {
      const float e = Eased(d, x);
      const float steps = d.loopMode == LoopMode::Continue ? static_cast<float>(loop) : 0;
      for (int i = 0; i < d.dims; ++i) {
        const float change = d.end[i] - d.start[i];
        float value = e == 1 ? d.end[i] : e == 0 ? d.start[i] : d.start[i] + change * e;
        if (steps != 0) value += change * steps;
        v[i] = d.snapped ? std::round(value) : value;
      }
      break;
    }
    case TweenShape::Slerp: {
      const float e = Eased(d, x);
      if (e == 1 || e == 0) {
        for (int i = 0; i < 4; ++i) v[i] = e == 1 ? d.end[i] : d.start[i];
      } else if (d.slerpInvSin == 0) {  // nearly the same orientation
        float c[4];
        for (int i = 0; i < 4; ++i) c[i] = Lerp(d.start[i], d.end[i] * d.slerpSign, e);
        Store(LoadQuat(c).Normalized(), v);
      } else {
        const float wa = std::sin((1 - e) * d.slerpAngle) * d.slerpInvSin;
        const float wb = std::sin(e * d.slerpAngle) * d.slerpInvSin * d.slerpSign;
        for (int i = 0; i < 4; ++i) v[i] = d.start[i] * wa + d.end[i] * wb;
      }
      break;
    }
    case TweenShape::Punch:
    case TweenShape::Shake: {
      float e = Clamp01(Eased(d, x));
      if (d.from) e = 1 - e;
      Vec3 off = d.shape == TweenShape::Punch ? PunchOffset(d, e) : ShakeOffset(d, e);
      if (IsRotation(d.channel)) {
        if (d.snapped) off = {std::round(off.x), std::round(off.y), std::round(off.z)};
        Store(LoadQuat(d.start) * Quat::FromAngles(off), v);
      } else {
        Vec3 p = LoadVec3(d.start) + off;
        if (d.snapped) p = {std::round(p.x), std::round(p.y), std::round(p.z)};
        Store(p, v);
      }
      break;
    }
    case TweenShape::Sequence:
      return;
  }
  Write(d, v);
}

// After the delay: read the start values, work out the end, run WhenStarted.
void Start(TweenData& d) {
  d.started = true;
  switch (d.shape) {
    case TweenShape::Sequence:
      std::stable_sort(d.steps.begin(), d.steps.end(),
                       [](const SequenceStep& a, const SequenceStep& b) { return a.at < b.at; });
      d.position = 0;
      d.zeroPending = true;
      break;
    case TweenShape::Lerp: {
      float cur[4] = {0, 0, 0, 0};
      Read(d, cur);
      for (int i = 0; i < d.dims; ++i) {
        const float g = d.relative ? cur[i] + d.given[i] : d.given[i];
        d.start[i] = d.from ? g : cur[i];
        d.end[i] = d.from ? cur[i] : g;
      }
      break;
    }
    case TweenShape::Slerp: {
      float cur[4] = {0, 0, 0, 1};
      Read(d, cur);
      Quat c = LoadQuat(cur).Normalized(), g = LoadQuat(d.given).Normalized();
      if (d.relative) g = c * g;
      Quat a = d.from ? g : c, b = d.from ? c : g;
      float dot = Dot(a, b);
      // The other sign of the end (the same orientation) may be the shorter way; the end
      // itself is kept, so the last value is exactly the one given.
      d.slerpSign = dot < 0 ? -1.0f : 1.0f;
      dot = std::fabs(dot);
      Store(a, d.start);
      Store(b, d.end);
      d.slerpAngle = std::acos(std::min(dot, 1.0f));
      d.slerpInvSin = dot > 0.9995f ? 0 : 1 / std::sin(d.slerpAngle);
      break;
    }
    case TweenShape::Punch:
    case TweenShape::Shake:
      Read(d, d.start);
      if (d.shape == TweenShape::Shake) BuildShake(d);
      break;
  }
  Call(d.onStart);
}

bool Render(TweenData& d, double t);

// Places every tween of sequence `s` at timeline time `h`. With `holdNew`, tweens that
// begin at `h` and have not started wait (callbacks at `h` run before they read their start).
void MoveChildren(TweenData& s, double h, bool holdNew) {
  auto& pool = TweenPool::Get();
  for (const SequenceStep& step : s.steps) {
    if (step.child == SequenceStep::kNone) continue;
    TweenData& c = pool.At(step.child);
    if (!c.Live()) continue;
    if (c.TargetGone()) {
      pool.End(c, false);
      continue;
    }
    double local = h - step.at;
    if (!c.started && (local < 0 || (holdNew && local <= 0))) continue;
    const double span = Span(c);
    if (local > span) local = span;
    if (c.started && c.elapsed == local && (c.doneFired || local < span)) continue;
    Render(c, local);
    if (!s.Live()) return;
  }
}

// Back to the timeline's start values, quietly (a restart loop).
void Rewind(TweenData& s) {
  Quiet quiet;
  auto& pool = TweenPool::Get();
  for (auto it = s.steps.rbegin(); it != s.steps.rend(); ++it) {
    if (it->child == SequenceStep::kNone) continue;
    TweenData& c = pool.At(it->child);
    if (!c.Live() || !c.started) continue;
    if (c.shape == TweenShape::Sequence) {
      Rewind(c);
      c.position = 0;
      c.zeroPending = true;
    } else {
      Apply(c, 0, 0);
    }
    c.elapsed = -1;
    c.loopsDone = 0;
    c.doneFired = false;
  }
}

// Where a loop's timeline time `h` lies over all loops (a yoyo loop on its way back runs
// its timeline mirrored).
struct LoopPlace {
  double base;
  double length;
  bool mirrored;
  double Overall(double h) const { return base + (mirrored ? length - h : h); }
};

// The timeline played forwards from `a` to `b` (a <= b) within one loop: the callbacks in
// (a, b + kStepTolerance] ([a, …] when `inclusive`). Returns how far it played: `b`, or the
// time of a callback just past `b` that it ran, which is where the next pass must start so
// that the callback does not run again. The sequence's place is kept up to date before each
// callback, so a callback that finishes the sequence does not run the steps before it again.
double PassForward(TweenData& s, double a, double b, bool inclusive, const LoopPlace& place) {
  double reached = b;
  for (std::size_t i = 0; i < s.steps.size(); ++i) {
    const SequenceStep& step = s.steps[i];
    if (step.child != SequenceStep::kNone) continue;
    if (step.at > b + kStepTolerance) break;
    if (step.at < a || (!inclusive && step.at <= a)) continue;
    MoveChildren(s, step.at, true);
    if (!s.Live()) return reached;
    reached = std::max(reached, step.at);
    s.position = place.Overall(step.at);
    Call(step.call);
    if (!s.Live()) return reached;
  }
  MoveChildren(s, b, false);
  return reached;
}

// Backwards from `a` to `b` (a > b): a yoyo loop on its way back.
void PassBackward(TweenData& s, double a, double b, const LoopPlace& place) {
  for (std::size_t i = s.steps.size(); i-- > 0;) {
    const SequenceStep& step = s.steps[i];
    if (step.child != SequenceStep::kNone) continue;
    if (step.at >= a || step.at < b) continue;
    MoveChildren(s, step.at, false);
    if (!s.Live()) return;
    s.position = place.Overall(step.at);
    Call(step.call);
    if (!s.Live()) return;
  }
  MoveChildren(s, b, false);
}

// Moves a sequence's place over its loops to `target`, running what it passes.
void Travel(TweenData& s, double target) {
  const double D = s.duration;
  const bool finite = s.loops >= 0;
  if (D <= 1e-6) {  // a timeline of no length: one pass per loop
    const int want = finite ? s.loops : s.loopsDone + 1;
    while (s.loopsDone < want) {
      PassForward(s, 0, 0, true, {s.position, 0, false});
      if (!s.Live()) return;
      ++s.loopsDone;
      Call(s.onLoop);
      if (!s.Live()) return;
      if (s.loopsDone < want) Rewind(s);
    }
    s.position = target;
    return;
  }
  const bool yoyo = s.loopMode == LoopMode::Alternate;
  for (;;) {
    const double pos = s.position;
    const bool forward = target > pos + 1e-12 || (s.zeroPending && target >= pos - 1e-12);
    // The place may lie a hair past the target: a callback within the tolerance ran early.
    if (!forward && target >= pos - kStepTolerance) return;
    int i = forward ? static_cast<int>(std::floor(pos / D + 1e-9))
                    : static_cast<int>(std::ceil(pos / D - 1e-9)) - 1;
    if (i < 0) i = 0;
    const double ls = i * D, le = ls + D;
    const double seg = forward ? std::min(target, le) : std::max(target, ls);
    const LoopPlace place{ls, D, yoyo && (i & 1)};
    double a = pos - ls, b = seg - ls;
    if (place.mirrored) {
      a = D - a;
      b = D - b;
    }
    const bool inclusive = s.zeroPending && forward;
    s.zeroPending = false;
    double reached = b;
    if (b >= a)
      reached = PassForward(s, a, b, inclusive, place);
    else
      PassBackward(s, a, b, place);
    if (!s.Live()) return;
    // The place is what was played: past `seg` when a callback within the tolerance ran.
    s.position = place.mirrored ? seg : std::max(seg, ls + reached);
    if (forward && s.position >= le - 1e-9) {
      s.position = le;
      s.loopsDone = i + 1;
      Call(s.onLoop);
      if (!s.Live()) return;
      if (finite && i + 1 >= s.loops) return;
      if (!yoyo) {
        Rewind(s);
        s.zeroPending = true;
      }
    } else if (!forward && seg <= ls + 1e-9 && i > 0) {
      s.loopsDone = i;
      if (!yoyo) {  // into the previous loop from its end
        Quiet quiet;
        MoveChildren(s, D, false);
      }
    }
  }
}

bool RenderSequence(TweenData& s, double t) {
  s.elapsed = t;
  double p = t - s.delay;
  if (!s.started) {
    if (p < 0) return false;
    Start(s);
    if (!s.Live()) return false;
  }
  if (p < 0) p = 0;
  const bool finite = s.loops >= 0;
  const double total =
      finite ? static_cast<double>(s.duration) * s.loops : std::numeric_limits<double>::infinity();
  // Within rounding of the end counts as the end, so steps at the very end still run.
  const double target = p >= total - kEps ? total : p;
  Travel(s, target);
  if (!s.Live()) return false;
  Call(s.onUpdate);
  if (!s.Live()) return false;
  if (target == total) {
    if (s.doneFired) return false;
    s.doneFired = true;
    Call(s.onDone);
    return true;
  }
  s.doneFired = false;
  return false;
}

// Places a value tween at `t` seconds from its beginning (delay included). True when it
// reached its end in this call.
bool RenderValue(TweenData& d, double t) {
  d.elapsed = t;
  double p = t - d.delay;
  if (p < 0) {
    if (d.started) {  // a sequence playing back past its beginning
      Apply(d, 0, 0);
      d.loopsDone = 0;
      d.doneFired = false;
    }
    return false;
  }
  if (!d.started) {
    Start(d);
    if (!d.Live()) return false;
  }
  const double T = d.duration;
  const bool finite = d.loops >= 0;
  int loop = 0;
  float u = 1;
  bool atEnd = false;
  if (finite && p >= T * d.loops - kEps) {
    loop = d.loops - 1;
    atEnd = true;
  } else if (T > 0) {
    const double inv = 1.0 / T;
    if (p < T) {  // the first loop, most tweens
      u = static_cast<float>(p * inv);
    } else {
      const double q = std::floor(p * inv);
      loop = q > 1e9 ? 1000000000 : static_cast<int>(q);
      u = std::min(static_cast<float>((p - q * T) * inv), 1.0f);
    }
  }
  Apply(d, loop, u);
  Call(d.onUpdate);
  if (!d.Live()) return false;
  const int completed = atEnd ? d.loops : loop;
  if (completed < d.loopsDone || !d.onLoop) d.loopsDone = completed;
  while (d.loopsDone < completed) {
    ++d.loopsDone;
    Call(d.onLoop);
    if (!d.Live()) return false;
  }
  if (!atEnd) {
    d.doneFired = false;
    return false;
  }
  if (d.doneFired) return false;
  d.doneFired = true;
  Call(d.onDone);
  return true;
}

bool Render(TweenData& d, double t) {
  return d.shape == TweenShape::Sequence ? RenderSequence(d, t) : RenderValue(d, t);
}

}  // namespace

int TweenCallbackDepth() {
  return g_depth;
}

TweenPool& TweenPool::Get() {
  static TweenPool pool;
  return pool;
}

TweenPool::TweenPool() {
  Loop::StageCalls calls;
  calls.advance = [] { Get().Advance(); };
  calls.clear = [] { Get().KillAll(); };
  Loop::InstallStage(Loop::Stage::Tweens, calls);
}

TweenId TweenPool::Create(Object* target, TweenShape shape, TweenChannel channel, int dims,
                          float duration) {
  std::uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    if ((size_ >> kShift) >= chunks_.size())
      chunks_.push_back(std::make_unique<TweenData[]>(kMask + 1));
    index = size_++;
  }
  TweenData& d = At(index);
  d.state = TweenData::State::Live;
  d.shape = shape;
  d.channel = channel;
  d.dims = static_cast<std::uint8_t>(dims);
  d.duration = std::isfinite(duration) && duration > 0 ? duration : 0;
  d.madeFrame = Time::frames();
  d.target = target;
  if (target) d.life = target->life();
  active_.push_back(index);
  ++running_;
  return {index, d.generation};
}

TweenData* TweenPool::Find(TweenId id) {
  if (id.generation == 0 || id.index >= size_) return nullptr;
  TweenData& d = At(id.index);
  return d.generation == id.generation && d.Live() ? &d : nullptr;
}

void TweenPool::End(TweenData& d, bool callbacks) {
  if (!d.Live()) return;
  d.state = TweenData::State::Dead;
  if (!d.nested) --running_;
  dirty_ = true;
  if (callbacks && !d.nested) Call(d.onKilled);
}

void TweenPool::Finish(TweenData& d) {
  if (!d.Live() || d.nested) return;
  if (d.TargetGone()) {
    End(d, false);
    return;
  }
  if (d.loops < 0) {  // forever: finish the loop it is in
    double p = std::max(0.0, d.elapsed - d.delay);
    d.loops = d.duration > 0 ? static_cast<int>(std::min(std::floor(p / d.duration) + 1, 1e9)) : 1;
  }
  Render(d, Span(d));
  if (!d.Live()) return;
  if (!d.doneFired) {
    d.doneFired = true;
    Call(d.onDone);
  }
  End(d, true);
}

void TweenPool::Kill(TweenData& d, bool complete) {
  if (!d.Live()) return;
  if (!d.nested) {
    if (complete)
      Finish(d);
    else
      End(d, true);
    return;
  }
  if (complete && !d.TargetGone()) Render(d, Span(d));
  End(d, false);
}

bool TweenPool::AddStep(TweenData& seq, std::uint32_t child, double at) {
  if (seq.started || seq.nested) {
    Log::Warning("Tween sequence: steps can only be added before it starts or is nested");
    return false;
  }
  if (child == SequenceStep::kNone) {
    seq.steps.push_back({at, SequenceStep::kNone, {}});
    return true;
  }
  TweenData& c = At(child);
  if (&c == &seq || c.nested || c.started || c.elapsed > 0) {
    Log::Warning(
        "Tween sequence: a tween that is nested, running or the sequence itself "
        "cannot be added");
    return false;
  }
  if (c.loops < 0) {
    Log::Warning("Tween sequence: a step with infinite loops plays one loop");
    c.loops = 1;
  }
  c.nested = true;
  c.paused = false;
  --running_;
  dirty_ = true;  // leaves the running list
  seq.steps.push_back({at, child, {}});
  seq.duration = static_cast<float>(std::max<double>(seq.duration, at + Span(c)));
  seq.lastAt = at;
  return true;
}

void TweenPool::Advance() {
  Compact();
  const auto frame = Time::frames();
  const double gameDt = Time::delta(), realDt = Time::realDelta();
  advancing_ = true;
  const std::size_t n = active_.size();
  for (std::size_t i = 0; i < n; ++i) {
    TweenData& d = At(active_[i]);
    if (!d.Live() || d.nested || d.madeFrame >= frame) continue;
    if (d.TargetGone()) {
      End(d, false);
      continue;
    }
    if (d.paused) continue;
    const double dt = d.unscaled ? realDt : gameDt;
    if (dt <= 0) continue;
    if (Render(d, d.elapsed + dt) && d.Live()) End(d, true);
  }
  advancing_ = false;
}

int TweenPool::KillInside(TweenData& seq, const Object* target, bool complete) {
  int n = 0;
  for (std::size_t i = 0; i < seq.steps.size(); ++i) {
    const std::uint32_t child = seq.steps[i].child;
    if (child == SequenceStep::kNone) continue;
    TweenData& c = At(child);
    if (!c.Live()) continue;
    if (c.target == target) {
      Kill(c, complete);
      ++n;
    } else if (c.shape == TweenShape::Sequence) {
      n += KillInside(c, target, complete);
    }
  }
  return n;
}

int TweenPool::KillTarget(const Object* target, bool complete) {
  if (!target) return 0;
  int n = 0;
  // Only the tweens there now: a completion may start new ones on the same target.
  const std::size_t count = active_.size();
  for (std::size_t i = 0; i < count; ++i) {
    TweenData& d = At(active_[i]);
    if (!d.Live() || d.nested) continue;
    if (d.target == target) {
      Kill(d, complete);
      ++n;
    } else if (d.shape == TweenShape::Sequence) {
      n += KillInside(d, target, complete);
    }
  }
  return n;
}

void TweenPool::SetPausedTarget(const Object* target, bool paused) {
  if (!target) return;
  for (std::uint32_t index : active_) {
    TweenData& d = At(index);
    if (d.Live() && !d.nested && d.target == target) d.paused = paused;
  }
}

bool TweenPool::HasTarget(const Object* target) {
  if (!target) return false;
  for (std::uint32_t index : active_) {
    TweenData& d = At(index);
    if (d.Live() && !d.nested && d.target == target) return true;
  }
  return false;
}

void TweenPool::KillAll() {
  for (std::uint32_t i = 0; i < size_; ++i) {
    TweenData& d = At(i);
    if (d.Live()) End(d, false);
  }
  running_ = 0;
  if (!advancing_ && g_depth == 0) Compact();
}

void TweenPool::Compact() {
  if (!dirty_ || g_depth > 0) return;
  dirty_ = false;
  std::size_t w = 0;
  for (std::uint32_t index : active_) {
    TweenData& d = At(index);
    if (d.state == TweenData::State::Dead && !d.nested)
      Free(index);
    else if (d.Live() && !d.nested)
      active_[w++] = index;
  }
  active_.resize(w);
}

void TweenPool::Free(std::uint32_t index) {
  TweenData& d = At(index);
  if (d.state == TweenData::State::Free) return;
  for (const SequenceStep& step : d.steps)
    if (step.child != SequenceStep::kNone) Free(step.child);
  const std::uint32_t generation = d.generation + 1 == 0 ? 1 : d.generation + 1;
  std::vector<Vec3> points = std::move(d.points);
  std::vector<SequenceStep> steps = std::move(d.steps);
  points.clear();
  steps.clear();
  d = TweenData{};
  d.generation = generation;
  d.points = std::move(points);  // keep the capacity for the next shake
  d.steps = std::move(steps);
  free_.push_back(index);
}

}  // namespace engine
