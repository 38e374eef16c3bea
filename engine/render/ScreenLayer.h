#pragma once
// Something drawn in screen space above the world: the UI's canvases (and anything else that
// works in drawable pixels). A layer registers itself with Graphics::AddScreenLayer (a canvas
// does it when enabled and removes itself when disabled); every drawn frame, after the world
// cameras, the renderer calls DrawScreen on each registered layer in ascending
// ScreenSortOrder (equal orders: the order they registered in) and draws what they added.
//
// A layer that names a camera (ScreenCamera) is drawn right after that camera's world pass
// instead, so cameras drawn later cover it; if that camera is not drawing this frame, the
// layer is drawn with the others after every camera.
//
// UI particles: call ParticleEffect::DrawScreen(list) from inside DrawScreen, at the element's
// place in the element order.
namespace engine {

class Camera;
class DrawList;

class ScreenLayer {
 public:
  virtual ~ScreenLayer() = default;
  virtual int ScreenSortOrder() const { return 0; }
  virtual Camera* ScreenCamera() const { return nullptr; }
  // Appends this layer's triangles (drawable pixels, bottom-left origin) to `list`. The list is
  // shared by the layers of one pass; leave its clip stack as you found it.
  virtual void DrawScreen(DrawList& list) = 0;
};

}  // namespace engine
