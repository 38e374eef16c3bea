/*
 * Lets many players share the mixer's one music stream. Play records the started music, the device
 * generation and this player's state as owner; the other calls touch the stream only after
 * OwnsStream confirms that record still holds. A player that lost the stream therefore cannot
 * halt, seek or change the volume of another's music.
 */
#include "engine/audio/MusicPlayer.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/MusicTrack.h"

namespace engine {

struct MusicPlayer::State {
  std::shared_ptr<MusicTrack> track;
  bool mute = false;
  bool loop = true;
  float volume = 1;
  Mix_Music* started = nullptr;  // what this player last started
  int generation = 0;            // on which device
};

namespace {

// The state of the player that started the stream last.
const void* g_owner = nullptr;

// Maps 0..1 onto the mixer's 0..128 scale, rounding to nearest: 0.3 gives 38.4, so 38.
int MixVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

MusicPlayer::MusicPlayer() : state_(std::make_unique<State>()) {}

MusicPlayer::MusicPlayer(std::shared_ptr<MusicTrack> track) : MusicPlayer() {
  state_->track = std::move(track);
}

MusicPlayer::~MusicPlayer() {
  Stop();
  // Clears the pointer so that a later State allocated at the same address is not taken for the
  // owner.
  if (g_owner == state_.get()) g_owner = nullptr;
}

// The State keeps its heap address, so g_owner stays valid and music goes on under the new player.
MusicPlayer::MusicPlayer(MusicPlayer&& other) noexcept
    : state_(std::exchange(other.state_, std::make_unique<State>())) {}

MusicPlayer& MusicPlayer::operator=(MusicPlayer&& other) noexcept {
  if (this != &other) {
    Stop();
    if (g_owner == state_.get()) g_owner = nullptr;
    state_ = std::exchange(other.state_, std::make_unique<State>());
  }
  return *this;
}

// The open and generation checks come before Music(), so this query neither opens a device nor
// loads the track again.
bool MusicPlayer::OwnsStream() const {
  const State& s = *state_;
  return g_owner == &s && s.started && AudioDevice::IsOpen() &&
         s.generation == AudioDevice::Generation() && s.track && s.track->Music() == s.started;
}

void MusicPlayer::SetTrack(std::shared_ptr<MusicTrack> track) {
  // Stop must run before the track changes: OwnsStream compares the current track's music with
  // what was started, and would fail with the new one.
  Stop();
  state_->track = std::move(track);
}

const std::shared_ptr<MusicTrack>& MusicPlayer::Track() const {
  return state_->track;
}

void MusicPlayer::Play() {
  State& s = *state_;
  if (s.mute || !s.track) return;
  Mix_Music* music = s.track->Music();
  if (!music) return;
  Mix_VolumeMusic(MixVolume(s.volume));
  if (Mix_PlayMusic(music, s.loop ? -1 : 0) != 0) return;
  // A new start is not paused by itself, so it has to join an app-wide pause here.
  if (AudioDevice::Paused()) Mix_PauseMusic();
  s.started = music;
  s.generation = AudioDevice::Generation();
  g_owner = &s;
}

void MusicPlayer::Stop() {
  if (OwnsStream()) Mix_HaltMusic();
  state_->started = nullptr;
}

void MusicPlayer::SetMute(bool mute) {
  state_->mute = mute;
  if (mute) Stop();
}

bool MusicPlayer::Mute() const {
  return state_->mute;
}

void MusicPlayer::SetLoop(bool loop) {
  state_->loop = loop;
}
bool MusicPlayer::Loop() const {
  return state_->loop;
}

void MusicPlayer::SetVolume(float volume) {
  state_->volume = std::clamp(volume, 0.0f, 1.0f);
  if (OwnsStream()) Mix_VolumeMusic(MixVolume(state_->volume));
}

float MusicPlayer::Volume() const {
  return state_->volume;
}

bool MusicPlayer::IsPlaying() const {
  return OwnsStream() && Mix_PlayingMusic() != 0;
}

double MusicPlayer::Position() const {
  if (!IsPlaying()) return 0;
  double p = Mix_GetMusicPosition(state_->started);
  return p > 0 ? p : 0;
}

void MusicPlayer::Seek(double seconds) {
  if (IsPlaying()) Mix_SetMusicPosition(std::max(0.0, seconds));
}

}  // namespace engine
