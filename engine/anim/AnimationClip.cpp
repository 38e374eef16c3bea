/*
 * Stores a clip's tracks and its time-ordered events, and works out a length from them when none
 * was set.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

namespace engine {

AnimationClip::AnimationClip(std::string name, float length, Playback playback)
    : name_(std::move(name)), length_(length), playback_(playback) {}

float AnimationClip::length() const {
  // A positive length wins even over later keys. Otherwise it is recomputed on each call: tracks
  // ending at 0.6 and an event at 0.8 give 0.8.
  if (length_ > 0) return length_;
  float end = 0;
  for (auto& t : tracks_) end = std::max(end, t.endTime());
  for (auto& e : events_) end = std::max(end, e.time);
  return end;
}

AnimTrack& AnimationClip::Track(std::string path, AnimProperty property) {
  tracks_.emplace_back(std::move(path), property);
  return tracks_.back();
}

AnimationClip& AnimationClip::Event(float time, std::string operation) {
  AnimEvent e{time, std::move(operation)};
  auto it = std::upper_bound(events_.begin(), events_.end(), time,
                             [](float t, const AnimEvent& x) { return t < x.time; });
  events_.insert(it, std::move(e));
  return *this;
}

}  // namespace engine
