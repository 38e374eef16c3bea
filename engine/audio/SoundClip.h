#pragma once
// A sound effect's audio data (WAV or OGG), decoded whole for the open device on first use.
// A clip that is missing or does not decode logs one warning naming it and stays silent.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct Mix_Chunk;

namespace engine {

class SoundClip {
 public:
  // "Sounds/Click" → Sounds/Click.ogg or Sounds/Click.wav in the asset folders (a name that
  // carries its extension is taken as it is). Never null: a missing file gives a silent clip.
  static std::shared_ptr<SoundClip> Load(std::string_view resource);
  // A clip from a file's bytes held in memory; `name` is for log lines.
  static std::shared_ptr<SoundClip> FromBytes(std::vector<unsigned char> bytes, std::string name);

  ~SoundClip();
  SoundClip(const SoundClip&) = delete;
  SoundClip& operator=(const SoundClip&) = delete;

  const std::string& Name() const { return name_; }
  // The file was found (it may still fail to decode).
  bool HasData() const { return !bytes_.empty(); }

  // Decodes for the open device (opening it if need be); null when there is no device or the
  // data does not decode.
  Mix_Chunk* Chunk();
  // The chunk decoded for the open device, without decoding; null if there is none.
  const Mix_Chunk* DecodedChunk() const;

  // Length in seconds once decoded (decodes if need be); 0 when silent.
  double Duration();
  // The decoded samples, interleaved 16-bit in the device's channel layout; empty when silent.
  std::span<const std::int16_t> Samples();

 private:
  SoundClip(std::vector<unsigned char> bytes, std::string name);

  std::vector<unsigned char> bytes_;
  std::string name_;
  Mix_Chunk* chunk_ = nullptr;
  int generation_ = 0;        // the device generation chunk_ was decoded for
  int failedGeneration_ = 0;  // decoding failed for this generation: do not retry or re-log
};

}  // namespace engine
