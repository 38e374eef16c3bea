#pragma once
// The settings row that puts the game full screen, where the platform offers it (a browser
// that does): a tap asks for full screen or leaves it, and the switch shows what is, every
// frame, so that a full screen left by the browser's own means (Escape, a back gesture) or
// refused shows off.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

namespace loom {

class FullScreenSwitch : public engine::Component {
 public:
  engine::Ref<engine::Image> image;
  engine::SpritePtr on, off;

  // Whether the row is there at all.
  static bool Offered();
  static void Toggle();

 protected:
  void Enabled() override { Show(); }
  void Update() override { Show(); }

 private:
  void Show();
};

}  // namespace loom
