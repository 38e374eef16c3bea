/*
 * Runs the in-level settings panel as a pair of animations around a pause flag. Enabling the node
 * starts the opening, which sets GlobalValues::isGamePause; closing plays the reverse and, when
 * the backdrop has faded, clears the flag and hides the node. The node must therefore stay shown
 * until that fade ends. Switch taps go through SettingToggles, and the returned state decides
 * whether the cross is shown.
 */
#include "game/settings/SettingPanelGameplay.h"

#include "engine/core/Node.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiTweens.h"
#include "game/audio/SFXManager.h"
#include "game/core/GlobalValues.h"
#include "game/core/RC_Handler.h"
#include "game/shell/GenericUI.h"
#include "game/settings/SettingToggles.h"

namespace loom {

using namespace engine;

void SettingPanelGameplay::Enabled() {
  openPanelAnimation();
  // The start level itself counts: with winPanelStartLevel at 5, the button is hidden on level 4
  // and shown on 5.
  if (homeBtn) homeBtn->SetShown(GlobalValues::Level() >= RC_Handler::winPanelStartLevel);
  RefreshMarks();
}

// The cross over a switch's icon shows while it is off.
void SettingPanelGameplay::ShowSetting(const Ref<Image>& img, bool isOn) {
  if (img) img->node()->SetShown(!isOn);
}

void SettingPanelGameplay::RefreshMarks() {
  ShowSetting(soundImg, SFXManager::Sound());
  ShowSetting(musicImg, SFXManager::Music());
  ShowSetting(hapticsImg, SFXManager::Vibration());
  ShowSetting(notificationImg, SFXManager::Notification());
  ShowSetting(symbolsImg, GlobalValues::ColourSymbols());
}

void SettingPanelGameplay::openPanelAnimation() {
  GlobalValues::isGamePause = true;
  SFXManager::PlayCue(SoundType::Click);
  if (imageBG) {
    // Starts the dimming from fully clear, since the fade runs from the current alpha up to
    // kDimAlpha.
    imageBG->SetColor({0, 0, 0, 0});
    KillTweens(imageBG.get());
    TweenFade(imageBG.get(), kDimAlpha, 0.43f);
  }
  if (SettingIcon) {
    KillTweens(SettingIcon.get());
    TweenLocalRotate(SettingIcon.get(), {0, 0, 30}, 1).Eased(Ease::OutBack);
  }
  if (!btnParent) return;
  // Buttons slide from wherever they stand, which is kHiddenX after a finished close. Each waits
  // 0.1 s longer than the one before: the third starts at 0.2 s and arrives at 0.7 s.
  for (int i = 0; i < btnParent->childCount(); ++i) {
    Transform* button = btnParent->child(i);
    KillTweens(button);
    TweenLocalMoveX(button, kShownX, 0.5f).Delayed(i * 0.1f).Eased(Ease::OutBack);
  }
}

void SettingPanelGameplay::closePanelAnimation() {
  // Ignores further close requests while one is running; the flag is cleared once the panel is
  // hidden.
  if (closingPanel) return;
  closingPanel = true;
  SFXManager::PlayCue(SoundType::Click);
  if (imageBG) KillTweens(imageBG.get());
  if (SettingIcon) {
    KillTweens(SettingIcon.get());
    TweenLocalRotate(SettingIcon.get(), {0, 0, 0}, 1).Eased(Ease::OutBack);
  }
  if (btnParent) {
    for (int i = 0; i < btnParent->childCount(); ++i) {
      Transform* button = btnParent->child(i);
      KillTweens(button);
      TweenLocalMoveX(button, kHiddenX, 0.3f).Delayed(i * 0.1f).Eased(Ease::OutBack);
    }
  }
  // The fade may outlive the panel, so the callback holds a Ref and tests it rather than using a
  // bare this.
  Ref<SettingPanelGameplay> self = this;
  auto closed = [self] {
    if (!self) return;
    GlobalValues::isGamePause = false;
    self->node()->SetShown(false);
    self->closingPanel = false;
  };
  // With no backdrop there is no fade to wait for, so play resumes and the panel hides at once,
  // without waiting for the buttons.
  if (!imageBG) {
    closed();
    return;
  }
  // Ends at 1.25 s (0.6 delay plus 0.65 fade), after the icon's 1 s turn and the slides of up to
  // ten buttons, the tenth ending at 1.2 s. More buttons or a longer stagger would be cut off when
  // the node is hidden.
  TweenFade(imageBG.get(), 0, 0.65f).Delayed(0.6f).Eased(Ease::OutBack).WhenDone(closed);
}

void SettingPanelGameplay::toggleSoundStatus() {
  ShowSetting(soundImg, SettingToggles::ToggleSound());
}

void SettingPanelGameplay::toggleMusicStatus() {
  ShowSetting(musicImg, SettingToggles::ToggleMusic());
}

void SettingPanelGameplay::toggleVibrationStatus() {
  ShowSetting(hapticsImg, SettingToggles::ToggleVibration());
}

void SettingPanelGameplay::toggleNotificationStatus() {
  ShowSetting(notificationImg, SettingToggles::ToggleNotification());
}

void SettingPanelGameplay::toggleColourSymbols() {
  ShowSetting(symbolsImg, SettingToggles::ToggleColourSymbols());
}

void SettingPanelGameplay::loadHome() { GenericUI::loadHome(); }

bool SettingPanelGameplay::CallOperation(std::string_view name) {
  static constexpr Operation<SettingPanelGameplay> ops[] = {
      {"openPanelAnimation", &SettingPanelGameplay::openPanelAnimation},
      {"closePanelAnimation", &SettingPanelGameplay::closePanelAnimation},
      {"toggleSoundStatus", &SettingPanelGameplay::toggleSoundStatus},
      {"toggleMusicStatus", &SettingPanelGameplay::toggleMusicStatus},
      {"toggleVibrationStatus", &SettingPanelGameplay::toggleVibrationStatus},
      {"toggleNotificationStatus", &SettingPanelGameplay::toggleNotificationStatus},
      {"toggleColourSymbols", &SettingPanelGameplay::toggleColourSymbols},
      {"loadHome", &SettingPanelGameplay::loadHome},
  };
  // Names not in the table are passed on to the base class.
  return CallFromTable(this, ops, name) || Component::CallOperation(name);
}

}  // namespace loom
