#pragma once
// The edge slide the spin wheel and the shop use for their own controls: in from the right
// edge of the screen, out past the left one.
namespace engine { class BoxTransform; }

namespace loom {

class EdgeSlide {
 public:
  EdgeSlide() = delete;
  static constexpr float kSeconds = 0.4f;
  // Left edge placed at the screen's right, moved to x 0; the pivot back at the centre after.
  static void In(engine::BoxTransform* panel);
  // Right edge moved to x 0; then hidden, re-centred, and no longer the navigator's panel.
  static void Out(engine::BoxTransform* panel);
};

}  // namespace loom
