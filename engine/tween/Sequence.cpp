/*
 * Builds a timeline by appending steps to a sequence's record in the tween pool. Each call looks
 * the record up again and does nothing if the sequence or the given step has ended. The record's
 * duration is where the next step goes, and lastAt is the start of the tween added last. AddStep
 * refuses changes once the sequence has started or is nested.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <cmath>

#include "engine/tween/TweenPool.h"

namespace engine {
namespace {
double Seconds(float s) {
  return std::isfinite(s) && s > 0 ? s : 0;
}
}  // namespace

Sequence Sequence::Create(Object* target) {
  return Sequence(
      TweenPool::Get().Create(target, TweenShape::Sequence, TweenChannel::Custom, 0, 0));
}

Sequence& Sequence::Then(const TweenHandle& step) {
  auto& pool = TweenPool::Get();
  TweenData* s = pool.Find(id_);
  // AddStep lengthens the timeline by the step's delay and all its loops: at 0.3, a step with
  // delay 0.1 and two loops of 0.2 moves the end to 0.8.
  if (s && pool.Find(step.id())) pool.AddStep(*s, step.id().index, s->duration);
  return *this;
}

Sequence& Sequence::With(const TweenHandle& step) {
  auto& pool = TweenPool::Get();
  TweenData* s = pool.Find(id_);
  if (s && pool.Find(step.id())) pool.AddStep(*s, step.id().index, s->lastAt);
  return *this;
}

Sequence& Sequence::At(float time, const TweenHandle& step) {
  auto& pool = TweenPool::Get();
  TweenData* s = pool.Find(id_);
  if (s && pool.Find(step.id())) pool.AddStep(*s, step.id().index, Seconds(time));
  return *this;
}

Sequence& Sequence::ThenCall(std::function<void()> fn) {
  auto& pool = TweenPool::Get();
  // A callback leaves lastAt alone, so a following With still joins the last tween.
  if (TweenData* s = pool.Find(id_); s && pool.AddStep(*s, SequenceStep::kNone, s->duration))
    s->steps.back().call = std::move(fn);
  return *this;
}

Sequence& Sequence::CallAt(float time, std::function<void()> fn) {
  auto& pool = TweenPool::Get();
  const double at = Seconds(time);
  if (TweenData* s = pool.Find(id_); s && pool.AddStep(*s, SequenceStep::kNone, at)) {
    s->steps.back().call = std::move(fn);
    // AddStep extends the timeline only for tweens, so a callback past the end must do it here to
    // be reached.
    s->duration = static_cast<float>(std::max<double>(s->duration, at));
  }
  return *this;
}

Sequence& Sequence::ThenWait(float seconds) {
  TweenData* s = TweenPool::Get().Find(id_);
  if (s && !s->started && !s->nested) s->duration += static_cast<float>(Seconds(seconds));
  return *this;
}

Sequence& Sequence::WaitFirst(float seconds) {
  TweenData* s = TweenPool::Get().Find(id_);
  if (!s || s->started || s->nested) return *this;
  const double by = Seconds(seconds);
  // Steps at 0 and 0.3 in a 0.5 timeline move to 0.2 and 0.5 for a shift of 0.2, and the end to
  // 0.7. lastAt moves too, so With stays aligned.
  for (auto& step : s->steps) step.at += by;
  s->lastAt += by;
  s->duration += static_cast<float>(by);
  return *this;
}

}  // namespace engine
