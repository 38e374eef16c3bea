/*
 * Holds a track's encoded bytes and opens them as a mixer stream when first needed. Music() ties
 * that stream, or a failure to open it, to the device generation, so reopening the device leads to
 * one fresh attempt. Playback and Duration both go through it.
 */
#include "engine/audio/MusicTrack.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioFiles.h"
#include "engine/core/Log.h"

namespace engine {

std::shared_ptr<MusicTrack> MusicTrack::Load(std::string_view resource) {
  return std::shared_ptr<MusicTrack>(
      new MusicTrack(LoadAudioFile(resource, "music"), std::string(resource)));
}

std::shared_ptr<MusicTrack> MusicTrack::FromBytes(std::vector<unsigned char> bytes,
                                                  std::string name) {
  return std::shared_ptr<MusicTrack>(new MusicTrack(std::move(bytes), std::move(name)));
}

MusicTrack::MusicTrack(std::vector<unsigned char> bytes, std::string name)
    : bytes_(std::move(bytes)), name_(std::move(name)) {}

MusicTrack::~MusicTrack() {
  // Freeing the music also halts it if it is the one playing.
  if (music_) Mix_FreeMusic(music_);
}

Mix_Music* MusicTrack::Music() {
  if (bytes_.empty() || !AudioDevice::Open()) return nullptr;
  int generation = AudioDevice::Generation();
  if (music_ && generation_ == generation) return music_;
  // One failure is remembered per generation, which keeps repeated plays from parsing bad data and
  // logging again.
  if (failedGeneration_ == generation) return nullptr;
  if (music_) {
    // Opened for a device since closed; its converter was set up for that device's layout.
    Mix_FreeMusic(music_);
    music_ = nullptr;
  }
  // SDL reads the bytes in place without copying, so bytes_ must stay unchanged while music_
  // exists. The 1 below makes the mixer close rw, even on failure.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes_.data(), static_cast<int>(bytes_.size()));
  music_ = rw ? Mix_LoadMUS_RW(rw, 1) : nullptr;
  if (!music_) {
    failedGeneration_ = generation;
    Log::Warning("audio: music '" + name_ + "' does not decode: " + Mix_GetError());
    return nullptr;
  }
  generation_ = generation;
  return music_;
}

double MusicTrack::Duration() {
  Mix_Music* music = Music();
  if (!music) return 0;
  // SDL_mixer reports an unknown length as a negative number, which becomes 0 here.
  double d = Mix_MusicDuration(music);
  return d > 0 ? d : 0;
}

}  // namespace engine
