/*
 * Draws frames from one process-wide state that holds the backend, the screen layers, the waiting
 * captures and the last frame's counts. The loop's hook decides whether a frame is due,
 * RenderFrame takes the waiting captures, and Render does the drawing and reads the pixels back.
 * Render uses the backend without testing for it, so its callers check that one is open first.
 */
#include "engine/render/Graphics.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/DrawList.h"
#include "engine/render/GlBackend.h"
#include "engine/render/OffscreenBackend.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/Screen.h"
#include "engine/render/ScreenLayer.h"
#include "engine/render/WindowBackend.h"

namespace engine {
namespace {

// The layer is not owned and is called through in each frame, so it must be removed before it is
// destroyed. `seq` grows with each layer added and settles ties in sort order.
struct LayerEntry {
  ScreenLayer* layer;
  std::uint64_t seq;
};
struct PendingCapture {
  std::filesystem::path file;
  std::function<void(bool)> done;
};

struct State {
  std::unique_ptr<RenderBackend> backend;
  int hook = 0;
  bool drawEveryFrame = false;
  std::vector<LayerEntry> layers;
  std::uint64_t nextSeq = 0;
  std::vector<PendingCapture> captures;
  FrameStats stats;
  DrawList list;
  std::unique_ptr<RenderQueue> queue;  // reused by every camera and frame
};

State& S() {
  static State s;
  return s;
}

void DrawHook() {
  State& s = S();
  if (!s.backend) return;
  if (s.backend->headless() && !s.drawEveryFrame && s.captures.empty()) return;
  Graphics::RenderFrame();
}

// Draws a frame; with `capture`, reads its pixels before the frame is presented.
void Render(std::optional<RgbaImage>* capture) {
  State& s = S();
  RenderBackend& b = *s.backend;
  b.BeginFrame();
  Screen::SetSize(b.width(), b.height(), b.pixelRatio());
  const Rect full{0, 0, static_cast<float>(b.width()), static_cast<float>(b.height())};
  // Areas that no camera fills stay black.
  b.Clear(full, Color::Black());

  FrameStats stats;
  std::vector<Camera*> cameras = Camera::all();
  // Sorting a copy keeps the registered list in order of adding, and a DrawScreen that adds a
  // layer cannot disturb the loops below.
  std::vector<LayerEntry> layers = s.layers;
  std::stable_sort(layers.begin(), layers.end(), [](const LayerEntry& x, const LayerEntry& y) {
    int ox = x.layer->ScreenSortOrder(), oy = y.layer->ScreenSortOrder();
    if (ox != oy) return ox < oy;
    // Layers with orders 5, 0, 5 and seq 1, 2, 3 draw as seq 2, 1, 3: the later of two equals
    // lands on top.
    return x.seq < y.seq;
  });
  // Marks layers drawn with their camera. One whose camera is skipped for an empty rect stays
  // unmarked and is drawn in the last pass instead.
  std::vector<bool> drawn(layers.size(), false);
  DrawList& list = s.list;

  for (Camera* cam : cameras) {
    Rect px = cam->screenRect();
    if (px.width <= 0 || px.height <= 0) continue;
    ++stats.cameras;
    if (cam->clearMode() == CameraClear::Fill) b.Clear(px, cam->clearColor());
    if (!s.queue) s.queue = std::make_unique<RenderQueue>(*cam);
    else s.queue->Restart(*cam);
    RenderQueue& queue = *s.queue;
    queue.SetDrawsMeshes(b.drawsMeshes());
    const auto& displays = Display::all();
    for (std::size_t i = 0; i < displays.size(); ++i) {
      Display* d = displays[i];
      if (!cam->DrawsLayer(d->node()->layer())) continue;
      d->Collect(queue);
    }
    stats.displays += queue.itemCount();
    queue.Sort();
    list.Clear();
    // The clip keeps the camera's world displays inside its viewport; its screen layers are drawn
    // after the pop, without this clip.
    list.PushClip(px);
    queue.WriteTo(list);
    list.PopClip();
    stats.triangles += static_cast<int>(list.triangleCount());
    stats.meshTriangles += static_cast<int>(list.meshTriangleCount());
    b.Draw(list);
    // Screen layers that belong to this camera.
    list.Clear();
    for (std::size_t i = 0; i < layers.size(); ++i)
      if (layers[i].layer->ScreenCamera() == cam) {
        layers[i].layer->DrawScreen(list);
        drawn[i] = true;
      }
    if (!list.empty()) {
      stats.triangles += static_cast<int>(list.triangleCount());
      b.Draw(list);
    }
  }
  list.Clear();
  for (std::size_t i = 0; i < layers.size(); ++i)
    if (!drawn[i]) layers[i].layer->DrawScreen(list);
  stats.triangles += static_cast<int>(list.triangleCount());
  b.Draw(list);
  list.Clear();

  // Read after the last Draw so that the whole frame is counted. Until the next line, lastFrame()
  // still gives the previous frame's numbers.
  stats.drawCalls = b.drawCalls();
  s.stats = stats;
  if (capture) *capture = b.Readback();
  b.EndFrame();
}

}  // namespace

bool Graphics::OpenWindow(const WindowOptions& options) {
  if (options.renderer == WindowRenderer::OpenGles2) {
    auto g = std::make_unique<GlBackend>(options);
    if (g->ok()) {
      Open(std::move(g));
      return true;
    }
    g.reset();  // its window goes before SDL's renderer makes one
    Log::Warning("window: OpenGL ES 2 is not available here; drawing with SDL's renderer instead");
  }
  auto w = std::make_unique<WindowBackend>(options);
  if (!w->ok()) return false;
  Open(std::move(w));
  return true;
}

bool Graphics::OpenOffscreen(const OffscreenOptions& options) {
  auto o = std::make_unique<OffscreenBackend>(options);
  if (!o->ok()) return false;
  Open(std::move(o));
  return true;
}

// The new backend already exists when the old one is destroyed by the assignment. Null leaves no
// renderer open and the Screen size as it was.
void Graphics::Open(std::unique_ptr<RenderBackend> backend) {
  State& s = S();
  s.backend = std::move(backend);
  if (s.backend) Screen::SetSize(s.backend->width(), s.backend->height(), s.backend->pixelRatio());
}

// Layers stay registered for the next backend, but waiting captures are dropped without their
// callbacks being called. Screen returns to the default offscreen size.
void Graphics::Close() {
  State& s = S();
  if (s.hook) Loop::RemoveHook(s.hook);
  s.hook = 0;
  s.backend.reset();
  s.captures.clear();
  s.drawEveryFrame = false;
  Screen::SetSize(1080, 1920, 1);
}

bool Graphics::isOpen() { return S().backend != nullptr; }
bool Graphics::headless() { return !S().backend || S().backend->headless(); }
RenderBackend* Graphics::backend() { return S().backend.get(); }

void Graphics::Install() {
  // Again after a loop reset (which drops every hook): remove ours if it is still there.
  State& s = S();
  if (s.hook) Loop::RemoveHook(s.hook);
  s.hook = Loop::AddHook(Loop::Phase::Draw, DrawHook);
}

void Graphics::SetDrawEveryFrame(bool on) { S().drawEveryFrame = on; }

void Graphics::RenderFrame() {
  State& s = S();
  if (!s.backend) return;
  std::vector<PendingCapture> captures;
  // Emptying the shared list first means that a capture requested from a `done` callback waits for
  // the next frame. One drawn image serves all the requests: two of them cost one Render and write
  // two files.
  captures.swap(s.captures);
  if (captures.empty()) {
    Render(nullptr);
    return;
  }
  std::optional<RgbaImage> image;
  Render(&image);
  for (auto& c : captures) {
    // A failed readback gives no image, so nothing is saved and `done` still hears false.
    bool ok = image && Png::Save(*image, c.file);
    if (ok) Log::Info("screenshot written: " + c.file.string());
    if (c.done) c.done(ok);
  }
}

// Draws a complete extra frame, presenting it and replacing the last frame's counts, but leaves
// captures queued by CaptureNextFrame waiting.
std::optional<RgbaImage> Graphics::Capture() {
  if (!S().backend) {
    Log::Error("capture: no renderer is open");
    return std::nullopt;
  }
  std::optional<RgbaImage> image;
  Render(&image);
  return image;
}

bool Graphics::CaptureToPng(const std::filesystem::path& file) {
  auto image = Capture();
  return image && Png::Save(*image, file);
}

void Graphics::CaptureNextFrame(const std::filesystem::path& file, std::function<void(bool)> done) {
  if (!S().backend) {
    Log::Error("capture: no renderer is open for " + file.string());
    // With no backend the callback runs before this call returns; otherwise it runs later, from
    // RenderFrame.
    if (done) done(false);
    return;
  }
  S().captures.push_back({file, std::move(done)});
}

void Graphics::AddScreenLayer(ScreenLayer* layer) {
  State& s = S();
  if (!layer) return;
  // Adding a layer twice keeps its first place among equals; removing and adding it again moves it
  // behind them in drawing order.
  for (auto& e : s.layers)
    if (e.layer == layer) return;
  s.layers.push_back({layer, ++s.nextSeq});
}

void Graphics::RemoveScreenLayer(ScreenLayer* layer) {
  std::erase_if(S().layers, [layer](const LayerEntry& e) { return e.layer == layer; });
}

const FrameStats& Graphics::lastFrame() { return S().stats; }

}  // namespace engine
