#pragma once
// A named animation defined in code: keyframe tracks on properties of a node and its children,
// a length, whether it loops, and events that call a named operation at a clip time.
//
//   AnimationClip clip("showRewards", 1.2f);
//   clip.Track("Box", AnimProperty::Scale).Key(0, Vec3{0, 0, 1}).Eased(0.5f, Vec3::One(), OutBack);
//   clip.Track("Box/Title", AnimProperty::Alpha).Key(0.3f, 0.f).Key(0.6f, 1.f);
//   clip.Event(0.8f, "animateStars");
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimTrack.h"

namespace engine {

struct AnimEvent {
  float time = 0;
  std::string operation;
};

class AnimationClip {
 public:
  enum class Playback { Once, Loop };

  // A length of 0 (or less) takes the last key's time.
  explicit AnimationClip(std::string name, float length = 0, Playback playback = Playback::Once);

  const std::string& name() const { return name_; }
  float length() const;
  void SetLength(float seconds) { length_ = seconds; }
  Playback playback() const { return playback_; }
  void SetPlayback(Playback p) { playback_ = p; }
  bool loops() const { return playback_ == Playback::Loop; }

  // Adds a track (references stay valid as more are added).
  AnimTrack& Track(std::string path, AnimProperty property);
  const std::deque<AnimTrack>& tracks() const { return tracks_; }

  AnimationClip& Event(float time, std::string operation);
  // Sorted by time.
  const std::vector<AnimEvent>& events() const { return events_; }

 private:
  std::string name_;
  float length_;
  Playback playback_;
  std::deque<AnimTrack> tracks_;
  std::vector<AnimEvent> events_;
};

using ClipPtr = std::shared_ptr<const AnimationClip>;

}  // namespace engine
