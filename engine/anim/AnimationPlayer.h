#pragma once
// Plays named clips on its node: play by name (from the start), stop, is playing. A clip that
// does not loop stops at its end and holds its last pose. Events call named operations on the
// node's components. Runs in game time unless told to use real time.
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/ClipCursor.h"
#include "engine/core/Component.h"

namespace engine {

class AnimationPlayer : public Component {
 public:
  void AddClip(AnimationClip clip);
  void AddClip(ClipPtr clip);
  const AnimationClip* FindClip(std::string_view name) const;
  // The clip played when the player is enabled (with playAutomatically) or by Play().
  void SetDefaultClip(std::string name) { defaultClip_ = std::move(name); }
  void SetAutoPlay(bool on) { autoPlay_ = on; }

  // Starts the clip from its beginning; false (and a warning) for an unknown name.
  bool Play(std::string_view name);
  bool Play();
  void Stop();
  bool IsPlaying() const { return playing_; }
  bool IsPlaying(std::string_view name) const;
  const AnimationClip* current() const { return cursor_.clip(); }

  float time() const { return cursor_.time(); }
  float speed() const { return speed_; }
  void SetSpeed(float s) { speed_ = s < 0 ? 0 : s; }
  void SetUseRealTime(bool on) { realTime_ = on; }

  // Advances by `dt` seconds (Update does this with the frame's delta).
  void Advance(float dt);

 protected:
  void Enabled() override;
  void Update() override;

 private:
  std::vector<ClipPtr> clips_;
  std::string defaultClip_;
  bool autoPlay_ = true;
  ClipCursor cursor_;
  bool playing_ = false;
  float speed_ = 1;
  bool realTime_ = false;
  std::uint64_t generation_ = 0;
};

}  // namespace engine
