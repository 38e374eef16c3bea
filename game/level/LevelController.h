#pragma once
// The board builder: turns one stage of a level into a stage board under `ObjectParent` (one
// tile per cell, coils, locked coils and tubes on their tiles, walls in place of theirs),
// draws the coil colours, shows the stage's hint and slides the new board in while the
// previous one slides out and is destroyed.
#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/ui/Text.h"
#include "game/leveldata/StageData.h"

namespace loom {

class BoardHost;

class LevelController : public engine::Component {
 public:
  static constexpr float kSlideDistance = 35;  // units towards −x
  static constexpr float kSlideSeconds = 1;
  static constexpr float kSlideStagger = 0.1f;

  // The play controller (the seam it implements): colour tables, stage index, coil count.
  // Null falls back to BoardHost::instance.
  BoardHost* gameController = nullptr;
  engine::Ref<engine::Node> ObjectParent;
  engine::Template StageBoard;
  engine::Template Tile;
  engine::Template coil;
  engine::Template Wall;
  engine::Template LockTile;
  engine::Template Tube;
  engine::Ref<engine::Text> tutorialTxt;

  static inline LevelController* instance = nullptr;

  // Builds one stage; returns the new stage board (null when a template or the parent is
  // missing, after a log line).
  engine::Node* initializingTiles(const StageData& stageData, bool disableRandom);
  void OnComplete();

 protected:
  void Created() override;
  void Destroyed() override;

 private:
  BoardHost* Host() const;
  void SetHintShown(bool shown);
  void Slide();
};

}  // namespace loom
