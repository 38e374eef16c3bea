#pragma once
// Headless drawing: SDL's software renderer onto a memory surface (no display, works with
// SDL_VIDEODRIVER=dummy). With a supersample factor the surface is that many times larger and
// captures are averaged down, for smooth edges in screenshots.
#include "engine/render/Graphics.h"
#include "engine/render/SdlBackend.h"

struct SDL_Surface;

namespace engine {

class OffscreenBackend final : public SdlBackend {
 public:
  explicit OffscreenBackend(const OffscreenOptions& options = {});
  ~OffscreenBackend() override;
  // False when the surface could not be made (logged).
  bool ok() const { return renderer() != nullptr; }

  bool headless() const override { return true; }
  int width() const override { return width_; }
  int height() const override { return height_; }
  void BeginFrame() override;
  void EndFrame() override;
  std::optional<RgbaImage> Readback() override;

 protected:
  int deviceWidth() const override { return width_ * scale(); }
  int deviceHeight() const override { return height_ * scale(); }

 private:
  int width_, height_;
  SDL_Surface* surface_ = nullptr;
};

}  // namespace engine
