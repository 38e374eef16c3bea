#pragma once
// The renderer's front door: opens the backend (a desktop window or a headless offscreen
// surface), draws frames and captures them.
//
// A frame: every active camera in ascending depth clears its viewport (unless it clears
// nothing) and draws the world displays its culling mask lets through, sorted back to front;
// screen layers bound to that camera follow it. Then the remaining screen layers (the UI)
// draw in ascending sort order over the whole screen.
//
// Install() registers the draw as the loop's Draw phase. In a window every frame is drawn and
// presented; offscreen, frames are drawn only when a capture is pending (so headless logic runs
// at full speed), or every frame after SetDrawEveryFrame(true).
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Png.h"

namespace engine {

class DrawList;
class RenderBackend;
class ScreenLayer;

// What draws a window: SDL's renderer (its triangles API, accelerated or software), or our own
// OpenGL ES 2 path (GlBackend; WebGL in the browser), the default, which falls back to SDL's
// renderer, saying so, when no OpenGL ES 2 context can be made.
enum class WindowRenderer { Sdl, OpenGles2 };
inline constexpr WindowRenderer kDefaultWindowRenderer = WindowRenderer::OpenGles2;

struct WindowOptions {
  std::string title;  // "": the program's name (AppIdentity)
  int width = 540;    // window points, portrait
  int height = 960;
  bool resizable = true;
  bool highDpi = true;
  bool vsync = true;
  WindowRenderer renderer = kDefaultWindowRenderer;
};

struct OffscreenOptions {
  int width = 1080;
  int height = 1920;
  // Draw at this many times the size and average down when capturing: smooth triangle edges
  // for screenshots. 1 draws at the size itself.
  int supersample = 1;
};

struct FrameStats {
  int cameras = 0;
  int displays = 0;
  int triangles = 0;
  int meshTriangles = 0;  // of those, in meshes the backend moved and lit itself
  int drawCalls = 0;
};

class Graphics {
 public:
  // False (after a log line) when SDL cannot open the window. Asked for OpenGL ES 2 where no
  // context can be made, it opens SDL's renderer instead (after a warning).
  static bool OpenWindow(const WindowOptions& options = {});
  static bool OpenOffscreen(const OffscreenOptions& options = {});
  // Uses a backend made elsewhere (tests).
  static void Open(std::unique_ptr<RenderBackend> backend);
  static void Close();
  static bool isOpen();
  static bool headless();
  static RenderBackend* backend();

  // Registers the frame's draw as the loop's Draw hook (calling it again re-registers it, as
  // needed after Loop::Reset; Close removes it).
  static void Install();
  static void SetDrawEveryFrame(bool on);

  // Draws one frame now (and presents it in a window).
  static void RenderFrame();
  // Draws a frame now and returns its pixels, rows from the top.
  static std::optional<RgbaImage> Capture();
  // Draws a frame and writes it as PNG; false (logged) on failure.
  static bool CaptureToPng(const std::filesystem::path& file);
  // Asks for a capture of the next drawn frame (at its Draw phase); `done` gets the result.
  static void CaptureNextFrame(const std::filesystem::path& file,
                               std::function<void(bool ok)> done = {});

  static void AddScreenLayer(ScreenLayer* layer);
  static void RemoveScreenLayer(ScreenLayer* layer);

  static const FrameStats& lastFrame();
};

}  // namespace engine
