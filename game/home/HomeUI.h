#pragma once
// The home screen's controller: spin progress on its button, the feature signs, the bottom bar
// that makes room for the banner, the home buttons, and the arrival effects once the loading
// overlay has finished.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/BoxTransform.h"
#include "engine/ui/Text.h"

namespace loom {

class HomeUI : public engine::Component {
 public:
  // The current home screen; a weak reference, so it reads null once that screen is gone.
  static inline engine::Ref<HomeUI> instance;

  engine::Ref<engine::BoxTransform> bottomBG;
  engine::Ref<engine::BoxTransform> homeBtnBG;
  engine::Ref<engine::Node> spinWheelSign;
  engine::Ref<engine::Node> skinsSign;
  engine::Ref<engine::Node> challengeSign;
  engine::Ref<engine::Node> hourlyRewardSign;
  engine::Ref<engine::Node> dailyRewardSign;
  engine::Ref<engine::Node> missionsSign;
  // The feature-unlock effect and the level path; reached through their named operations
  // ("unlockFeature", "animateScroller") so the screen does not depend on their classes.
  // Both run when the loading overlay has finished: the path advances once per new level.
  engine::Ref<engine::Component> featureUnlockScript;
  engine::Ref<engine::Component> levelScroller;
  engine::Ref<engine::Text> spinIconTxt;

  void OnPlayButtonClicked();
  void openSettingsPanel();
  void openSpinPanel();
  void openChallengePanel();
  void openHourlyRewardPanel();
  void openDailyRewardPanel();
  void openMissionsPanel();
  void openSkinsPanel();
  void openShopPanel();
  void playMiniGame();

  void checkFeatureAvailiablity();
  void updateSpinIconText();
  void bannerStatusUpdateThings(bool isBannerVisible, bool animate);
  void loadingCompleteThings();
  void callScrollerAnim();
  void showToast(const std::string& message);

  // Heights of the bottom bar and the button background, with and without a banner.
  static constexpr float kBottomWithBanner = 400, kButtonsWithBanner = 450;
  static constexpr float kBottomNoBanner = 250, kButtonsNoBanner = 300;
  static constexpr float kBarSeconds = 0.7f;

  bool CallOperation(std::string_view name) override;

 protected:
  void Created() override;
  void Started() override;
  // A banner that appears or goes after the start gets its room at once.
  void Update() override;

 private:
  bool bannerShown_ = false;
};

}  // namespace loom
