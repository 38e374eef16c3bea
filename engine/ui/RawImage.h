#pragma once
// A texture drawn through a movable texture rectangle (x, y, width, height in texture units,
// origin bottom-left, y up). The rectangle may run past the texture's edges: the texture
// repeats, so moving it every frame scrolls an endless pattern.
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine {

class RawImage : public Graphic {
 public:
  const TexturePtr& texture() const { return texture_; }
  void SetTexture(TexturePtr texture) { texture_ = std::move(texture); MarkMeshDirty(); }
  Rect uvBounds() const { return uvRect_; }
  void SetUvBounds(Rect r);

 protected:
  void BuildMesh(UiMesh& mesh) override;

 private:
  TexturePtr texture_;
  Rect uvRect_{0, 0, 1, 1};
};

}  // namespace engine
