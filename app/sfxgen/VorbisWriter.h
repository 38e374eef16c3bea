#pragma once
// Writes Ogg Vorbis files with the system's libvorbis encoder (libvorbisenc, linked by
// app/sfxgen/CMakeLists.txt: a tool-only need, so nothing else in the build links it).
#include <filesystem>
#include <string>

#include "app/sfxgen/Synth.h"

namespace sfx {

class VorbisWriter {
 public:
  // Why the last Write failed.
  const std::string& Error() const { return error_; }

  // Encodes `interleaved` (`channels` per frame, in [-1, 1]) at `quality` (-0.1 … 1, the
  // encoder's variable-bit-rate scale). The output is the same for the same input.
  bool Write(const std::filesystem::path& path, const Samples& interleaved, int channels, int rate,
             float quality, const std::string& title);

 private:
  std::string error_;
};

}  // namespace sfx
