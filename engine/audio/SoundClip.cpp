/*
 * Keeps a sound's encoded bytes and decodes them whole into a chunk matching the device's format.
 * Chunk() caches the result per device generation, and Duration and Samples read from it. Keeping
 * the encoded bytes is what allows decoding again after the device is reopened.
 */
#include "engine/audio/SoundClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioFiles.h"
#include "engine/core/Log.h"

namespace engine {

std::shared_ptr<SoundClip> SoundClip::Load(std::string_view resource) {
  return std::shared_ptr<SoundClip>(
      new SoundClip(LoadAudioFile(resource, "sound"), std::string(resource)));
}

std::shared_ptr<SoundClip> SoundClip::FromBytes(std::vector<unsigned char> bytes,
                                                std::string name) {
  return std::shared_ptr<SoundClip>(new SoundClip(std::move(bytes), std::move(name)));
}

SoundClip::SoundClip(std::vector<unsigned char> bytes, std::string name)
    : bytes_(std::move(bytes)), name_(std::move(name)) {}

SoundClip::~SoundClip() {
  // Freeing a chunk also takes it off any channel still playing it.
  if (chunk_) Mix_FreeChunk(chunk_);
}

Mix_Chunk* SoundClip::Chunk() {
  if (bytes_.empty() || !AudioDevice::Open()) return nullptr;
  int generation = AudioDevice::Generation();
  if (chunk_ && generation_ == generation) return chunk_;
  // Bad data is tried once per device generation; a reopened device gets another attempt.
  if (failedGeneration_ == generation) return nullptr;
  if (chunk_) {
    // Decoded for a device since closed: its layout may differ from the open one.
    Mix_FreeChunk(chunk_);
    chunk_ = nullptr;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(bytes_.data(), static_cast<int>(bytes_.size()));
  chunk_ = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
  if (!chunk_) {
    failedGeneration_ = generation;
    Log::Warning("audio: sound '" + name_ + "' does not decode: " + Mix_GetError());
    return nullptr;
  }
  generation_ = generation;
  return chunk_;
}

// Unlike Chunk(), this never opens the device, so a position query has no side effects.
const Mix_Chunk* SoundClip::DecodedChunk() const {
  return chunk_ && AudioDevice::IsOpen() && generation_ == AudioDevice::Generation() ? chunk_
                                                                                     : nullptr;
}

double SoundClip::Duration() {
  Mix_Chunk* chunk = Chunk();
  if (!chunk) return 0;
  // A frame is one 2-byte sample per channel. In stereo at 44100 Hz, 176400 bytes / 4 = 44100
  // frames, or 1 second.
  int frameBytes = 2 * AudioDevice::OutputChannels();
  return static_cast<double>(chunk->alen / frameBytes) / AudioDevice::Frequency();
}

// The span points into the chunk without owning it. It ends with the clip, or when Chunk() decodes
// again for a new device generation.
std::span<const std::int16_t> SoundClip::Samples() {
  Mix_Chunk* chunk = Chunk();
  if (!chunk) return {};
  return {reinterpret_cast<const std::int16_t*>(chunk->abuf), chunk->alen / sizeof(std::int16_t)};
}

}  // namespace engine
