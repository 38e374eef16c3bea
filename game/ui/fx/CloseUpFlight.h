#pragma once
// A close-up that flies in: each showing, the element starts over a rectangle of the screen
// (where the thing it shows stood a moment ago, say in the world behind the panel) and flies to
// its own place and size, growing with a slight overshoot. Without a starting rectangle it pops
// up from a small size at its place. Works on a centre-pivoted element.
#include <functional>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace loom {

class CloseUpFlight : public engine::Component {
 public:
  // The screen rectangle (drawable pixels, origin bottom-left) to start from, asked at each
  // showing; nothing: pop up at the element's own place.
  std::function<std::optional<engine::Rect>()> from;
  float seconds = 0.8f;
  float delay = 0;

  // Where the element flies to: its anchored position and size when it was created, or as set.
  engine::Vec2 restPosition, restSize;
  void SetRest(engine::Vec2 position, engine::Vec2 size);
  // The starting pose, in the element's own anchored position and size, for a screen
  // rectangle: the element's rest shows on screen at `restOnScreen`.
  static void StartPose(engine::Rect fromScreen, engine::Rect restOnScreen, engine::Vec2 restPosition,
                        engine::Vec2 restSize, engine::Vec2& position, engine::Vec2& size);

 protected:
  void Created() override;
  void Enabled() override;
  void Disabled() override;
  void Destroyed() override;
};

}  // namespace loom
