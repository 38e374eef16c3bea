/*
 * Plays one named clip at a time on its node through a cursor. Play starts the cursor, and each
 * update scales the frame's time by the speed and moves it on, dispatching the events it passes.
 * Play and Stop both bump a generation counter, which tells a running advance that an event
 * changed the playback.
 */
#include "engine/anim/AnimationPlayer.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"

namespace engine {

void AnimationPlayer::AddClip(AnimationClip clip) {
  AddClip(std::make_shared<const AnimationClip>(std::move(clip)));
}

void AnimationPlayer::AddClip(ClipPtr clip) {
  if (!clip) return;
  for (auto& c : clips_)
    if (c->name() == clip->name()) {
      c = std::move(clip);
      return;
    }
  if (defaultClip_.empty()) defaultClip_ = clip->name();
  clips_.push_back(std::move(clip));
}

const AnimationClip* AnimationPlayer::FindClip(std::string_view name) const {
  for (auto& c : clips_)
    if (c->name() == name) return c.get();
  return nullptr;
}

bool AnimationPlayer::Play(std::string_view name) {
  for (auto& c : clips_)
    if (c->name() == name) {
      ++generation_;
      cursor_.Start(c);
      playing_ = true;
      // Writes the opening pose now, not at the next update.
      cursor_.Apply(*node());
      return true;
    }
  Log::Warning("AnimationPlayer on '" + node()->name() + "': no clip '" + std::string(name) + "'");
  return false;
}

bool AnimationPlayer::Play() { return !defaultClip_.empty() && Play(defaultClip_); }

void AnimationPlayer::Stop() {
  ++generation_;
  playing_ = false;
}

bool AnimationPlayer::IsPlaying(std::string_view name) const {
  return playing_ && cursor_.clip() && cursor_.clip()->name() == name;
}

void AnimationPlayer::Enabled() {
  // A clip still playing is left to continue, not restarted.
  if (autoPlay_ && !playing_) Play();
}

void AnimationPlayer::Update() { Advance((realTime_ ? Time::realDelta() : Time::delta()) * speed_); }

void AnimationPlayer::Advance(float dt) {
  // A speed of 0 therefore holds the pose, and a negative one does not play backwards.
  if (!playing_ || dt <= 0) return;
  std::uint64_t gen = generation_;
  const AnimationClip* clip = cursor_.clip();
  cursor_.Advance(dt, *node(), false, [&](const AnimEvent& e) {
    ClipCursor::Dispatch(*node(), e, *clip);
    return generation_ == gen && playing_ && speed_ > 0;
  });
  // After an event calls Play, the cursor belongs to the new playback, which must not be ended
  // here.
  if (generation_ == gen && cursor_.finished()) playing_ = false;
}

}  // namespace engine
