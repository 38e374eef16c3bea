/*
 * Draws through an SDL software renderer into a surface in memory and hands the result back as an
 * RGBA image. The constructor makes the surface, then the renderer on top of it, and gives that to
 * Attach with the supersample factor. Readback averages the enlarged surface down to width_ by
 * height_. If either creation fails, surface_ is null and Readback returns nothing.
 */
#include "engine/render/OffscreenBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/core/Log.h"

namespace engine {

OffscreenBackend::OffscreenBackend(const OffscreenOptions& options)
    : width_(std::max(options.width, 1)), height_(std::max(options.height, 1)) {
  int s = std::clamp(options.supersample, 1, 4);
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_ * s, height_ * s, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface_) {
    Log::Error(std::string("offscreen surface: cannot create: ") + SDL_GetError());
    return;
  }
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface_);
  if (!r) {
    Log::Error(std::string("offscreen renderer: cannot create: ") + SDL_GetError());
    SDL_FreeSurface(surface_);
    // Cleared so that the destructor does not free the surface a second time.
    surface_ = nullptr;
    return;
  }
  Attach(r, true, s);
}

OffscreenBackend::~OffscreenBackend() {
  SDL_Renderer* r = renderer();
  ReleaseAll();
  // The renderer goes before the surface it draws into.
  if (r) SDL_DestroyRenderer(r);
  if (surface_) SDL_FreeSurface(surface_);
}

void OffscreenBackend::BeginFrame() { drawCalls_ = 0; }

void OffscreenBackend::EndFrame() {
  if (renderer()) SDL_RenderFlush(renderer());
}

std::optional<RgbaImage> OffscreenBackend::Readback() {
  if (!surface_) return std::nullopt;
  // SDL may still hold batched draw commands; without the flush the pixels could lack the latest
  // drawing.
  SDL_RenderFlush(renderer());
  const int s = scale();
  RgbaImage out(width_, height_);
  SDL_LockSurface(surface_);
  const auto* base = static_cast<const std::uint8_t*>(surface_->pixels);
  if (s == 1) {
    for (int y = 0; y < height_; ++y)
      std::memcpy(out.At(0, y), base + static_cast<std::size_t>(y) * surface_->pitch,
                  static_cast<std::size_t>(width_) * 4);
  } else {
    const int n = s * s;
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) {
        int sum[4] = {0, 0, 0, 0};
        for (int dy = 0; dy < s; ++dy) {
          const std::uint8_t* row = base + static_cast<std::size_t>(y * s + dy) * surface_->pitch;
          for (int dx = 0; dx < s; ++dx) {
            const std::uint8_t* p = row + static_cast<std::size_t>(x * s + dx) * 4;
            for (int c = 0; c < 4; ++c) sum[c] += p[c];
          }
        }
        std::uint8_t* d = out.At(x, y);
        // Adding n / 2 rounds to nearest: with s = 2, a sum of 10 gives (10 + 2) / 4 = 3.
        for (int c = 0; c < 4; ++c) d[c] = static_cast<std::uint8_t>((sum[c] + n / 2) / n);
      }
  }
  SDL_UnlockSurface(surface_);
  return out;
}

}  // namespace engine
