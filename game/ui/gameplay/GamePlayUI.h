#pragma once
// Everything drawn over the board in the gameplay scene: the level title, the stage bar, the
// perk bar's visibility, the pop-up panels with their shared dimmed background, leaving and
// restarting, the screen's rewarded adverts, the ad break, and the win panel with its reward
// multiplier. One per gameplay scene.
#include <array>
#include <functional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/routine/Routine.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Image.h"
#include "engine/ui/BoxTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/shell/RewardType.h"

namespace loom {

class GamePlayUI : public engine::Component {
 public:
  // Set when the screen starts (not when created).
  static inline GamePlayUI* instance = nullptr;

  engine::Ref<engine::Text> LevelText;
  // The in-level settings panel; until it exists the navigator's settings panel opens.
  engine::Ref<engine::Node> settingsPanel;
  engine::Ref<engine::Node> _WinPanel;
  engine::Ref<engine::BoxTransform> outOfSpacePanel;
  engine::Ref<engine::Node> failPanel;
  engine::Ref<engine::Node> gamePlayThings;
  engine::Ref<engine::Node> PerkContainer;
  engine::Ref<engine::Node> perksParent;
  engine::Ref<engine::BoxTransform> WinPanelCoin;
  // Child 0 the fill picture, child 1 the count text.
  engine::Ref<engine::BoxTransform> spinProgressBar;
  engine::Ref<engine::BoxTransform> multiplierNeedle;
  engine::Ref<engine::Text> doubleRewardBtnTxt;
  // The reward screen's two buttons: both go inactive once a reward is taken.
  engine::Ref<engine::Button> doubleRewardBtn, claimBtn;
  engine::Ref<engine::Text> coinAmountTxt;
  engine::Ref<engine::Image> perkImage;
  std::array<engine::SpritePtr, 3> perkRewards;
  engine::Ref<engine::Text> playOnPriceTxt;
  engine::Ref<engine::BoxTransform> gameplayThingsTransform;
  engine::Ref<engine::BoxTransform> perksParentTransform;
  engine::Ref<engine::Image> AdPanelImage;
  engine::Ref<engine::Text> coinAmount;
  engine::Ref<engine::BoxTransform> AdBreakPanel;
  engine::Ref<engine::BoxTransform> refGiftIcon;
  engine::Ref<engine::BoxTransform> giftIcon;
  engine::Ref<engine::BoxTransform> coinIcon;
  engine::Ref<engine::Image> PanelBG;
  bool rewardClaimed = false;
  engine::Ref<engine::BoxTransform> StageBar;
  // [0] passed stage, [1] inner mark of a reached stage, [2] current stage.
  std::array<engine::SpritePtr, 3> StageProgessSprite;
  RewardType rewardType = RewardType::Undo;
  float needleRotz = 0;
  int rewardMultiplier = 2;
  int rewardCoinsAmount = 0;
  bool isskipFromFailPanle = false;

  // The screen's coin counter: the wallet counts on it while the screen is up.
  engine::Ref<engine::Text> coinLabel;
  // Where the won coins fly from and to (the reward box and the top bar's coin icon); a
  // flight is made for each reward taken. Unset: the wallet's label only counts.
  std::function<void(int coins)> flyCoins;

  engine::BoxTransform* currPanel() const { return currPanel_.get(); }
  // A gameplay panel is up, closing, or on its way (the out-of-space offer slides in after the
  // deck fills): a presentation of its own waits for it.
  bool PanelShowing() const;

  // Panels
  void openPanel(engine::BoxTransform* panel);
  void openPanelWithSolidBG(engine::BoxTransform* panel);
  void closePanel();
  void hideCurrOpenPanels();
  void openSettingsPanel();
  void exitGame();
  void showToast(const std::string& message);
  void openShopPane();

  // Stage bar and interface, driven by the level play controller
  void ActiveStagesBar(int T_stages);
  void StageProgress(int CurStage);
  void HideGameUI(bool hide);

  // Leaving and restarting
  void GoHome();
  void Reload();
  void reStartLevel();
  void loadLevelScene(bool next);

  // Rewarded adverts of the screen
  void grantReward(bool isCompleted);

  // Ad break: an operation no flow starts.
  void showAdBreakPanel();

  // Out of space, revive and fail
  void showOutOfMovesPanel();
  void playOnCoins();
  void watchAdToPlayOn();
  void closeOutofSpcaePnl();
  void showLvlFailPanel();
  void tryAgain();
  void watchAdToSkipLevel(bool isskipedFromFailPanel);
  void closeFailPanel();
  // The stored level below which leaving the fail panel restarts instead of going home.
  static constexpr int kFailLeaveHomeLevel = 4;

  // Win
  void showWinPanel(int rewardCoins);
  void animateMultiplierNeedle();
  void fillSpinProgress(std::function<void()> action);
  void ClaimCoin();
  void watchAdToGetDoubleReward();

  // The perk level test: L > 0 and L divisible by perkRewardLevelDelay (never with delay 0).
  static bool IsPerkLevel(int level);
  // The multiplier under a needle deflection of `degrees` from upright.
  static int MultiplierFor(float degrees);
  // The needle deflection from upright for a local z angle in 0..360.
  static float DeflectionOf(float zDegrees);

  static constexpr float kPanelDim = 0.8f;
  static constexpr float kAdBreakDim = 0.85f;
  static constexpr float kGoHomeDelay = 3.1f;
  static constexpr float kWinPanelDelay = 1.1f;
  static constexpr float kNeedleSwing = 18;

  bool CallOperation(std::string_view name) override;

 protected:
  void Created() override;
  void Started() override;
  void AfterUpdate() override;
  void Destroyed() override;

 private:
  void watchAdToGetReward(RewardType reward);
  void ExtraChance(bool b);
  // Room for the deck after a revive: the offer closes, the pause ends, spools park.
  void Revive();
  void ShowPlayInterface();
  void getDoubleReward(bool b);
  void OpenWith(engine::BoxTransform* panel, bool fromTransparent);
  void AddPerk(int amount);
  // What both claims share: the needle stops, the coins fly in, the level moves on.
  void PayReward(int coins, int perks, bool showPerkBox);
  engine::Routine animateWinPanel();
  engine::Routine AdBreak();

  void ShowLevelTitle();

  engine::Ref<engine::BoxTransform> currPanel_;
  engine::Event<>::Id languageSub_ = 0;
  bool languageSubscribed_ = false;
  int shownMultiplier_ = -1;  // the multiplier the double-reward label shows
  engine::TweenHandle needle_;
  engine::Event<>::Id outOfMovesSub_ = 0;
  bool outOfMovesSubscribed_ = false;
  engine::Event<int>::Id levelBegun_ = 0, stageStarted_ = 0, levelWon_ = 0;
  engine::Event<>::Id levelFailed_ = 0;
  bool perksHidden_ = false;  // the level hides the perk bar (HideGameUI)
  engine::Vec2 perksHome_;
  bool perksHomeKnown_ = false;
};

}  // namespace loom
