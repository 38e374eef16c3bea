#pragma once
// The game's one sound service: one player per cue, the background music, the sound/music/
// vibration/notification settings and the two kinds of vibration.
#include "engine/audio/MusicPlayer.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/audio/SoundType.h"

namespace loom {

class SFXManager : public engine::Component {
 public:
  static inline SFXManager* instance = nullptr;

  engine::MusicPlayer _bg;
  engine::SoundPlayer _click, _coin, _completion, _Win, _FailedLevels, _NewOpenPanel, _TapCoil,
      _MergeCoil, _StartThread, _completionClap, _Star, _singleCoin;
  bool _isSoundMute = false;
  bool _isVibrationOn = true;

  // Scene set-up: gives every player its clip from assets/Sounds, decoded for the device. Clips
  // still to come (the page's later package) are loaded when they arrive, and the music starts
  // then if it is on.
  void LoadClips();

  void Play(SoundType sound);
  // Plays the cue when the sound manager is up (tools and some tests run without it).
  static void PlayCue(SoundType sound) {
    if (instance) instance->Play(sound);
  }
  void Play(int sound) { Play(static_cast<SoundType>(sound)); }
  void Stop(SoundType sound);
  void SetMusic(bool mute);
  void SetSound(bool mute) { _isSoundMute = mute; }
  void SetVibration(bool isOn) { _isVibrationOn = isOn; }
  void Vibrate();
  void lightVibrate();

  // The stored settings; true exactly when the stored value is 1 (absent reads 1).
  static bool Sound();
  static void SetSoundSetting(bool on);
  static bool Music();
  static void SetMusicSetting(bool on);
  static bool Vibration();
  static void SetVibrationSetting(bool on);
  static bool Notification();
  static void SetNotificationSetting(bool on);

  bool CallOperation(std::string_view name) override;

 protected:
  void Created() override;
  void Destroyed() override;

 private:
  engine::SoundPlayer* PlayerFor(SoundType sound);
  void LoadMissingClips(bool arriving);
  engine::Event<>::Id arrivals_ = 0;
};

}  // namespace loom
