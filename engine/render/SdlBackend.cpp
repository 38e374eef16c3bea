/*
 * Turns draw lists into SDL_RenderGeometry calls and keeps the SDL textures they sample. Draw
 * frees the copies of destroyed textures, converts the vertices to device pixels in scratch_, then
 * cuts each textured command into runs of triangles that share a level. LevelFor picks the level,
 * Upload returns a current SDL texture for it, and Submit draws the run, going through Split when
 * a software renderer meets an oversized triangle. Levels are 0 for full size, k for k halvings
 * and -k for k doublings. Attach has to come first, since Clear and Draw do nothing without a
 * renderer.
 */
#include "engine/render/SdlBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/GpuCopies.h"
#include "engine/render/TextureLevels.h"

namespace engine {
namespace {

// Upper bound on the texels of an enlarged copy, 4 MiB at four bytes each; LevelFor lowers the
// factor until the copy fits.
constexpr int kMaxEnlargedTexels = 1024 * 1024;

// Bilinear enlargement by `factor`, sampling texel centres (edges clamp).
RgbaImage Enlarge(const RgbaImage& src, int factor) {
  // Each output texel centre is mapped back into the source. With factor 2, x = 1 gives sx = 0.25,
  // so it mixes 3/4 of texel 0 with 1/4 of texel 1; x = 0 gives sx = -0.25, where both neighbours
  // clamp to texel 0.
  RgbaImage out(src.width * factor, src.height * factor);
  for (int y = 0; y < out.height; ++y) {
    float sy = (y + 0.5f) / factor - 0.5f;
    // floor rather than a plain cast, because sy is negative along the first rows and a cast would
    // round it towards zero, making fy negative.
    int y0 = static_cast<int>(std::floor(sy));
    float fy = sy - y0;
    int ya = std::clamp(y0, 0, src.height - 1), yb = std::clamp(y0 + 1, 0, src.height - 1);
    for (int x = 0; x < out.width; ++x) {
      float sx = (x + 0.5f) / factor - 0.5f;
      int x0 = static_cast<int>(std::floor(sx));
      float fx = sx - x0;
      int xa = std::clamp(x0, 0, src.width - 1), xb = std::clamp(x0 + 1, 0, src.width - 1);
      const std::uint8_t* p00 = src.At(xa, ya);
      const std::uint8_t* p10 = src.At(xb, ya);
      const std::uint8_t* p01 = src.At(xa, yb);
      const std::uint8_t* p11 = src.At(xb, yb);
      float w00 = (1 - fx) * (1 - fy), w10 = fx * (1 - fy), w01 = (1 - fx) * fy, w11 = fx * fy;
      float a = p00[3] * w00 + p10[3] * w10 + p01[3] * w01 + p11[3] * w11;
      std::uint8_t* d = out.At(x, y);
      for (int c = 0; c < 3; ++c) {
        // Colours are weighted by alpha as well as by distance, so the hidden colour of
        // transparent texels does not bleed into visible edges. Where the blended alpha is nearly
        // zero the division is avoided and the plain average is kept.
        float s = p00[c] * p00[3] * w00 + p10[c] * p10[3] * w10 + p01[c] * p01[3] * w01 + p11[c] * p11[3] * w11;
        float plain = p00[c] * w00 + p10[c] * w10 + p01[c] * w01 + p11[c] * w11;
        d[c] = static_cast<std::uint8_t>(std::lround(a > 0.01f ? s / a : plain));
      }
      d[3] = static_cast<std::uint8_t>(std::lround(a));
    }
  }
  return out;
}

// Twice a triangle's area in device pixels.
float DoubleArea(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
  return std::fabs((b.position.x - a.position.x) * (c.position.y - a.position.y) -
                   (b.position.y - a.position.y) * (c.position.x - a.position.x));
}

// Midpoint of an edge in position, uv and colour. The result does not depend on the order of the
// ends, so two triangles that share an edge get the same new vertex when both split it.
SDL_Vertex Mid(const SDL_Vertex& a, const SDL_Vertex& b) {
  SDL_Vertex m;
  m.position = {(a.position.x + b.position.x) / 2, (a.position.y + b.position.y) / 2};
  m.tex_coord = {(a.tex_coord.x + b.tex_coord.x) / 2, (a.tex_coord.y + b.tex_coord.y) / 2};
  m.color = {static_cast<Uint8>((a.color.r + b.color.r + 1) / 2), static_cast<Uint8>((a.color.g + b.color.g + 1) / 2),
             static_cast<Uint8>((a.color.b + b.color.b + 1) / 2), static_cast<Uint8>((a.color.a + b.color.a + 1) / 2)};
  return m;
}

// SDL's software rasteriser works in 32-bit fixed point: its fill overflows past about 2^21
// square pixels of doubled triangle area, and its texture blit multiplies texel coordinates by
// four times that area, so the safe size shrinks with the texture. Stay well inside both.
float MaxSoftwareArea(int textureW, int textureH) {
  // Textures up to 128 texels on the longer side keep the full 2^20 limit; a 1024-texel one lowers
  // it to 2^27 / 1024 = 131072.
  float limit = static_cast<float>(1 << 20);
  int t = std::max({textureW, textureH, 1});
  return std::min(limit, static_cast<float>(1 << 27) / static_cast<float>(t));
}

SDL_BlendMode ToSdl(BlendMode b) {
  return b == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

}  // namespace

// Runs after the derived destructor, so a derived class that destroys the renderer there must call
// ReleaseAll before doing so: SDL_DestroyRenderer already frees the textures that belong to it.
SdlBackend::~SdlBackend() { ReleaseAll(); }

// Leaves textures_ untouched. SDL textures belong to the renderer that created them, so moving to
// another renderer needs ReleaseAll first. A scale below 1 is raised to 1.
void SdlBackend::Attach(SDL_Renderer* renderer, bool software, int scale) {
  renderer_ = renderer;
  software_ = software;
  scale_ = std::max(scale, 1);
}

void SdlBackend::ReleaseAll() {
  for (auto& [id, e] : textures_)
    for (auto& [k, level] : e.levels)
      if (level.texture) SDL_DestroyTexture(level.texture);
  textures_.clear();
  GpuCopies::Forget();
}

// Destroys every level held for each released texture id; ids without an entry here are skipped.
// Draw calls it before using any texture.
void SdlBackend::FreeReleased() {
  for (std::uint64_t id : GpuCopies::TakeReleased()) {
    auto it = textures_.find(id);
    if (it == textures_.end()) continue;
    for (auto& [k, level] : it->second.levels)
      if (level.texture) SDL_DestroyTexture(level.texture);
    textures_.erase(it);
  }
}

// Returns the SDL texture for one level, refreshed if the source has changed, or null for an empty
// texture or a failed creation. The backend keeps ownership, and the pointer is good only until
// the level is recreated or released.
SDL_Texture* SdlBackend::Upload(const Texture& texture, int levelIndex) {
  if (texture.width() <= 0 || texture.height() <= 0) return nullptr;
  auto [it, inserted] = textures_.try_emplace(texture.id());
  if (inserted) GpuCopies::Track(texture.id());
  Entry& entry = it->second;
  Level& level = entry.levels[levelIndex];
  // The version is the only sign of change, so pixels edited without MarkChanged keep drawing from
  // the old copy.
  if (level.texture && level.version == texture.version()) return level.texture;

  const RgbaImage* image = &texture.image();
  TexelRect dirty{0, 0, texture.width(), texture.height()};
  if (levelIndex == 0) {
    // Only level 0 can be updated in part. Taking the rectangle also resets it in the texture,
    // which is why this happens after the version check has shown that an upload is due.
    dirty = const_cast<Texture&>(texture).TakeDirtyRect();
  } else if (levelIndex > 0) {
    // Other levels are rebuilt from the whole image whenever the version moves, even if a single
    // texel changed.
    level.image = TextureLevels::Level(texture.image(), levelIndex);
    image = &level.image;
  } else {
    level.image = Enlarge(texture.image(), 1 << -levelIndex);
    image = &level.image;
  }

  int w = 0, h = 0;
  if (level.texture) SDL_QueryTexture(level.texture, nullptr, nullptr, &w, &h);
  // An SDL texture cannot be resized, so a source that changed size gets a new one.
  if (!level.texture || w != image->width || h != image->height) {
    if (level.texture) SDL_DestroyTexture(level.texture);
    level.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                      image->width, image->height);
    if (!level.texture) {
      Log::Error("texture '" + texture.name() + "': cannot create: " + SDL_GetError());
      // Dropping the level makes the next draw try again. It also ends the life of `level`, which
      // must not be used after this.
      entry.levels.erase(levelIndex);
      return nullptr;
    }
    // A new SDL texture has no defined contents, so everything is uploaded whatever the dirty
    // rectangle said.
    dirty = {0, 0, image->width, image->height};
  }
  if (levelIndex != 0) dirty = {0, 0, image->width, image->height};
  if (!dirty.Empty()) {
    SDL_Rect r{dirty.x, dirty.y, dirty.width, dirty.height};
    // The pointer starts inside the image while the pitch stays that of a full image row, which
    // lets SDL step over the texels outside the rectangle.
    SDL_UpdateTexture(level.texture, &r, image->At(dirty.x, dirty.y), image->width * 4);
  }
  // Setting this only on refresh is enough, because SetFilter moves the version too.
  SDL_SetTextureScaleMode(level.texture, texture.filter() == TextureFilter::Nearest
                                             ? SDL_ScaleModeNearest
                                             : SDL_ScaleModeLinear);
  level.version = texture.version();
  return level.texture;
}

// Picks the level for one triangle by comparing its area on the target with the texel area it
// covers. Both areas are doubled, so the factor cancels in the ratio. Nearest-filtered and
// unscalable textures stay at level 0.
int SdlBackend::LevelFor(const Texture& texture, const SDL_Vertex* v, const int* tri) const {
  if (!texture.scalable() || texture.filter() == TextureFilter::Nearest) return 0;
  const SDL_Vertex& a = v[tri[0]];
  const SDL_Vertex& b = v[tri[1]];
  const SDL_Vertex& c = v[tri[2]];
  float screen = std::fabs((b.position.x - a.position.x) * (c.position.y - a.position.y) -
                           (b.position.y - a.position.y) * (c.position.x - a.position.x));
  float uv = std::fabs((b.tex_coord.x - a.tex_coord.x) * (c.tex_coord.y - a.tex_coord.y) -
                       (b.tex_coord.y - a.tex_coord.y) * (c.tex_coord.x - a.tex_coord.x));
  const float octaves = TextureLevels::Octaves(texture, screen, uv);
  if (octaves >= 1.0f) return TextureLevels::Smaller(texture, octaves);
  // Octaves are log2 of the linear scale, negated for enlargement: -0.6 is about 1.5 times and
  // gives a doubled copy, -1.6 is about 3 times and gives a quadrupled one. The loop then enforces
  // the size cap: a 512x512 texture drops from k = 2 (4M texels) to k = 1 (exactly 1M), and a
  // 1024x1024 one drops to level 0.
  if (software_ && octaves <= -0.6f) {
    int k = octaves <= -1.6f ? 2 : 1;
    while (k > 0 && static_cast<long>(texture.width()) * texture.height() << (2 * k) > kMaxEnlargedTexels) --k;
    return -k;
  }
  return 0;
}

// Appends the triangle to split_ if it is small enough, otherwise recurses into four pieces of a
// quarter of its area each. A doubled area of 2^22 against a limit of 2^20 needs one round.
// Testing the bounds first keeps the parts of a huge triangle that lie off the target from being
// subdivided further.
void SdlBackend::Split(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, float maxArea, int depth) {
  // Pieces wholly off the target are dropped.
  float minX = std::min({a.position.x, b.position.x, c.position.x});
  float maxX = std::max({a.position.x, b.position.x, c.position.x});
  float minY = std::min({a.position.y, b.position.y, c.position.y});
  float maxY = std::max({a.position.y, b.position.y, c.position.y});
  if (maxX < 0 || maxY < 0 || minX > static_cast<float>(deviceWidth()) || minY > static_cast<float>(deviceHeight()))
    return;
  if (DoubleArea(a, b, c) <= maxArea || depth >= 14) {
    // A piece still too large after 14 rounds is left out rather than drawn.
    if (DoubleArea(a, b, c) > maxArea) return;  // never risk SDL
    int base = static_cast<int>(split_.size());
    split_.push_back(a);
    split_.push_back(b);
    split_.push_back(c);
    splitIndices_.push_back(base);
    splitIndices_.push_back(base + 1);
    splitIndices_.push_back(base + 2);
    return;
  }
  // Three corner pieces and the middle one, with the winding of the original triangle.
  SDL_Vertex ab = Mid(a, b), bc = Mid(b, c), ca = Mid(c, a);
  Split(a, ab, ca, maxArea, depth + 1);
  Split(ab, b, bc, maxArea, depth + 1);
  Split(ca, bc, c, maxArea, depth + 1);
  Split(ab, bc, ca, maxArea, depth + 1);
}

void SdlBackend::ReportFailure() {
  if (reportedFailure_) return;
  reportedFailure_ = true;
  Log::Error(std::string("renderer: cannot draw triangles: ") + SDL_GetError());
}

// Draws `count` indices into scratch_, which Draw must have filled. In software one oversized
// triangle sends the whole run through split_, so the triangles keep their order. `texture` may be
// null for plain coloured triangles, and the size of 1x1 then gives the largest area limit.
void SdlBackend::Submit(SDL_Texture* texture, const int* indices, int count) {
  const int nv = static_cast<int>(scratch_.size());
  bool big = false;
  float maxArea = 0;
  if (software_) {
    int tw = 1, th = 1;
    if (texture) SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    maxArea = MaxSoftwareArea(tw, th);
    for (int t = 0; t + 2 < count && !big; t += 3)
      big = DoubleArea(scratch_[indices[t]], scratch_[indices[t + 1]], scratch_[indices[t + 2]]) > maxArea;
  }
  ++drawCalls_;
  if (!big) {
    if (SDL_RenderGeometry(renderer_, texture, scratch_.data(), nv, indices, count) != 0) ReportFailure();
    return;
  }
  split_.clear();
  splitIndices_.clear();
  for (int t = 0; t + 2 < count; t += 3)
    Split(scratch_[indices[t]], scratch_[indices[t + 1]], scratch_[indices[t + 2]], maxArea, 0);
  if (!splitIndices_.empty() &&
      SDL_RenderGeometry(renderer_, texture, split_.data(), static_cast<int>(split_.size()), splitIndices_.data(),
                         static_cast<int>(splitIndices_.size())) != 0)
    ReportFailure();
}

// Fills `area`, given in drawable units with y upwards, without blending. Edges round outwards so
// partly covered pixels are cleared too. At scale 2 on a 200-pixel-high target, y = 10 and top() =
// 40 give top = 80, r.h = 60 and r.y = 120.
void SdlBackend::Clear(const Rect& area, const Color& color) {
  if (!renderer_) return;
  Color32 c = Color32::From(color);
  float s = static_cast<float>(scale_);
  int H = deviceHeight();
  SDL_Rect r{static_cast<int>(std::floor(area.x * s)), 0, 0, 0};
  int top = static_cast<int>(std::ceil(area.top() * s));
  r.w = static_cast<int>(std::ceil(area.right() * s)) - r.x;
  r.h = top - static_cast<int>(std::floor(area.y * s));
  r.y = H - top;
  // A clip rectangle would cut the fill, so it is removed first.
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_RenderFillRect(renderer_, &r);
}

void SdlBackend::Draw(const DrawList& list) {
  if (!renderer_ || list.empty()) return;
  FreeReleased();
  const auto& vs = list.vertices();
  scratch_.resize(vs.size());
  const float s = static_cast<float>(scale_);
  const float H = static_cast<float>(deviceHeight());
  for (std::size_t i = 0; i < vs.size(); ++i) {
    const DrawVertex& v = vs[i];
    SDL_Vertex& o = scratch_[i];
    // Drawable y grows upwards and SDL's downwards, hence the subtraction from the target height.
    o.position = {v.x * s, H - v.y * s};
    o.color = {v.color.r, v.color.g, v.color.b, v.color.a};
    // SDL refuses a whole call when any vertex's uv lies outside 0..1 (it has no wrapping).
    o.tex_coord = {std::clamp(v.u, 0.0f, 1.0f), std::clamp(v.v, 0.0f, 1.0f)};
  }
  const int* idx = reinterpret_cast<const int*>(list.indices().data());

  for (const DrawCommand& cmd : list.commands()) {
    if (cmd.indexCount < 3) continue;
    if (cmd.clipped) {
      int x0 = static_cast<int>(std::floor(cmd.clip.x * s));
      int x1 = static_cast<int>(std::ceil(cmd.clip.right() * s));
      int y0 = static_cast<int>(std::floor(cmd.clip.y * s));
      int y1 = static_cast<int>(std::ceil(cmd.clip.top() * s));
      if (x1 <= x0 || y1 <= y0) continue;  // clipped away entirely
      SDL_Rect r{x0, static_cast<int>(H) - y1, x1 - x0, y1 - y0};
      SDL_RenderSetClipRect(renderer_, &r);
    } else {
      SDL_RenderSetClipRect(renderer_, nullptr);
    }
    const int* first = idx + cmd.firstIndex;
    // Rounds down to whole triangles, since SDL rejects an index count that is not a multiple of
    // three.
    const int count = static_cast<int>(cmd.indexCount / 3 * 3);
    if (!cmd.texture) {
      SDL_SetRenderDrawBlendMode(renderer_, ToSdl(cmd.blend));
      Submit(nullptr, first, count);
      continue;
    }
    // Runs of triangles that draw from the same level of the texture.
    int runStart = 0;
    int runLevel = LevelFor(*cmd.texture, scratch_.data(), first);
    for (int t = 3; t <= count; t += 3) {
      // The extra pass at t == count yields a level LevelFor never returns, which flushes the last
      // run. Levels 0, 0, 1 thus become a run of six indices and a run of three, submitted in list
      // order so that blending is unaffected.
      int level = t < count ? LevelFor(*cmd.texture, scratch_.data(), first + t) : INT32_MIN;
      if (level == runLevel) continue;
      SDL_Texture* tex = Upload(*cmd.texture, runLevel);
      // If the upload fails, only this run is skipped.
      if (tex) {
        SDL_SetTextureBlendMode(tex, ToSdl(cmd.blend));
        Submit(tex, first + runStart, t - runStart);
      }
      runStart = t;
      runLevel = level;
    }
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
}

}  // namespace engine
