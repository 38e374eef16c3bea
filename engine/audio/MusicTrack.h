#pragma once
// A piece of music (OGG or WAV), streamed while it plays rather than decoded whole. Streaming
// resamples across the loop point, so a track written to loop wraps without a seam.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

typedef struct _Mix_Music Mix_Music;

namespace engine {

class MusicTrack {
 public:
  // "Sounds/BG" → Sounds/BG.ogg or Sounds/BG.wav. Never null: a missing file is silent.
  static std::shared_ptr<MusicTrack> Load(std::string_view resource);
  static std::shared_ptr<MusicTrack> FromBytes(std::vector<unsigned char> bytes, std::string name);

  ~MusicTrack();
  MusicTrack(const MusicTrack&) = delete;
  MusicTrack& operator=(const MusicTrack&) = delete;

  const std::string& Name() const { return name_; }
  bool HasData() const { return !bytes_.empty(); }

  // Opened for the current device (opening it if need be); null when silent.
  Mix_Music* Music();
  // Length in seconds; 0 when silent.
  double Duration();

 private:
  MusicTrack(std::vector<unsigned char> bytes, std::string name);

  // The stream reads from bytes_ while it plays: declared first, destroyed last.
  std::vector<unsigned char> bytes_;
  std::string name_;
  Mix_Music* music_ = nullptr;
  int generation_ = 0;
  int failedGeneration_ = 0;
};

}  // namespace engine
