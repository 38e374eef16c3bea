#pragma once
// Writes 16-bit PCM WAV files, dithered, so quiet tails fade into noise rather than steps.
#include <filesystem>
#include <string>

#include "app/sfxgen/Synth.h"

namespace sfx {

// `interleaved` holds `channels` samples per frame in [-1, 1]. False with `error` set when the
// file cannot be written.
bool WriteWav(const std::filesystem::path& path, const Samples& interleaved, int channels, int rate,
              std::string* error);

}  // namespace sfx
