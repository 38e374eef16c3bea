#pragma once
// One level cell of the challenge panel: its background, its level's picture (a silhouette
// until the level is won), its header ("Level 13") with outline and shadow, the lock, and the
// solved bar with its text. A tap plays the cell's level.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"

namespace loom {

class CellChallengePanel : public engine::Component {
 public:
  engine::Ref<engine::Image> cellBG;
  engine::Ref<engine::Outline> outlineHearder;
  engine::Ref<engine::Shadow> shadowHeader;
  engine::Ref<engine::Node> lockIcon;
  engine::Ref<engine::Node> fillBar;
  engine::Ref<engine::Image> fillBarImg;
  engine::Ref<engine::Text> fillBarTxt;
  engine::Ref<engine::Image> lvlImage;
  engine::Ref<engine::Text> headingTxt;
  engine::Ref<engine::Button> cellBtn;
  engine::Ref<engine::Text> unlockedAtLvlTxt;
  // The level the cell plays (0: none) and its two looks, made when the cell is first drawn.
  int level = 0;
  engine::SpritePtr picture, silhouette;
};

}  // namespace loom
