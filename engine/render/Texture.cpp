/*
 * Holds a texture's pixels and records what changed in them. Each change moves version_ and either
 * widens dirty_ or sets fullUpload_; a backend compares versions and then calls TakeDirtyRect to
 * learn what to upload. The id comes from GpuCopies, which the destructor tells when the texture
 * is gone.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/render/GpuCopies.h"

namespace engine {
namespace {
std::uint8_t ToByte(float v) {
  // Rounds to nearest: 0.5 becomes 127.5 and is stored as 128.
  return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

Texture::Texture(int width, int height, std::string name)
    : image_(std::max(width, 0), std::max(height, 0)), name_(std::move(name)), id_(GpuCopies::NewId()) {}

Texture::Texture(RgbaImage image, std::string name)
    : image_(std::move(image)), name_(std::move(name)), id_(GpuCopies::NewId()) {}

Texture::~Texture() { GpuCopies::Released(id_); }

std::shared_ptr<Texture> Texture::Create(int width, int height, std::string name) {
  return std::make_shared<Texture>(width, height, std::move(name));
}

std::shared_ptr<Texture> Texture::FromImage(RgbaImage image, std::string name) {
  return std::make_shared<Texture>(std::move(image), std::move(name));
}

std::shared_ptr<Texture> Texture::Load(const std::string& pngFile) {
  auto image = Png::Load(pngFile);
  if (!image) return nullptr;
  return FromImage(std::move(*image), pngFile);
}

Color Texture::PixelAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= image_.width || y >= image_.height) return Color::Transparent();
  const std::uint8_t* p = image_.At(x, y);
  return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

void Texture::SetPixel(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= image_.width || y >= image_.height) return;
  std::uint8_t* p = image_.At(x, y);
  p[0] = ToByte(c.r);
  p[1] = ToByte(c.g);
  p[2] = ToByte(c.b);
  p[3] = ToByte(c.a);
  MarkChanged({x, y, 1, 1});
}

void Texture::SetImage(RgbaImage image) {
  image_ = std::move(image);
  MarkChanged();
}

bool Texture::SavePng(const std::string& file) const { return Png::Save(image_, file); }

void Texture::MarkChanged() {
  ++version_;
  fullUpload_ = true;
}

// Clips the rectangle to the image; if nothing remains, the version stays put and no upload
// follows. Otherwise dirty_ grows to the bounding box of both: {2, 2, 1, 1} and {10, 4, 1, 1} give
// {2, 2, 9, 3}.
void Texture::MarkChanged(TexelRect r) {
  int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
  int x1 = std::min(r.x + r.width, image_.width), y1 = std::min(r.y + r.height, image_.height);
  if (x1 <= x0 || y1 <= y0) return;
  ++version_;
  if (dirty_.Empty()) {
    dirty_ = {x0, y0, x1 - x0, y1 - y0};
    return;
  }
  // The far edges are computed before x and y move, because they depend on the old origin.
  int dx1 = std::max(dirty_.x + dirty_.width, x1), dy1 = std::max(dirty_.y + dirty_.height, y1);
  dirty_.x = std::min(dirty_.x, x0);
  dirty_.y = std::min(dirty_.y, y0);
  dirty_.width = dx1 - dirty_.x;
  dirty_.height = dy1 - dirty_.y;
}

// Reading clears the record, so each region is handed out once. A full upload overrides any
// smaller rectangle.
TexelRect Texture::TakeDirtyRect() {
  TexelRect r = fullUpload_ ? TexelRect{0, 0, image_.width, image_.height} : dirty_;
  fullUpload_ = false;
  dirty_ = {};
  return r;
}

}  // namespace engine
