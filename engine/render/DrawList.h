#pragma once
// Screen-space triangles waiting to be drawn: the common currency of every pass. World cameras
// turn their displays into a DrawList after sorting; the UI layer fills one per frame through
// ScreenLayer (engine/render/ScreenLayer.h). Coordinates are drawable pixels, origin at the
// bottom-left, y up (the UI's world coordinates). Triangles draw in the order they were added;
// runs with the same texture, blend and clip become one backend call.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Material;
class Mesh;
class Texture;

// Alpha: straight-alpha "over". Additive: adds colour × alpha (glows, sparks).
enum class BlendMode : std::uint8_t { Alpha, Additive };

// An 8-bit RGBA colour, the form vertices carry.
struct Color32 {
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
  static Color32 From(const Color& c);
  Color ToColor() const { return {r / 255.f, g / 255.f, b / 255.f, a / 255.f}; }
  bool operator==(const Color32&) const = default;
};

struct DrawVertex {
  float x = 0, y = 0;  // drawable pixels, origin bottom-left, y up
  float u = 0, v = 0;  // texture coordinates, (0, 0) top-left of the image
  Color32 color;
  static DrawVertex Make(Vec2 p, Vec2 uv, const Color& c) {
    return {p.x, p.y, uv.x, uv.y, Color32::From(c)};
  }
};

// A mesh that the backend moves onto the screen and lights itself (backends that draw meshes,
// RenderBackend::drawsMeshes; MeshDisplay makes them): the mesh's own vertices, kept on the GPU
// while its version stays, and the triangles to draw in their order, back to front, kept on the
// GPU while orderVersion stays. Everything pointed to lives until the list is drawn.
struct MeshDraw {
  const Mesh* mesh = nullptr;
  const Material* material = nullptr;  // colour, texture, lighting, blend
  std::uint64_t orderId = 0, orderVersion = 0;
  const std::uint32_t* order = nullptr;  // vertex numbers of the mesh, every run of the display
  std::uint32_t orderSize = 0;
  std::uint32_t firstIndex = 0, indexCount = 0;  // this draw's part of `order`
  Mat4 toScreen;       // mesh space to drawable pixels (x, y) and view depth (z)
  Mat4 normalToWorld;  // the inverse transpose of the node's transform
  Vec3 view;           // the camera's forward
  // Sums over the triangles on screen (pixels) and in texture coordinates, doubled, to choose
  // the texture's copy as for other triangles.
  float targetArea = 0, uvArea = 0;
  // The visible triangles only. depthTested: the display's surfaces are plain colours
  // (untextured, alpha blending) and each draw holds a sub-mesh's triangles unsorted; the
  // backend sorts them per pixel (a depth test among the draws of one orderId only, between
  // depthLo and depthHi of view depth); seeThrough: some are not opaque, so the backend lays
  // the depth of all the display's draws first and shows the nearest surface of each pixel,
  // blended (the look of a solid fading). Otherwise they come back to front, in the order to
  // paint them, as other triangles do.
  bool depthTested = false;
  bool seeThrough = false;
  float depthLo = 0, depthHi = 0;
};

struct DrawCommand {
  const Texture* texture = nullptr;  // null: vertex colour only
  const MeshDraw* mesh = nullptr;    // set: a mesh drawn by the backend, no list triangles
  BlendMode blend = BlendMode::Alpha;
  bool clipped = false;
  Rect clip;                  // drawable pixels, bottom-left origin (when clipped)
  std::uint32_t firstIndex = 0, indexCount = 0;
};

class DrawList {
 public:
  // Appends triangles; `indices` count from 0 at vertices[0]. The texture must live until the
  // list is drawn (the same frame).
  void AddTriangles(std::span<const DrawVertex> vertices, std::span<const std::uint32_t> indices,
                    const Texture* texture, BlendMode blend = BlendMode::Alpha);
  // A quad from its corners: bottom-left, top-left, top-right, bottom-right.
  void AddQuad(const DrawVertex& bl, const DrawVertex& tl, const DrawVertex& tr,
               const DrawVertex& br, const Texture* texture, BlendMode blend = BlendMode::Alpha);
  // An axis-aligned rectangle; `uv` is (u0, v0, width, height) in texture coordinates, v down,
  // so the default maps the whole image upright.
  void AddRect(const Rect& r, const Color& color, const Texture* texture = nullptr,
               const Rect& uv = {0, 0, 1, 1}, BlendMode blend = BlendMode::Alpha);

  // Reserves `vertexCount` vertices and `indexCount` indices for one draw state and returns
  // where to write them; write each index as `base` + the vertex's number in this span. For
  // heavy producers (particles, text) that want no temporary arrays. The pointers are valid
  // until the next call on the list.
  struct Span {
    DrawVertex* vertices;
    std::uint32_t* indices;
    std::uint32_t base;
  };
  Span Allocate(int vertexCount, int indexCount, const Texture* texture,
                BlendMode blend = BlendMode::Alpha);

  // A mesh for the backend to draw (only for backends that draw meshes); `draw` must live
  // until the list is drawn.
  void AddMesh(const MeshDraw& draw, const Texture* texture, BlendMode blend);

  // Clips what follows to `r` (drawable pixels); nested clips intersect. PopClip restores.
  void PushClip(const Rect& r);
  void PopClip();
  bool clipping() const { return !clips_.empty(); }
  Rect currentClip() const { return clips_.empty() ? Rect{} : clips_.back(); }

  // Appends another list's triangles (its clips intersected with the current clip).
  void Append(const DrawList& other);

  void Clear();
  bool empty() const { return indices_.empty() && meshTriangles_ == 0; }
  const std::vector<DrawVertex>& vertices() const { return vertices_; }
  const std::vector<std::uint32_t>& indices() const { return indices_; }
  const std::vector<DrawCommand>& commands() const { return commands_; }
  std::size_t triangleCount() const { return indices_.size() / 3 + meshTriangles_; }
  // Of those, the triangles of meshes the backend draws (AddMesh).
  std::size_t meshTriangleCount() const { return meshTriangles_; }

 private:
  DrawCommand& CommandFor(const Texture* texture, BlendMode blend);

  std::vector<DrawVertex> vertices_;
  std::vector<std::uint32_t> indices_;
  std::vector<DrawCommand> commands_;
  std::vector<Rect> clips_;
  std::size_t meshTriangles_ = 0;
};

}  // namespace engine
