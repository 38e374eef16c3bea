#pragma once
// A backend that draws nothing: what is left is our side of a frame (collecting, shading,
// sorting and writing the draw lists). `meshes`: it takes meshes as they are, as the GPU's
// backend does, instead of shaded screen triangles.
#include <optional>

#include "engine/render/RenderBackend.h"

class NoDrawBackend : public engine::RenderBackend {
 public:
  explicit NoDrawBackend(bool meshes = false) : meshes_(meshes) {}
  bool drawsMeshes() const override { return meshes_; }
  bool headless() const override { return true; }
  int width() const override { return 1080; }
  int height() const override { return 1920; }
  void BeginFrame() override {}
  void Clear(const engine::Rect&, const engine::Color&) override {}
  void Draw(const engine::DrawList&) override {}
  void EndFrame() override {}
  std::optional<engine::RgbaImage> Readback() override { return std::nullopt; }

 private:
  bool meshes_;
};
