/*
 * Forwards calls on a handle to the tween's record in the pool. Each call looks the record up by
 * slot and generation, so a handle whose tween has ended finds nothing and the call has no effect.
 * Settings are written straight into the record; ending a tween goes through the pool, which also
 * runs the callbacks. A tween inside a sequence refuses changes that would upset the timeline
 * driving it.
 */
#include "engine/tween/TweenHandle.h"

#include <cmath>

#include "engine/tween/TweenPool.h"

namespace engine {
namespace {
TweenData* Live(TweenId id) {
  return TweenPool::Get().Find(id);
}
float Seconds(float s) {
  return std::isfinite(s) && s > 0 ? s : 0;
}
}  // namespace

bool TweenHandle::IsAlive() const {
  return Live(id_) != nullptr;
}

bool TweenHandle::IsPaused() const {
  TweenData* d = Live(id_);
  return d && d->paused;
}

bool TweenHandle::IsPlaying() const {
  TweenData* d = Live(id_);
  return d && !d->paused && d->started;
}

bool TweenHandle::IsInSequence() const {
  TweenData* d = Live(id_);
  return d && d->nested;
}

Object* TweenHandle::target() const {
  TweenData* d = Live(id_);
  // The object may be destroyed before the pool has ended the tween, so the stored pointer is
  // checked first.
  return d && !d->TargetGone() ? d->target : nullptr;
}

float TweenHandle::Duration() const {
  TweenData* d = Live(id_);
  return d ? d->duration : 0;
}

float TweenHandle::Elapsed() const {
  TweenData* d = Live(id_);
  // A sequence that restarts its loop sets its children's time to -1, which is reported here as 0.
  return d ? static_cast<float>(std::max(0.0, d->elapsed)) : 0;
}

int TweenHandle::LoopsDone() const {
  TweenData* d = Live(id_);
  return d ? d->loopsDone : 0;
}

void TweenHandle::Pause() {
  if (TweenData* d = Live(id_); d && !d->nested) d->paused = true;
}

void TweenHandle::Play() {
  if (TweenData* d = Live(id_); d && !d->nested) d->paused = false;
}

void TweenHandle::Kill(bool complete) {
  // Inside a sequence, `complete` first moves the tween to its end, and WhenKilled does not run.
  TweenData* d = Live(id_);
  if (d) TweenPool::Get().Kill(*d, complete);
}

void TweenHandle::Finish() {
  if (TweenData* d = Live(id_)) TweenPool::Get().Finish(*d);
}

void TweenHandle::ApplyDelay(float seconds) {
  // The enclosing sequence has already counted the delay in its length, so it is fixed once
  // nested.
  if (TweenData* d = Live(id_); d && !d->started && !d->nested) d->delay = Seconds(seconds);
}

void TweenHandle::ApplyLoops(int count, LoopMode mode) {
  if (TweenData* d = Live(id_); d && !d->nested) {
    // Any negative count becomes -1, which the pool reads as endless.
    d->loops = count < 0 ? -1 : count == 0 ? 1 : count;
    d->loopMode = mode;
  }
}

void TweenHandle::ApplyUnscaled(bool on) {
  // Has no effect inside a sequence, whose own clock moves its steps.
  if (TweenData* d = Live(id_)) d->unscaled = on;
}

void TweenHandle::ApplyEase(Ease ease) {
  if (TweenData* d = Live(id_)) {
    d->ease = ease;
    // The pool prefers a custom curve when there is one, so it must be cleared for the named ease
    // to count.
    d->customEase = nullptr;
  }
}

void TweenHandle::ApplyEase(EaseFunction ease) {
  if (TweenData* d = Live(id_)) d->customEase = std::move(ease);
}

void TweenHandle::ApplyRelative(bool on) {
  // Start and end values are worked out once, at the start, so a later change could not alter
  // them.
  if (TweenData* d = Live(id_); d && !d->started) d->relative = on;
}

void TweenHandle::ApplyFrom(bool on) {
  if (TweenData* d = Live(id_); d && !d->started) d->from = on;
}

void TweenHandle::ApplySnapped(bool on) {
  // Read each time a value is set, so it also works on a running tween.
  if (TweenData* d = Live(id_)) d->snapped = on;
}

// Each event holds one callback: a second call for the same event replaces the first, and an empty
// function removes it.
void TweenHandle::ApplyHook(Hook hook, std::function<void()> fn) {
  TweenData* d = Live(id_);
  if (!d) return;
  switch (hook) {
    case Hook::Start:
      d->onStart = std::move(fn);
      break;
    case Hook::Update:
      d->onUpdate = std::move(fn);
      break;
    case Hook::Done:
      d->onDone = std::move(fn);
      break;
    case Hook::Killed:
      d->onKilled = std::move(fn);
      break;
    case Hook::Loop:
      d->onLoop = std::move(fn);
      break;
  }
}

}  // namespace engine
