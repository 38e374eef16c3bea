#pragma once
// A handle to a tween or a sequence. Cheap to copy and safe to keep: once the tween has ended
// (completed, killed, or its target destroyed) every call on the handle does nothing and the
// queries read "not active". A default-constructed handle is such an empty handle.
#include <cstdint>
#include <functional>

#include "engine/tween/Ease.h"

namespace engine {

class Object;

// Slot and generation in the tween pool; a reused slot gets a new generation, so old handles
// never reach the new tween.
struct TweenId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0: no tween
  constexpr bool operator==(const TweenId&) const = default;
};

// How a tween with several loops goes from one loop to the next.
enum class LoopMode : std::uint8_t {
  Repeat,      // each loop jumps back to the start value
  Alternate,         // every second loop plays backwards
  Continue,  // each loop goes on from where the previous one ended (value tweens)
};

class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(TweenId id) : id_(id) {}

  TweenId id() const { return id_; }
  // Not yet ended (it may still be waiting out its delay, or paused).
  bool IsAlive() const;
  explicit operator bool() const { return IsAlive(); }
  bool IsPaused() const;
  // Active, not paused, and past its delay.
  bool IsPlaying() const;
  bool IsInSequence() const;
  // The object the tween was made on (null for none or once ended).
  Object* target() const;
  // Seconds of one loop (a sequence: its whole timeline).
  float Duration() const;
  // Time since it began advancing, delay included.
  float Elapsed() const;
  int LoopsDone() const;

  // A paused tween keeps its place and goes on after Play.
  void Pause();
  void Play();
  // Ends the tween where it is, without its completion (with `complete`: as Finish). WhenKilled
  // runs either way.
  void Kill(bool complete = false);
  // Jumps to the end (infinite loops: the end of the current loop), runs what the jump passes
  // (the start when still waiting, a sequence's callbacks, the completion) and ends.
  void Finish();

  bool operator==(const TweenHandle& o) const { return id_ == o.id_; }

 protected:
  void ApplyDelay(float seconds);
  void ApplyLoops(int count, LoopMode mode);
  void ApplyUnscaled(bool on);
  void ApplyEase(Ease ease);
  void ApplyEase(EaseFunction ease);
  void ApplyRelative(bool on);
  void ApplyFrom(bool on);
  void ApplySnapped(bool on);
  enum class Hook { Start, Update, Done, Killed, Loop };
  void ApplyHook(Hook hook, std::function<void()> fn);

  TweenId id_;
};

}  // namespace engine
