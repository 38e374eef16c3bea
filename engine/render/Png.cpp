/*
 * Moves images between encoded data and RgbaImage by way of SDL surfaces. Load and Decode differ
 * in where the bytes come from and share FromSurface, which converts the pixel format and copies
 * the rows. Save goes the other way, wrapping the image's own pixels in a surface for SDL_image to
 * write. Failures are logged and reported through the return value.
 */
#include "engine/render/Png.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Takes ownership of loaded and frees it whether or not the conversion succeeds. A null surface is
// accepted, so callers can pass a loader's result straight in.
std::optional<RgbaImage> FromSurface(SDL_Surface* loaded, const std::string& name) {
  if (!loaded) {
    Log::Error(name + ": cannot load image: " + IMG_GetError());
    return std::nullopt;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) {
    Log::Error(name + ": cannot convert image: " + SDL_GetError());
    return std::nullopt;
  }
  RgbaImage image(rgba->w, rgba->h);
  SDL_LockSurface(rgba);
  const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
  // Rows are copied singly because SDL may pad them: pitch can exceed w * 4, while RgbaImage is
  // tightly packed.
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(image.At(0, y), src + static_cast<std::size_t>(y) * rgba->pitch,
                static_cast<std::size_t>(rgba->w) * 4);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return image;
}

}  // namespace

std::optional<RgbaImage> Png::Load(const std::filesystem::path& file) {
  return FromSurface(IMG_Load(file.string().c_str()), file.string());
}

std::optional<RgbaImage> Png::Decode(const void* data, std::size_t size, const char* name) {
  SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
  if (!rw) {
    Log::Error(std::string(name) + ": cannot read image: " + SDL_GetError());
    return std::nullopt;
  }
  // The 1 makes SDL_image close rw, even when loading fails.
  return FromSurface(IMG_Load_RW(rw, 1), name);
}

bool Png::Save(const RgbaImage& image, const std::filesystem::path& file) {
  // The surface below trusts width and height, so a buffer shorter than they imply would be read
  // past its end. A 2 by 2 image needs 16 bytes.
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
    Log::Error(file.string() + ": refusing to save an empty or malformed image");
    return false;
  }
  // The surface borrows the pixels without copying them, so image must outlive it; freeing the
  // surface leaves them alone.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<std::uint8_t*>(image.pixels.data()), image.width, image.height, 32,
      image.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    Log::Error(file.string() + ": cannot make a surface: " + SDL_GetError());
    return false;
  }
  int rc = IMG_SavePNG(surface, file.string().c_str());
  SDL_FreeSurface(surface);
  if (rc != 0) {
    Log::Error(file.string() + ": cannot save PNG: " + IMG_GetError());
    return false;
  }
  return true;
}

}  // namespace engine
