#pragma once
// A screen-space canvas: the root of a UI tree. Its rect covers the screen in reference units:
// the reference size 1080 × 1920 is scaled to the drawable size matching width and height half
// and half (the geometric mean of the two ratios), so anchored positions read the same on any
// screen. Canvases draw and take raycasts by sort order (higher on top); a nested canvas draws
// with its parent unless it overrides the sorting.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/ScreenLayer.h"

namespace engine {

class Camera;
class BoxTransform;

class Canvas : public Component, public ScreenLayer {
 public:
  static constexpr Vec2 kReferenceSize{1080, 1920};

  int drawOrder() const { return drawOrder_; }
  void SetDrawOrder(int order);
  // A nested canvas with override sorting draws as its own layer at its own order.
  bool ownLayer() const { return ownLayer_; }
  void SetOwnLayer(bool on);

  Vec2 referenceSize() const { return reference_; }
  void SetReferenceSize(Vec2 size);
  // 0 matches width only, 1 height only; 0.5 (the default) the two half and half.
  float heightWeight() const { return match_; }
  void SetHeightWeight(float m);
  // Drawable pixels per reference unit.
  float unitScale() const { return scale_; }

  // The world camera the canvas was given (the scene's main camera). Screen-space canvases keep
  // their own coordinates; it is held for the game to read back.
  Camera* sceneCamera() const { return sceneCamera_.get(); }
  void SetSceneCamera(Camera* camera);

  BoxTransform* boxTransform() const;
  bool isTopCanvas() const;
  Canvas* topCanvas() const;
  // The canvas whose layer this one draws in (itself when root or overriding).
  const Canvas* layerCanvas() const;

  // Places a root canvas for the current screen size. Runs by itself each frame; call it after
  // changing the screen size to see the effect at once.
  void Refresh();

  // The drawable size in pixels (the renderer's Screen).
  static Vec2 ScreenSize();
  static float ScaleFor(Vec2 screen, Vec2 reference, float match);

  // Canvases that draw as their own layer, bottom to top (sort order, then age).
  static std::vector<Canvas*> Layers();
  // Rebuilds the layouts and refreshes the placement of every active canvas.
  static void UpdateAll();

  // ScreenLayer: drawn after the world cameras, by sort order.
  int ScreenSortOrder() const override { return drawOrder_; }
  void DrawScreen(DrawList& list) override;

 protected:
  void Created() override;
  void Enabled() override;
  void Disabled() override;
  void AfterUpdate() override;

 private:
  int drawOrder_ = 0;
  bool ownLayer_ = false;
  Vec2 reference_ = kReferenceSize;
  float match_ = 0.5f;
  float scale_ = 1;
  Ref<Camera> sceneCamera_;
  std::uint64_t age_ = 0;
};

}  // namespace engine
