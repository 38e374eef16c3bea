/*
 * Opens an SDL window with a renderer and drives its frames. The constructor starts video, creates
 * the window and then the renderer, and hands that to the base class through Attach; a failure
 * returns before Attach, so the frame methods test renderer() first. BeginFrame measures the
 * output again, EndFrame presents it and Readback copies its pixels. The destructor undoes the
 * set-up in reverse.
 */
#include "engine/render/WindowBackend.h"

#include <SDL.h>

#include <cstring>
#include <string>

#include "engine/core/AppIdentity.h"
#include "engine/core/Log.h"

namespace engine {

bool StartWindowVideo(bool& owns) {
  owns = false;
  // If video is already up, owns stays false and the destructor leaves it running for whoever
  // started it.
  if (!SDL_WasInit(SDL_INIT_VIDEO)) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      Log::Error(std::string("window: cannot start video: ") + SDL_GetError());
      return false;
    }
    owns = true;
  }
  // Touch screens send finger events; do not also turn them into mouse events (nor the mouse
  // into touches), so each press is seen once.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  return true;
}

SDL_Window* CreateWindowFor(const WindowOptions& options, std::uint32_t flags, LogLevel failure) {
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (options.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
  const std::string& title = options.title.empty() ? AppIdentity::Get().name : options.title;
  SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        options.width, options.height, flags);
  if (!window) Log::Write(failure, std::string("window: cannot create: ") + SDL_GetError());
  return window;
}

WindowBackend::WindowBackend(const WindowOptions& options) {
  if (!StartWindowVideo(ownsVideo_)) return;
  window_ = CreateWindowFor(options, SDL_WINDOW_SHOWN);
  if (!window_) return;
  Uint32 rflags = SDL_RENDERER_ACCELERATED;
  if (options.vsync) rflags |= SDL_RENDERER_PRESENTVSYNC;
  SDL_Renderer* r = SDL_CreateRenderer(window_, -1, rflags);
  bool software = false;
  if (!r) {
    r = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    software = true;
  }
  if (!r) {
    Log::Error(std::string("window: cannot create a renderer: ") + SDL_GetError());
    // Nulling the pointer keeps the destructor from destroying the window a second time.
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    return;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(r, &info);
  // The driver's own report counts too, in case the first request was met by a software renderer.
  software = software || (info.flags & SDL_RENDERER_SOFTWARE) || std::strcmp(info.name, "software") == 0;
  // The software renderer lists vsync among its flags but presents without waiting for the
  // display, so only an accelerated renderer's vsync paces the frames.
  vsync_ = !software && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  Attach(r, software, 1);
  ReadSize();
  Log::Info(std::string("window: ") + std::to_string(width_) + "x" + std::to_string(height_) +
            " drawable, renderer " + info.name + (vsync_ ? ", vsync" : ""));
}

WindowBackend::~WindowBackend() {
  // Fetched before ReleaseAll so that it is still at hand afterwards. The renderer goes before its
  // window, and the window before the video subsystem.
  SDL_Renderer* r = renderer();
  ReleaseAll();
  if (r) SDL_DestroyRenderer(r);
  if (window_) SDL_DestroyWindow(window_);
  if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void WindowBackend::ReadSize() {
  int w = 0, h = 0, pw = 0, ph = 0;
  SDL_GetRendererOutputSize(renderer(), &w, &h);
  SDL_GetWindowSize(window_, &pw, &ph);
  // Sizes are kept at 1 or more. The ratio is output pixels per window point: 1600 pixels over 800
  // points gives 2.
  width_ = w > 0 ? w : 1;
  height_ = h > 0 ? h : 1;
  pixelRatio_ = pw > 0 ? static_cast<float>(width_) / static_cast<float>(pw) : 1.0f;
}

void WindowBackend::BeginFrame() {
  drawCalls_ = 0;
  if (renderer()) ReadSize();
}

void WindowBackend::EndFrame() {
  if (renderer()) SDL_RenderPresent(renderer());
}

std::optional<RgbaImage> WindowBackend::Readback() {
  if (!renderer()) return std::nullopt;
  RgbaImage out(width_, height_);
  // Presenting invalidates SDL's back buffer, so read before EndFrame. Rows are packed at four
  // bytes a pixel: a width of 100 gives a pitch of 400.
  if (SDL_RenderReadPixels(renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, out.pixels.data(), width_ * 4) != 0) {
    Log::Error(std::string("window: cannot read pixels: ") + SDL_GetError());
    return std::nullopt;
  }
  return out;
}

}  // namespace engine
