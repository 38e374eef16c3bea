#pragma once
// The challenge panel: two sections of special levels, "extreme" and "nightmare", each a list
// of level cells with a solved bar. The feature publishes the two level orders, shows its home
// sign until the unlocked panel has been opened once, and keeps a lock over the panel while
// locked. A tap on a cell plays that level as a challenge. Its object sits under the
// navigator; its first child is the panel.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/ui/BoxTransform.h"
#include "engine/ui/ScrollView.h"
#include "game/home/CellChallengePanel.h"
#include "game/shell/ChallengeRun.h"
#include "game/home/FeatureSystem.h"
#include "game/level/PicturePainting.h"

namespace loom {

class ChallengesHandler : public FeatureSystem {
 public:
  engine::Ref<engine::Node> extremeSection, nightmareSection;
  // The headers' "chosen" looks.
  engine::Ref<engine::Node> extremeBtn, nightmreBtn;
  engine::Ref<engine::Node> panelLockObj;
  engine::Ref<engine::BoxTransform> contentExtreme;
  engine::Ref<engine::BoxTransform> contentNightmare;
  std::vector<int> levelOrderExtremeList, levelOrderNightMareList;
  engine::SpritePtr unlockedCellSprite;
  engine::Ref<engine::ScrollView> extremeContentScroller;
  engine::Color outlineClr = engine::Color::White();
  int tempIndex = 0;
  // The solved fraction (0 .. 1) of the cell being drawn, read from its level's progress.
  float solveAmount = 0;
  engine::Ref<engine::BoxTransform> challengePanel;

  static inline std::vector<int> LevelOrderExtreme;
  static inline std::vector<int> LevelOrderNightMare;

  static bool isChallengeFeatureExplored();
  static void SetisChallengeFeatureExplored(bool value);
  // "50.00 %" below a whole solve, else the translation of "Replay".
  static std::string SolvedText(float fraction);
  // Level `level`'s whole picture, one texel per picture pixel, drawn with square pixels; as
  // a silhouette its subject takes kSilhouette and its background (the colour its edge shows
  // most) kSilhouetteGround. Null when the level does not load.
  static engine::SpritePtr LevelPicture(int level, bool silhouette);
  static constexpr uint32_t kSilhouette = loom::kSilhouette, kSilhouetteGround = loom::kSilhouetteGround;

  bool isSomethingAvailable() override;
  void onFeaturePanelEnable() override;

  void updatePanelData();
  void updateNightMarePanelData();
  void updateExtremePanelData();
  void updteNightmareCell(CellChallengePanel* currCell);
  void showNightmareSection();
  void showExtremeSection();
  void openPanel();
  void closePanel();
  void nightmareCellClicked(int index);
  void extremeCellClicked(int index);

  bool CallOperation(std::string_view name) override;

 protected:
  void Created() override;
  void Enabled() override;

 private:
  void UpdateSection(engine::BoxTransform* content, ChallengeSection section,
                     const std::vector<int>& order);
  void PlayChallenge(ChallengeSection section, const std::vector<int>& order, int index);
  bool firstEnable_ = true;
};

}  // namespace loom
