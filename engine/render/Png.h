#pragma once
// PNG files to and from plain RGBA pixels (8 bits a channel, rows from the top), on SDL_image.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace engine {

struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // width × height × 4 bytes: r, g, b, a

  RgbaImage() = default;
  RgbaImage(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h * 4, 0) {}
  std::uint8_t* At(int x, int y) {
    return pixels.data() + (static_cast<std::size_t>(y) * width + x) * 4;
  }
  const std::uint8_t* At(int x, int y) const {
    return pixels.data() + (static_cast<std::size_t>(y) * width + x) * 4;
  }
};

class Png {
 public:
  // Nothing (after one log line naming the file) when the file is missing or not an image.
  static std::optional<RgbaImage> Load(const std::filesystem::path& file);
  // Decodes an image held in memory; `name` names it in the log line.
  static std::optional<RgbaImage> Decode(const void* data, std::size_t size, const char* name);
  // False (after a log line) when the image is empty or the file cannot be written.
  static bool Save(const RgbaImage& image, const std::filesystem::path& file);
};

}  // namespace engine
