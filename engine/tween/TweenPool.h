#pragma once
// Internal: the storage and the stepping of every tween. Public entry points are the handles
// (TweenHandle, Tween, Sequence), the factories (TweenValue.h, TransformTweens.h) and
// TweenSystem.h.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/ShakeSpread.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class Transform;

// Where a tween's value lives. Everything but Custom is a property of a Transform target.
enum class TweenChannel : std::uint8_t {
  Custom,
  Position,
  LocalPosition,
  LocalScale,
  Rotation,          // quaternion
  LocalRotation,     // quaternion
  EulerAngles,       // degrees, unwrapped (full turns)
  LocalEulerAngles,  // degrees, unwrapped (full turns)
};

// How a tween turns progress into a value.
enum class TweenShape : std::uint8_t {
  Lerp,      // componentwise, 1 to 4 floats
  Slerp,     // quaternion, the shortest way
  Punch,     // decaying swings around the start (offset in `given`)
  Shake,     // random waypoints around the start (strength in `given`)
  Sequence,  // a timeline of steps
};

struct SequenceStep {
  double at = 0;
  std::uint32_t child = kNone;  // pool index of a tween, or kNone for a callback
  std::function<void()> call;
  static constexpr std::uint32_t kNone = 0xffffffffu;
};

struct TweenData {
  enum class State : std::uint8_t { Free, Live, Dead };

  // What every frame reads comes first, so a running tween touches few cache lines.
  State state = State::Free;
  TweenShape shape = TweenShape::Lerp;
  TweenChannel channel = TweenChannel::Custom;
  std::int8_t axis = -1;  // per-axis transform tweens: 0, 1, 2
  std::uint8_t dims = 1;
  Ease ease = kDefaultEase;
  LoopMode loopMode = LoopMode::Repeat;
  bool nested = false;  // driven by a sequence
  bool started = false;
  bool paused = false;
  bool unscaled = false;
  bool relative = false;
  bool from = false;
  bool snapped = false;
  bool doneFired = false;
  bool zeroPending = false;  // sequences: steps at the loop's time 0 are still to run
  int loops = 1;             // -1: forever
  int loopsDone = 0;
  float delay = 0;
  float duration = 0;  // one loop; sequences: the timeline's length
  double elapsed = 0;  // time since it began, delay included
  std::uint64_t madeFrame = 0;
  Object* target = nullptr;
  std::shared_ptr<Object::Life> life;

  float start[4] = {0, 0, 0, 0};
  float end[4] = {0, 0, 0, 0};
  float slerpAngle = 0;   // radians between start and end (quaternion tweens)
  float slerpInvSin = 0;  // 1 / sin(slerpAngle); 0: close enough to lerp
  float slerpSign = 1;    // -1: turn towards the end's other sign (the shorter way)
  std::function<void(const float*)> set;
  EaseFunction customEase;
  std::function<void()> onUpdate, onLoop;

  std::uint32_t generation = 1;
  float given[4] = {0, 0, 0, 0};  // the value passed in: end, offset, punch or strength
  double position = 0;            // sequences: place over all loops

  // Punches and shakes.
  int vibrato = 10;
  float elasticity = 1;
  float randomness = 90;
  bool fadeOut = true;
  ShakeSpread randomnessMode = ShakeSpread::Wide;
  std::vector<Vec3> points;

  std::function<void(float*)> get;
  std::function<void()> onStart, onDone, onKilled;

  // Sequences.
  std::vector<SequenceStep> steps;
  double lastAt = 0;

  bool Live() const { return state == State::Live; }
  bool TargetGone() const { return life && (!life->alive || life->destroying); }
};

class TweenPool {
 public:
  static TweenPool& Get();

  // A new live tween in the running list, with defaults.
  TweenId Create(Object* target, TweenShape shape, TweenChannel channel, int dims, float duration);
  // The tween behind `id` while it is live; null once it ended.
  TweenData* Find(TweenId id);
  TweenData& At(std::uint32_t index) { return chunks_[index >> kShift][index & kMask]; }
  TweenId IdOf(std::uint32_t index) { return {index, At(index).generation}; }

  void Advance();
  // Ends `d`; `callbacks`: runs WhenKilled.
  void End(TweenData& d, bool callbacks);
  void Finish(TweenData& d);
  // Kill by handle or target: a tween inside a sequence leaves its timeline (with `complete`
  // after jumping to its end); any other ends as by End, or by Finish with `complete`.
  void Kill(TweenData& d, bool complete);
  // Puts `child` into the sequence `seq` at `at`; false (with a warning) if it cannot go there.
  bool AddStep(TweenData& seq, std::uint32_t child, double at);
  int KillTarget(const Object* target, bool complete);
  void SetPausedTarget(const Object* target, bool paused);
  bool HasTarget(const Object* target);
  void KillAll();
  std::size_t RunningCount() const { return running_; }

 private:
  static constexpr std::uint32_t kShift = 8, kMask = (1u << kShift) - 1;
  TweenPool();  // installs the loop's tween stage
  void Compact();
  void Free(std::uint32_t index);
  int KillInside(TweenData& seq, const Object* target, bool complete);

  std::vector<std::unique_ptr<TweenData[]>> chunks_;  // stable addresses while growing
  std::uint32_t size_ = 0;
  std::vector<std::uint32_t> free_;
  std::vector<std::uint32_t> active_;  // top-level tweens in the order they were made
  std::size_t running_ = 0;
  bool dirty_ = false;  // some tween ended and waits to be freed
  bool advancing_ = false;
};

// The depth of tween callbacks running now; storage is freed only at depth 0.
int TweenCallbackDepth();

}  // namespace engine
