#pragma once
// The home screen's level path: badges joined by line segments in a scroll view, scrolled so
// the current level is in view, and once per newly reached level an advance: the old badge
// takes the played look, the path scrolls up a cell, the segment fills and the glow moves on.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/routine/Routine.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/BoxTransform.h"
#include "engine/ui/ScrollView.h"

namespace loom {

class LevelScroller : public engine::Component {
 public:
  engine::Ref<engine::BoxTransform> PS;  // the glow on the current badge
  engine::Ref<engine::ScrollView> scrollView;
  engine::Ref<engine::Image> currBGImg;
  engine::Ref<engine::Image> playedBGImg;
  engine::Ref<engine::Image> fillLineImg;
  engine::SpritePtr played, curr, locked, hard;
  engine::SpritePtr lineOn, lineOff;
  int currLevel = 1;
  engine::Ref<engine::GridLayout> gridLayout;
  engine::Ref<engine::BoxTransform> content;

  static constexpr const char* kLastAnimationLevelKey = "lastAnimationLevel";
  static int lastAnimationLevel();
  static void SetLastAnimationLevel(int level);

  bool animAvailiable() const;
  void animateScroller();
  void MoveToIndex(int index);
  // Row pitch: cell height plus vertical spacing.
  float Pitch() const;

  static constexpr float kStartInset = 400;
  static constexpr float kLeadCells = 2.1f;

  bool CallOperation(std::string_view name) override;

 protected:
  void Started() override;

 private:
  engine::Routine setScrollerValues();
  engine::Routine changeParticleParent();
  bool Inset() const;
};

}  // namespace loom
