#pragma once
// Internal: drawing on OpenGL ES 2 in a window of SDL's (WindowOptions::renderer ==
// WindowRenderer::OpenGles2). One shader does what the draw list asks (positions in drawable
// pixels, texture times vertex colour, straight-alpha or additive blending, clips as scissors);
// each list is one vertex and one index upload and a draw call per run of one state. Textures
// keep a GPU copy per size they are drawn at (the same smaller copies as the other backends),
// uploaded again only where they changed. A hidden window serves tests and benchmarks (with
// SDL's offscreen video driver no display is needed).
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/Graphics.h"
#include "engine/render/RenderBackend.h"

struct SDL_Window;

namespace engine {

class Texture;

class GlBackend final : public RenderBackend {
 public:
  // False from ok() (after a log line) when no window or no OpenGL ES 2 context can be made.
  explicit GlBackend(const WindowOptions& options, bool hidden = false);
  // A hidden window of width × height drawable pixels that needs no display: SDL's offscreen
  // video driver (EGL) when video is not started yet. Null (after a log line) when no context
  // can be made.
  static std::unique_ptr<GlBackend> OpenHidden(int width, int height);
  ~GlBackend() override;
  bool ok() const { return ready_; }

  bool headless() const override { return false; }
  int width() const override { return width_; }
  int height() const override { return height_; }
  float pixelRatio() const override { return pixelRatio_; }
  void BeginFrame() override;
  void Clear(const Rect& area, const Color& color) override;
  void Draw(const DrawList& list) override;
  void EndFrame() override;
  std::optional<RgbaImage> Readback() override;

  struct Gl;  // the functions, loaded from the context

 private:
  struct Level {
    unsigned name = 0;
    int width = 0, height = 0;
    std::uint64_t version = 0;
  };
  unsigned Upload(const Texture& texture, int level);
  void FreeReleased();
  void ReadSize();

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool ownsVideo_ = false;
  bool ready_ = false;
  int width_ = 1, height_ = 1;
  float pixelRatio_ = 1;
  std::unique_ptr<Gl> gl_;
  unsigned program_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0, white_ = 0;
  int viewSizeAt_ = -1, textureAt_ = -1;
  std::unordered_map<std::uint64_t, std::unordered_map<int, Level>> textures_;
  std::vector<std::uint8_t> rows_;  // a changed rectangle, packed for upload
};

}  // namespace engine
