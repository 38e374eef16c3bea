#pragma once
// A texture is a CPU pixel array (RGBA, 8 bits a channel, rows from the top, straight alpha).
// Each render backend makes its own GPU copy lazily on first draw and uploads again whenever
// the version moves, so code that changes pixels at run time (glyph pages, a picture painted
// as the game goes) only edits the array and calls MarkChanged.
//
// Texture coordinates: u to the right, v downwards, (0, 0) the top-left corner of the image.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Png.h"

namespace engine {

enum class TextureFilter { Linear, Nearest };

// A rectangle of texels (x, y from the top-left) that changed since the last upload.
struct TexelRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool Empty() const { return width <= 0 || height <= 0; }
};

class Texture {
 public:
  // Transparent black.
  Texture(int width, int height, std::string name = {});
  explicit Texture(RgbaImage image, std::string name = {});
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  static std::shared_ptr<Texture> Create(int width, int height, std::string name = {});
  static std::shared_ptr<Texture> FromImage(RgbaImage image, std::string name = {});
  // Null (after one log line naming the file) when the file cannot be read.
  static std::shared_ptr<Texture> Load(const std::string& pngFile);

  int width() const { return image_.width; }
  int height() const { return image_.height; }
  Vec2 size() const { return {static_cast<float>(image_.width), static_cast<float>(image_.height)}; }
  const std::string& name() const { return name_; }
  // A process-unique id; backends key their GPU copies on it.
  std::uint64_t id() const { return id_; }

  // The pixels. After editing them through image(), call MarkChanged.
  RgbaImage& image() { return image_; }
  const RgbaImage& image() const { return image_; }
  Color PixelAt(int x, int y) const;
  // Writes one texel and widens the changed rectangle (no bounds error: outside is ignored).
  void SetPixel(int x, int y, Color c);
  // Replaces every texel (sizes must match; otherwise the texture takes the new size).
  void SetImage(RgbaImage image);
  // Saves the pixels as a PNG file.
  bool SavePng(const std::string& file) const;

  // The whole image changed, or only `rect` of it.
  void MarkChanged();
  void MarkChanged(TexelRect rect);
  std::uint64_t version() const { return version_; }

  TextureFilter filter() const { return filter_; }
  void SetFilter(TextureFilter f) { filter_ = f; ++version_; fullUpload_ = true; }
  // Whether backends may draw it from smaller (or, in software, smoothly enlarged) copies
  // when it is drawn much smaller or larger than its size. Off for atlases, whose packed
  // images would bleed into each other.
  bool scalable() const { return scalable_; }
  void SetScalable(bool on) { scalable_ = on; }

  // For backends: the region to upload since the last call (the whole image after a resize,
  // a filter change or a whole-image change).
  TexelRect TakeDirtyRect();

 private:
  RgbaImage image_;
  std::string name_;
  std::uint64_t id_;
  std::uint64_t version_ = 1;
  TextureFilter filter_ = TextureFilter::Linear;
  bool scalable_ = true;
  TexelRect dirty_;
  bool fullUpload_ = true;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
