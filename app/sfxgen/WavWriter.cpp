/*
 * Builds the whole file in memory, a 44-byte header and then the dithered samples, and writes it
 * in one go.
 */
#include "app/sfxgen/WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

namespace sfx {

bool WriteWav(const std::filesystem::path& path, const Samples& interleaved, int channels, int rate,
              std::string* error) {
  const auto dataBytes = static_cast<std::uint32_t>(interleaved.size() * 2);
  std::vector<unsigned char> out;
  out.reserve(44 + dataBytes);
  auto put = [&](std::uint32_t v, int bytes) {
    // RIFF numbers are little-endian, so the low byte goes first whatever the machine.
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
  };
  auto tag = [&](const char* t) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(t[i]));
  };
  tag("RIFF");
  // Counts what follows this field: 4 bytes for WAVE, 24 for the fmt chunk, 8 for the data header,
  // then the samples.
  put(36 + dataBytes, 4);
  tag("WAVE");
  tag("fmt ");
  put(16, 4);
  put(1, 2);  // PCM
  put(static_cast<std::uint32_t>(channels), 2);
  put(static_cast<std::uint32_t>(rate), 4);
  put(static_cast<std::uint32_t>(rate * channels * 2), 4);
  put(static_cast<std::uint32_t>(channels * 2), 2);
  put(16, 2);
  tag("data");
  put(dataBytes, 4);
  // The fixed seed gives the same bytes for the same input.
  Noise dither(7);
  for (float v : interleaved) {
    // Triangular dither of one step, then round.
    double x = v * 32767.0 + 0.5 * (dither.Next() + dither.Next());
    // At v = 1 the dither can push x past 32767; without the clamp the cast to 16 bits would wrap
    // it to a large negative value.
    auto q = static_cast<std::int32_t>(std::lround(std::clamp(x, -32768.0, 32767.0)));
    put(static_cast<std::uint32_t>(static_cast<std::uint16_t>(static_cast<std::int16_t>(q))), 2);
  }
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (file)
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
  if (!file) {
    if (error) *error = "cannot write " + path.string();
    return false;
  }
  return true;
}

}  // namespace sfx
