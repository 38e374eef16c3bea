#pragma once
// Internal: drawing on OpenGL ES 2 in a window of SDL's (WindowOptions::renderer ==
// WindowRenderer::OpenGles2). One shader does what the draw list asks (positions in drawable
// pixels, texture times vertex colour, straight-alpha or additive blending, clips as scissors);
// each list is one vertex and one index upload and a draw call per run of one state. Meshes
// (MeshDraw) are drawn from their own vertices, kept in a buffer from their first draw until they
// change, moved and lit by a second shader as Shading does on the CPU; their triangles' order
// is kept in a buffer too, uploaded again only when the display orders them anew. Textures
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

class Mesh;
class Texture;
struct DrawCommand;

class GlBackend final : public RenderBackend {
 public:
  // False from ok() (after a warning) when no window or no OpenGL ES 2 context can be made.
  explicit GlBackend(const WindowOptions& options, bool hidden = false);
  // A hidden window of width × height drawable pixels that needs no display: SDL's offscreen
  // video driver (EGL) when video is not started yet. Null (after a warning) when no context
  // can be made.
  static std::unique_ptr<GlBackend> OpenHidden(int width, int height);
  ~GlBackend() override;
  bool ok() const { return ready_; }

  bool headless() const override { return false; }
  int width() const override { return width_; }
  int height() const override { return height_; }
  float pixelRatio() const override { return pixelRatio_; }
  bool drawsMeshes() const override { return depthBits_ >= 16; }
  bool pacedByDisplay() const override { return pacedByDisplay_; }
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
  struct GpuBuffer {
    unsigned name = 0;
    std::uint64_t version = 0;
  };
  unsigned Upload(const Texture& texture, int level);
  // Binds the buffer of object `id` to `target` (made on first use); `fresh` when its
  // contents must be uploaded (new, or an older version).
  unsigned Buffer(std::uint64_t id, std::uint64_t version, unsigned target, bool& fresh);
  // `depthOnly`: lays the depth of a see-through display's draw without its colour.
  void DrawMesh(const DrawCommand& cmd, bool depthOnly);
  // Switches between the draw list's program and vertices and the meshes'.
  void UseMeshes(bool on);
  void PointAtListVertices();
  void FreeReleased();
  void ReadSize();

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool ownsVideo_ = false;
  bool ready_ = false;
  int width_ = 1, height_ = 1;
  float pixelRatio_ = 1;
  std::unique_ptr<Gl> gl_;
  unsigned program_ = 0, meshProgram_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0, white_ = 0;
  int viewSizeAt_ = -1, textureAt_ = -1;
  struct {
    int viewSize = -1, toScreen = -1, depthMap = -1, normalToWorld = -1, view = -1, surface = -1, mode = -1, look = -1,
        toLight = -1, lightColor = -1, sky = -1, ground = -1, rimColor = -1, diffuse = -1;
  } mesh_;  // the mesh program's uniforms
  bool meshMode_ = false;
  int depthBits_ = 0;
  bool pacedByDisplay_ = false;
  // Depth-tested meshes each take a slice of the depth range, in drawing order.
  static constexpr int kSlices = 4096;
  int slice_ = kSlices;
  std::uint64_t sliceOwner_ = 0;
  const Mesh* boundMesh_ = nullptr;
  std::uint64_t boundMeshVersion_ = 0, boundOrder_ = 0, boundOrderVersion_ = 0;
  std::unordered_map<std::uint64_t, GpuBuffer> buffers_;  // meshes' vertices and orders, by id
  std::unordered_map<std::uint64_t, std::unordered_map<int, Level>> textures_;
  std::vector<std::uint8_t> rows_;  // a changed rectangle, packed for upload
};

}  // namespace engine
