#pragma once
// Plays one clip on a mixer channel of its own, so players never cut each other off: two
// players sound together, while playing the same player again restarts its clip.
#include <memory>

namespace engine {

class SoundClip;

class SoundPlayer {
 public:
  SoundPlayer();
  explicit SoundPlayer(std::shared_ptr<SoundClip> clip);
  ~SoundPlayer();
  SoundPlayer(SoundPlayer&&) noexcept;
  SoundPlayer& operator=(SoundPlayer&&) noexcept;
  SoundPlayer(const SoundPlayer&) = delete;
  SoundPlayer& operator=(const SoundPlayer&) = delete;

  // Changing the clip stops the old one.
  void SetClip(std::shared_ptr<SoundClip> clip);
  const std::shared_ptr<SoundClip>& Clip() const;

  // Starts the clip from its beginning, restarting it if it is sounding. Does nothing while
  // muted, without a clip, or without an audio device.
  void Play();
  void Stop();

  // A muted player is silenced at once and does not start until unmuted.
  void SetMute(bool mute);
  bool Mute() const;
  // A looping player repeats its clip until stopped.
  void SetLoop(bool loop);
  bool Loop() const;
  // 0 to 1, applied at once and to later plays.
  void SetVolume(float volume);
  float Volume() const;

  bool IsPlaying() const;
  // Seconds of the clip mixed since the last start (within the loop for a looping player);
  // 0 when not playing. Runs ahead of what is heard by the output buffer.
  double Position() const;
  // The mixer channel, -1 until the first play on the open device.
  int Channel() const;

 private:
  struct State;
  bool OwnsChannel() const;
  std::unique_ptr<State> state_;
};

}  // namespace engine
