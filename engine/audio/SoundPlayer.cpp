#include "engine/audio/SoundPlayer.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <utility>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/SoundClip.h"

namespace engine {

struct SoundPlayer::State {
  std::shared_ptr<SoundClip> clip;
  bool mute = false;
  bool loop = false;
  float volume = 1;
  int channel = -1;
  int generation = 0;  // the device generation `channel` belongs to
  // Bytes of the clip the mixer has taken since the last start; written on the audio thread.
  std::atomic<long long> mixedBytes{0};
};

namespace {

void CountMixed(int, void*, int len, void* udata) {
  static_cast<std::atomic<long long>*>(udata)->fetch_add(len, std::memory_order_relaxed);
}

int MixVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

SoundPlayer::SoundPlayer() : state_(std::make_unique<State>()) {}

SoundPlayer::SoundPlayer(std::shared_ptr<SoundClip> clip) : SoundPlayer() {
  state_->clip = std::move(clip);
}

SoundPlayer::~SoundPlayer() {
  if (OwnsChannel()) AudioDevice::ReleaseChannel(state_->channel);
}

// A moved-from player is a fresh, idle one. The state stays where it is, so the mixer's
// pointer to its counter survives the move.
SoundPlayer::SoundPlayer(SoundPlayer&& other) noexcept
    : state_(std::exchange(other.state_, std::make_unique<State>())) {}

SoundPlayer& SoundPlayer::operator=(SoundPlayer&& other) noexcept {
  if (this != &other) {
    if (OwnsChannel()) AudioDevice::ReleaseChannel(state_->channel);
    state_ = std::exchange(other.state_, std::make_unique<State>());
  }
  return *this;
}

bool SoundPlayer::OwnsChannel() const {
  return state_->channel >= 0 && AudioDevice::IsOpen() &&
         state_->generation == AudioDevice::Generation();
}

void SoundPlayer::SetClip(std::shared_ptr<SoundClip> clip) {
  Stop();
  state_->clip = std::move(clip);
}

const std::shared_ptr<SoundClip>& SoundPlayer::Clip() const {
  return state_->clip;
}

void SoundPlayer::Play() {
  State& s = *state_;
  if (s.mute || !s.clip) return;
  Mix_Chunk* chunk = s.clip->Chunk();
  if (!chunk) return;
  if (!OwnsChannel()) {
    s.channel = AudioDevice::AcquireChannel();
    s.generation = AudioDevice::Generation();
    if (s.channel < 0) return;
  }
  // Halting first (under the mixer's lock) ends any earlier start and drops its effects, so
  // the counter restarts cleanly before the new start is mixed.
  Mix_HaltChannel(s.channel);
  Mix_UnregisterAllEffects(s.channel);
  s.mixedBytes.store(0, std::memory_order_relaxed);
  Mix_RegisterEffect(s.channel, &CountMixed, nullptr, &s.mixedBytes);
  Mix_Volume(s.channel, MixVolume(s.volume));
  Mix_PlayChannel(s.channel, chunk, s.loop ? -1 : 0);
  // While the app is in the background a new sound waits with the others (the mixer may take
  // one buffer of it first; SDL_mixer starts every play unpaused).
  if (AudioDevice::Paused()) Mix_Pause(s.channel);
}

void SoundPlayer::Stop() {
  if (OwnsChannel()) Mix_HaltChannel(state_->channel);
}

void SoundPlayer::SetMute(bool mute) {
  state_->mute = mute;
  if (mute) Stop();
}

bool SoundPlayer::Mute() const {
  return state_->mute;
}

void SoundPlayer::SetLoop(bool loop) {
  state_->loop = loop;
}
bool SoundPlayer::Loop() const {
  return state_->loop;
}

void SoundPlayer::SetVolume(float volume) {
  state_->volume = std::clamp(volume, 0.0f, 1.0f);
  if (OwnsChannel()) Mix_Volume(state_->channel, MixVolume(state_->volume));
}

float SoundPlayer::Volume() const {
  return state_->volume;
}

bool SoundPlayer::IsPlaying() const {
  return OwnsChannel() && Mix_Playing(state_->channel) != 0;
}

double SoundPlayer::Position() const {
  if (!IsPlaying()) return 0;
  const Mix_Chunk* chunk = state_->clip ? state_->clip->DecodedChunk() : nullptr;
  if (!chunk || chunk->alen == 0) return 0;
  long long bytes = state_->mixedBytes.load(std::memory_order_relaxed);
  if (state_->loop) bytes %= chunk->alen;
  int frameBytes = 2 * AudioDevice::OutputChannels();
  return static_cast<double>(bytes / frameBytes) / AudioDevice::Frequency();
}

int SoundPlayer::Channel() const {
  return OwnsChannel() ? state_->channel : -1;
}

}  // namespace engine
