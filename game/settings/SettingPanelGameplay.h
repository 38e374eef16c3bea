#pragma once
// The level screen's settings panel: it pauses play while open, slides its buttons in one
// after another, turns the gear, and offers the way home from a certain level on.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/BoxTransform.h"

namespace loom {

class SettingPanelGameplay : public engine::Component {
 public:
  // Off marks over the toggles, each shown while its setting is off.
  engine::Ref<engine::Image> soundImg, musicImg, hapticsImg, notificationImg, symbolsImg;
  engine::Ref<engine::Image> imageBG;
  engine::Ref<engine::Node> homeBtn;
  engine::Ref<engine::BoxTransform> btnParent;
  engine::Ref<engine::Transform> SettingIcon;
  bool closingPanel = false;

  void openPanelAnimation();
  void closePanelAnimation();
  void toggleSoundStatus();
  void toggleMusicStatus();
  void toggleVibrationStatus();
  void toggleNotificationStatus();
  void toggleColourSymbols();
  void loadHome();

  static constexpr float kDimAlpha = 0.8f;
  static constexpr float kShownX = 30, kHiddenX = -200;

  bool CallOperation(std::string_view name) override;

 protected:
  void Enabled() override;

 private:
  static void ShowSetting(const engine::Ref<engine::Image>& img, bool isOn);
  void RefreshMarks();
};

}  // namespace loom
