#pragma once
// The desktop window: portrait, resizable, high-DPI aware (it draws at the drawable size, not
// the window's point size), presented with vsync when the driver offers it. Falls back to
// SDL's software renderer when no accelerated one is available (the dummy video driver).
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/SdlBackend.h"

struct SDL_Window;

namespace engine {

// Starts SDL's video unless it runs already (`owns` tells which) and sets the window hints
// every window shares; false after a log line when video cannot start.
bool StartWindowVideo(bool& owns);
// Creates the window the options describe, with `flags` besides theirs; null after a log line
// at `failure`'s level.
SDL_Window* CreateWindowFor(const WindowOptions& options, std::uint32_t flags, LogLevel failure = LogLevel::Error);

class WindowBackend final : public SdlBackend {
 public:
  explicit WindowBackend(const WindowOptions& options = {});
  ~WindowBackend() override;
  bool ok() const { return renderer() != nullptr; }
  SDL_Window* window() const { return window_; }

  bool headless() const override { return false; }
  int width() const override { return width_; }
  int height() const override { return height_; }
  float pixelRatio() const override { return pixelRatio_; }
  bool pacedByDisplay() const override { return vsync_; }
  void BeginFrame() override;
  void EndFrame() override;
  std::optional<RgbaImage> Readback() override;

 protected:
  int deviceWidth() const override { return width_; }
  int deviceHeight() const override { return height_; }

 private:
  void ReadSize();

  SDL_Window* window_ = nullptr;
  bool ownsVideo_ = false;
  bool vsync_ = false;
  int width_ = 0, height_ = 0;
  float pixelRatio_ = 1;
};

}  // namespace engine
