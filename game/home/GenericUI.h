#pragma once
// The panel navigator on a canvas kept across scene loads: at most one current panel, opened
// and closed with a scale pop over a dimming background or a horizontal slide, the back key,
// and the shared services every screen uses (going home, toasts, the web pages, quitting).
// It also carries the loading overlay.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/BoxTransform.h"
#include "engine/ui/Text.h"
#include "game/home/PanelType.h"
#include "game/services/RegionDetector.h"

namespace loom {

class GenericUI : public engine::Component {
 public:
  engine::Ref<engine::Canvas> genericCanvas;
  // Indexed by PanelType; every index 0 to 10 holds an entry. A panel's own image is its dim
  // background and its first child is its content.
  std::vector<engine::Ref<engine::BoxTransform>> panelsList;
  // The features; each one's first child is its panel. Reached by their named operations.
  engine::Ref<engine::Node> handlerSpin;
  engine::Ref<engine::Node> handlerHourlyReward;
  engine::Ref<engine::Node> handlerChallenges;
  engine::Ref<engine::Node> handlerShop;
  engine::Ref<engine::Text> genericCoinTxt;
  engine::Ref<engine::Node> consentPopUp;
  engine::Ref<engine::Node> privacySetting;
  engine::Ref<engine::Node> loadingPanl;
  static inline engine::Ref<engine::BoxTransform> currPanel;
  static inline GenericUI* instance = nullptr;
  engine::Ref<engine::Image> BG;
  static inline bool& showPrivacySettings = RegionDetector::showPrivacySettings;

  static void showPanel(PanelType panel);
  static void hidePanel(PanelType panel);
  static void hideActivePanel();
  static void setPanelFalse(PanelType panel);

  void openPanelScaleUp(engine::BoxTransform* panel);
  void closePanelScaleDown(engine::BoxTransform* panel);
  void openPanelSlide(engine::BoxTransform* panel);
  void closePanelSlide(engine::BoxTransform* panel);

  void OnLoadNewScence(engine::Scene& scene);
  void updateSceneUI();

  static void loadHome();
  static void openShopPanel();
  static void hideShopPanel();
  static void showToast(const std::string& message);
  static void openPrivacyPolicy();
  static void openTermsOfUse();
  static void openConsent();
  static void ONExitYes();

  // Rating (GenericUIRating.cpp). The rate offer is due on arrival home after a win.
  static inline bool rateOfferAfterWin = false;
  static void openRatePanel();
  void RateUs();
  void ShowNativeRating();
  static std::string getRate();
  static bool checkPackageAppIsPresent(const std::string& package);
  static constexpr const char* kNativeRatingFailed = "Native rating do not complete due to some error";

  // The panel at `index` of the list, or null.
  engine::BoxTransform* PanelAt(int index) const;
  // The current panel's index in the list, -1 when none or not listed.
  static int CurrentIndex();

  static constexpr float kDimAlpha = 0.9f;
  static constexpr float kFadeInSeconds = 0.5f;
  static constexpr float kPopSeconds = 0.7f;
  static constexpr float kPopCloseScale = 0.41f;
  static constexpr float kSlideSeconds = 0.4f;
  static constexpr float kToastSeconds = 1.5f;

 protected:
  void Created() override;
  void Started() override;
  void Update() override;
  void Destroyed() override;

 private:
  static engine::BoxTransform* FirstChildOf(const engine::Ref<engine::Node>& feature);
  static engine::BoxTransform* ContentOf(engine::BoxTransform* panel);
  static void StopAnimations(engine::BoxTransform* panel);
  static void HideAtOnce(engine::BoxTransform* panel);
  void OnBackKey();
  engine::Routine NativeRating();
  bool nativeRatingComplete_ = false;
  engine::Event<engine::Scene&>::Id sceneLoaded_ = 0;
  bool subscribed_ = false;
};

}  // namespace loom
