#pragma once
// Internal: the drawing shared by the window and offscreen backends, on an SDL_Renderer
// (SDL_RenderGeometry: textured, vertex-coloured triangles). Keeps a GPU copy per texture and
// level, uploading again when the texture's version moves. A texture drawn at under half its
// size is drawn from a box-filtered smaller copy, and in software (which samples the nearest
// texel) one drawn at over twice its size from a smoothly enlarged copy, so scaling stays
// smooth on every renderer.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderBackend.h"
#include "engine/render/Texture.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine {

class SdlBackend : public RenderBackend {
 public:
  ~SdlBackend() override;

  void Clear(const Rect& area, const Color& color) override;
  void Draw(const DrawList& list) override;

 protected:
  // `scale`: device pixels per drawable pixel (the offscreen supersample).
  void Attach(SDL_Renderer* renderer, bool software, int scale);
  void ReleaseAll();
  SDL_Renderer* renderer() const { return renderer_; }
  int scale() const { return scale_; }
  // Device size of the render target.
  virtual int deviceWidth() const = 0;
  virtual int deviceHeight() const = 0;
  void FreeReleased();

 private:
  struct Level {
    SDL_Texture* texture = nullptr;
    std::uint64_t version = 0;
    RgbaImage image;  // CPU copy for levels other than 0
  };
  struct Entry {
    std::unordered_map<int, Level> levels;  // level 0 is the texture itself
  };
  SDL_Texture* Upload(const Texture& texture, int level);
  int LevelFor(const Texture& texture, const SDL_Vertex* v, const int* tri) const;
  // One SDL_RenderGeometry call; in software, triangles too large for SDL's fixed-point
  // rasteriser are split first (it would overflow and crash).
  void Submit(SDL_Texture* texture, const int* indices, int count);
  void ReportFailure();  // logged once
  void Split(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, float maxArea, int depth);

  SDL_Renderer* renderer_ = nullptr;
  bool software_ = false;
  bool reportedFailure_ = false;
  int scale_ = 1;
  std::unordered_map<std::uint64_t, Entry> textures_;
  std::vector<SDL_Vertex> scratch_;
  std::vector<SDL_Vertex> split_;
  std::vector<int> splitIndices_;
};

}  // namespace engine
