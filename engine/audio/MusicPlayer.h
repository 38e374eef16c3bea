#pragma once
// Plays a music track. The mixer has a single music stream, so the player that played last
// owns it; the others read as not playing.
#include <memory>

namespace engine {

class MusicTrack;

class MusicPlayer {
 public:
  MusicPlayer();
  explicit MusicPlayer(std::shared_ptr<MusicTrack> track);
  ~MusicPlayer();
  MusicPlayer(MusicPlayer&&) noexcept;
  MusicPlayer& operator=(MusicPlayer&&) noexcept;
  MusicPlayer(const MusicPlayer&) = delete;
  MusicPlayer& operator=(const MusicPlayer&) = delete;

  // Changing the track stops the old one.
  void SetTrack(std::shared_ptr<MusicTrack> track);
  const std::shared_ptr<MusicTrack>& Track() const;

  // Starts the track from its beginning (restarting it if it plays). Does nothing while
  // muted, without a track, or without an audio device.
  void Play();
  void Stop();

  // A muted player stops at once and does not start until unmuted.
  void SetMute(bool mute);
  bool Mute() const;
  // Looping is on by default: the track wraps to its start until stopped.
  void SetLoop(bool loop);
  bool Loop() const;
  // 0 to 1, applied at once while this player owns the stream, and to later plays.
  void SetVolume(float volume);
  float Volume() const;

  bool IsPlaying() const;
  // Seconds into the track as decoded (a little ahead of what is heard); 0 when not playing.
  double Position() const;
  // Jumps within the playing track; ignored when not playing.
  void Seek(double seconds);

 private:
  struct State;
  bool OwnsStream() const;
  std::unique_ptr<State> state_;
};

}  // namespace engine
