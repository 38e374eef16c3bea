#pragma once
// Writes Ogg Vorbis files with the system's libvorbis encoder, found at run time: the encoder
// is a tool-only need, so nothing else in the build links it (scripts/setup installs it).
#include <filesystem>
#include <memory>
#include <string>

#include "app/sfxgen/Synth.h"

namespace sfx {

class VorbisWriter {
 public:
  // Finds the encoder; Available() says whether it was found, Error() why not.
  VorbisWriter();
  ~VorbisWriter();
  VorbisWriter(const VorbisWriter&) = delete;
  VorbisWriter& operator=(const VorbisWriter&) = delete;

  bool Available() const;
  const std::string& Error() const { return error_; }

  // Encodes `interleaved` (`channels` per frame, in [-1, 1]) at `quality` (-0.1 … 1, the
  // encoder's variable-bit-rate scale). The output is the same for the same input.
  bool Write(const std::filesystem::path& path, const Samples& interleaved, int channels, int rate,
             float quality, const std::string& title);

 private:
  struct Api;
  std::unique_ptr<Api> api_;
  std::string error_;
};

}  // namespace sfx
