#pragma once
// Where frames are drawn: a desktop window or an offscreen surface. Graphics drives it; game
// code never sees it. Rectangles and vertices are drawable pixels, origin bottom-left.
#include <optional>

#include "engine/core/Math.h"
#include "engine/render/Png.h"

namespace engine {

class DrawList;

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;

  virtual bool headless() const = 0;
  // The drawable size in pixels (after a resize, from the next BeginFrame on).
  virtual int width() const = 0;
  virtual int height() const = 0;
  virtual float pixelRatio() const { return 1; }
  // True when EndFrame waits for the display (a window presenting with vsync), so the display
  // paces the frames.
  virtual bool pacedByDisplay() const { return false; }
  // True when it moves and lights meshes itself (draw lists then hold MeshDraws): a GPU's.
  virtual bool drawsMeshes() const { return false; }

  virtual void BeginFrame() = 0;
  virtual void Clear(const Rect& area, const Color& color) = 0;
  virtual void Draw(const DrawList& list) = 0;
  // Shows the frame (a window presents; offscreen keeps it for Readback).
  virtual void EndFrame() = 0;
  // The frame drawn since BeginFrame (or the last one), rows from the top.
  virtual std::optional<RgbaImage> Readback() = 0;

  int drawCalls() const { return drawCalls_; }

 protected:
  int drawCalls_ = 0;
};

}  // namespace engine
