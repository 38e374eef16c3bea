/*
 * Plays the game's cues and music and keeps the player's settings in the store. Created claims the
 * single instance, subscribes to late resource arrivals and applies the stored music and sound
 * settings to the live manager. Clips are filled in by one loader, which runs at scene set-up and
 * again when files arrive. The static setters write only to the store, so a change that must be
 * heard at once also needs SetMusic or SetSound on the instance.
 */
#include "game/audio/SFXManager.h"

#include "engine/audio/MusicTrack.h"
#include "engine/audio/SoundClip.h"
#include "engine/assets/Resources.h"
#include "engine/services/Services.h"
#include "engine/store/Store.h"
#include "game/core/Singleton.h"

namespace loom {

// The text becomes part of the asset path, so Click loads from Sounds/Click; renaming an entry
// here means renaming its file. A value outside the enum gives an empty name.
const char* SoundFileName(SoundType type) {
  switch (type) {
    case SoundType::BG: return "BG";
    case SoundType::Click: return "Click";
    case SoundType::CoinCollect: return "CoinCollect";
    case SoundType::Completion: return "Completion";
    case SoundType::Win: return "Win";
    case SoundType::FailedLevels: return "FailedLevels";
    case SoundType::NewOpenPanel: return "NewOpenPanel";
    case SoundType::TapCoil: return "TapCoil";
    case SoundType::MergeCoil: return "MergeCoil";
    case SoundType::StartThread: return "StartThread";
    case SoundType::completionClap: return "completionClap";
    case SoundType::Star: return "Star";
    case SoundType::SingleCoin: return "SingleCoin";
  }
  return "";
}

namespace {
bool StoredOn(const char* key) { return engine::Store::Get().ReadInt(key, 1) == 1; }
void StoreOn(const char* key, bool on) { engine::Store::Get().WriteInt(key, on ? 1 : 0); }
}  // namespace

bool SFXManager::Sound() { return StoredOn("Sound"); }
void SFXManager::SetSoundSetting(bool on) { StoreOn("Sound", on); }
bool SFXManager::Music() { return StoredOn("Music"); }
void SFXManager::SetMusicSetting(bool on) { StoreOn("Music", on); }
bool SFXManager::Vibration() { return StoredOn("Vibration"); }
void SFXManager::SetVibrationSetting(bool on) { StoreOn("Vibration", on); }
bool SFXManager::Notification() { return StoredOn("Notification"); }
void SFXManager::SetNotificationSetting(bool on) { StoreOn("Notification", on); }

void SFXManager::LoadClips() {
  LoadMissingClips(false);
}

// Can run repeatedly: a player whose track or clip already has data is left alone, so each arrival
// fills only the gaps.
void SFXManager::LoadMissingClips(bool arriving) {
  auto path = [](SoundType t) { return std::string("Sounds/") + SoundFileName(t); };
  // A file missing while more files are on their way is left for their arrival, unannounced.
  auto due = [&](SoundType t) {
    // Once no more files are expected every clip is due, so a file that is really missing still
    // goes to Load.
    return !engine::Resources::AwaitingMore() || engine::Resources::Find(path(t), ".ogg") ||
           engine::Resources::Find(path(t), ".wav");
  };
  if (!(_bg.Track() && _bg.Track()->HasData()) && due(SoundType::BG)) {
    _bg.SetTrack(engine::MusicTrack::Load(path(SoundType::BG)));
    _bg.SetLoop(true);
    if (arriving && !_bg.Mute()) _bg.Play();  // the music setting is on: it plays from now
  }
  // Covers Click (1) to SingleCoin (12); BG is 0 and is handled above. A new cue needs this bound
  // raised and a case in PlayerFor, whose null result would be dereferenced below.
  for (int i = 1; i <= 12; ++i) {
    auto t = static_cast<SoundType>(i);
    engine::SoundPlayer* player = PlayerFor(t);
    if ((player->Clip() && player->Clip()->HasData()) || !due(t)) continue;
    auto clip = engine::SoundClip::Load(path(t));
    clip->Chunk();  // decoded now, at boot or on arrival, so no cue's first play stalls its frame
    player->SetClip(std::move(clip));
  }
}

engine::SoundPlayer* SFXManager::PlayerFor(SoundType sound) {
  switch (sound) {
    case SoundType::Click: return &_click;
    case SoundType::CoinCollect: return &_coin;
    case SoundType::Completion: return &_completion;
    case SoundType::Win: return &_Win;
    case SoundType::FailedLevels: return &_FailedLevels;
    case SoundType::NewOpenPanel: return &_NewOpenPanel;
    case SoundType::TapCoil: return &_TapCoil;
    case SoundType::MergeCoil: return &_MergeCoil;
    case SoundType::StartThread: return &_StartThread;
    case SoundType::completionClap: return &_completionClap;
    case SoundType::Star: return &_Star;
    case SoundType::SingleCoin: return &_singleCoin;
    // Music has its own kind of player, so BG yields null here and callers must treat it
    // separately.
    case SoundType::BG: break;
  }
  return nullptr;
}

void SFXManager::Play(SoundType sound) {
  // The sound mute holds back BG here too; SetMusic reaches the music player directly and ignores
  // this flag.
  if (_isSoundMute) return;
  if (sound == SoundType::BG) {
    _bg.Play();
    return;
  }
  if (auto* p = PlayerFor(sound)) p->Play();
}

void SFXManager::Stop(SoundType sound) {
  if (_isSoundMute) return;
  if (sound == SoundType::BG) {
    _bg.Stop();
    return;
  }
  if (auto* p = PlayerFor(sound)) p->Stop();
}

// The argument is the reverse of the setting: with music stored as on, Created passes false, which
// unmutes and starts the track.
void SFXManager::SetMusic(bool mute) {
  _bg.SetMute(mute);
  if (mute) _bg.Stop();
  else _bg.Play();
}

void SFXManager::Vibrate() {
  // Asks the store on each call, so a changed setting counts at once.
  if (Vibration()) engine::Services::Haptics().Vibrate();
}

void SFXManager::lightVibrate() {
  // Goes by the live flag that SetVibration sets, not by the store.
  if (_isVibrationOn) engine::Services::Haptics().Bump();
}

bool SFXManager::CallOperation(std::string_view name) {
  static constexpr engine::Operation<SFXManager> ops[] = {
      {"Vibrate", &SFXManager::Vibrate}, {"lightVibrate", &SFXManager::lightVibrate}};
  return engine::CallFromTable(this, ops, name) || Component::CallOperation(name);
}

void SFXManager::Created() {
  engine::Services::Application().SetTargetFrameRate(60);
  // A duplicate leaves before subscribing, so its arrivals_ stays 0 and Destroyed has nothing to
  // unsubscribe.
  if (!ClaimSingleton(instance, this)) return;
  // Only the live manager waits for late clips: a duplicate is on its way out.
  arrivals_ = engine::Resources::Arrived().Subscribe([this] { LoadMissingClips(true); });
  SetMusic(!Music());
  _isSoundMute = !Sound();
}

void SFXManager::Destroyed() {
  // The subscribed lambda holds this, so it must not outlast the component.
  if (arrivals_) engine::Resources::Arrived().Unsubscribe(arrivals_);
  ReleaseSingleton(instance, this);
}

}  // namespace loom
