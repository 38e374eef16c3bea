#pragma once
// The spin wheel: one free spin after a number of won levels, more for an advert. A spin turns
// the eight-segment wheel for three seconds and pays the segment that stops under the pointer,
// once, when it stops; an advert can double it. Its object sits under the navigator and its
// first child is the spin panel.
#include <array>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/BoxTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiGroup.h"
#include "game/home/FeatureSystem.h"

namespace loom {

class Spinwheel : public FeatureSystem {
 public:
  // The wheel's reward kinds (not the level screen's kinds of the same name).
  enum class RewardType { Coin = 0, Swaps = 1, ExtraSpace = 2, Undo = 3 };
  struct Rewards {
    RewardType rewardType = RewardType::Coin;
    int amount = 0;
  };

  engine::Ref<engine::Button> _spinButton;
  engine::Ref<engine::Button> _spinAdButton;
  engine::Ref<engine::Button> _claimButton;
  engine::Ref<engine::Button> _claimDoubleButton;
  engine::Ref<engine::Button> _closeBtn;
  engine::Ref<engine::Transform> _spinwheel;
  // Child 0: the reward's icon; child 1: its amount.
  engine::Ref<engine::Node> _visuals;
  // Child 0: the fill image, whose child 0 is the progress text.
  engine::Ref<engine::Node> panelProgressBar;
  engine::Ref<engine::UiGroup> _spinwheelRewardPanel;
  std::array<Rewards, 8> _rewards{};
  engine::SpritePtr _coin, _skip, _autosolve, _hint;
  engine::Ref<engine::Node> exclaimationSign;
  engine::Ref<engine::Node> panelLockObj;
  engine::Ref<engine::Text> LevelUnlockText;
  engine::Ref<engine::ParticleEffect> rewardParticle;
  engine::Ref<engine::BoxTransform> spinPanel;

  // Persistent progress, read and written on every access.
  static int levelCompleteCountt();
  static void SetlevelCompleteCountt(int value);
  static int totalLevelToGetSpin();
  static void SettotalLevelToGetSpin(int value);
  static int spinAvailedCount();
  static void SetspinAvailedCount(int value);
  static int lastPanelOpenLevel();
  static void SetlastPanelOpenLevel(int value);
  static bool IsSpinwheelAvailable();

  bool isSomethingAvailable() override;
  void onFeaturePanelEnable() override;

  void openPanelDeeds();
  void open(int currentLevel);
  void progressCheck();
  void StartSpinwheel(bool isFromAd);
  void WatchAdForSpinwheel();
  void ClaimDoubleReward();
  void ClaimReward(bool isFromAd);
  void AddReward(RewardType type, int amount);
  void AddDoubleReward(bool status);
  void UpdateVisuals(RewardType type, int amount);
  void playParticle();
  void OpenSpinPanel();
  void CloseSpinPanel();
  // The claim control: hides the reward display (the reward was paid when the wheel stopped).
  void CloseRewardDisplay();

  // The segment under the pointer for a wheel turned `zDegrees` about z.
  static int SegmentAt(float zDegrees);
  int LandedSegment() const;

  static constexpr float kSpinSeconds = 3;
  static constexpr int kSecondTarget = 10;
  static constexpr int kProgressFromLevel = 4;

  bool CallOperation(std::string_view name) override;

 protected:
  void Created() override;
  void Started() override;

 private:
  void ShowProgress(bool shown);
  void SetInteractable(const engine::Ref<engine::Button>& button, bool on);
};

}  // namespace loom
