/*
 * Turns won levels or a watched advert into a spin and pays what the wheel lands on.
 * StartSpinwheel locks the buttons and turns the wheel by a random angle; when the tween ends, the
 * resting angle alone names the reward, which is shown and then paid through ClaimReward and
 * AddReward. After that progressCheck redraws the bar from the counts and unlocks the buttons. The
 * landed segment is not saved, so the wheel must stay still until a double reward has been added.
 */
#include "game/home/Spinwheel.h"

#include <cmath>
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/store/Store.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiTweens.h"
#include "game/audio/SFXManager.h"
#include "game/core/GlobalValues.h"
#include "game/home/EdgeSlide.h"
#include "game/home/HomeUI.h"
#include "game/i18n/Localization.h"
#include "game/services/MyAdHandler.h"
#include "game/shell/Booster.h"
#include "game/shell/CoinsManager.h"

namespace loom {

using namespace engine;


int Spinwheel::spinAvailedCount() { return Store::Get().ReadInt("spinAvailedCount", 0); }
void Spinwheel::SetspinAvailedCount(int value) { Store::Get().WriteInt("spinAvailedCount", value); }
int Spinwheel::lastPanelOpenLevel() { return Store::Get().ReadInt("lastPanelOpenLevel", 0); }
void Spinwheel::SetlastPanelOpenLevel(int value) {
  Store::Get().WriteInt("lastPanelOpenLevel", value);
}

bool Spinwheel::IsSpinwheelAvailable() { return levelCompleteCountt() >= totalLevelToGetSpin(); }

bool Spinwheel::isSomethingAvailable() {
  return IsSpinwheelAvailable() && isFeatureUnlocked();
}

void Spinwheel::onFeaturePanelEnable() {
  if (panelLockObj) panelLockObj->SetShown(!isFeatureUnlocked());
}

void Spinwheel::Created() {
  if (node()->childCount() > 0) spinPanel = node()->child(0)->transformAs<BoxTransform>();
  progressCheck();
}

void Spinwheel::Started() {
  if (GlobalValues::Level() >= kProgressFromLevel) ShowProgress(true);
  progressCheck();
}

void Spinwheel::ShowProgress(bool shown) {
  if (panelProgressBar) panelProgressBar->SetShown(shown);
  if (LevelUnlockText) LevelUnlockText->node()->SetShown(shown);
}

void Spinwheel::SetInteractable(const Ref<Button>& button, bool on) {
  if (button) button->SetInteractable(on);
}

int Spinwheel::SegmentAt(float zDegrees) {
  // fmod keeps the sign, so a negative angle is lifted by a turn: -30 becomes 330.
  float z = std::fmod(zDegrees, 360.f);
  if (z < 0) z += 360;
  // Segments are 45 degrees wide and centred near multiples of 45, hence the 22. An angle of 10
  // gives 32 / 45, segment 0; 23 gives segment 1; 340 gives 362 / 45, floored to 8, which the
  // modulo brings back to 0.
  return static_cast<int>(std::floor((z + 22) / 45)) % 8;
}

int Spinwheel::LandedSegment() const {
  return _spinwheel ? SegmentAt(_spinwheel->localAngles().z) : 0;
}

// Runs on creation, on start, at each opening and after each spin, so it has to stand missing
// parts: the bar's children are looked up anew and each field is tested before use. A standard
// exception is logged and goes no further.
void Spinwheel::progressCheck() {
  try {
    const int count = levelCompleteCountt();
    const int target = totalLevelToGetSpin();
    Image* fill = nullptr;
    Text* barText = nullptr;
    if (panelProgressBar && panelProgressBar->childCount() > 0) {
      Node* fillNode = panelProgressBar->child(0);
      fill = fillNode->Get<Image>();
      if (fillNode->childCount() > 0) barText = fillNode->child(0)->Get<Text>();
    }
    // With 2 of 5 levels the bar fills to 0.4, reads "2/5" and asks for 3 more. _spinButton is not
    // touched in this branch: after a free spin it stays off as StartSpinwheel left it, and open
    // sets it outright.
    if (count < target) {
      if (fill) fill->SetFillAmount(target > 0 ? static_cast<float>(count) / target : 0);
      if (barText) barText->SetText(std::to_string(count) + "/" + std::to_string(target));
      if (LevelUnlockText)
        LevelUnlockText->SetText(Localization::Translate("Win {0} more levels to get spin wheel", {target - count}));
      if (exclaimationSign) exclaimationSign->SetShown(false);
    } else {
      if (fill) fill->SetFillAmount(1);
      // Shows the target twice, so 7 levels won against 5 still read "5/5".
      if (barText) barText->SetText(std::to_string(target) + "/" + std::to_string(target));
      if (LevelUnlockText) LevelUnlockText->SetText(Localization::Translate("Spin Wheel Available"));
      SetInteractable(_spinButton, true);
      if (exclaimationSign) exclaimationSign->SetShown(true);
    }
    // Spinning by advert and closing do not depend on the count, so both come back here after a
    // spin.
    SetInteractable(_spinAdButton, true);
    SetInteractable(_closeBtn, true);
  } catch (const std::exception& e) {
    Log::Warning(std::string("Spinwheel: progressCheck: ") + e.what());
  }
}

void Spinwheel::openPanelDeeds() {
  SetlastPanelOpenLevel(GlobalValues::Level());
  open(GlobalValues::Level());
}

void Spinwheel::open(int currentLevel) {
  // The bar shows from its level on at every opening, not only when the run started there.
  if (currentLevel >= kProgressFromLevel) ShowProgress(true);
  progressCheck();
  // Comes after progressCheck, which can turn this button on but not off.
  SetInteractable(_spinButton, IsSpinwheelAvailable());
}

void Spinwheel::StartSpinwheel(bool isFromAd) {
  try {
    SFXManager::PlayCue(SoundType::Click);
    SetInteractable(_spinButton, false);
    SetInteractable(_spinAdButton, false);
    SetInteractable(_closeBtn, false);
    if (!_spinwheel) return;
    const float f = Random::Range(5.f, 10.f);
    const int n = Random::Range(400, 600);
    Vec3 angles = _spinwheel->localAngles();
    // Between about 2000 and 6000 degrees, five to sixteen full turns. From 0, 6.5 * 500 = 3250 is
    // nine turns and 10 degrees, so segment 0 wins.
    angles.z += f * static_cast<float>(n);
    Ref<Spinwheel> self = this;
    TweenLocalRotate(_spinwheel.get(), angles, kSpinSeconds, RotateMode::FullTurns)
        .Eased(Ease::OutQuart)
        .WhenDone([self, isFromAd] {
          if (!self) return;
          Store::Get().WriteInt("wheel", 0);
          const Rewards& r = self->_rewards[static_cast<std::size_t>(self->LandedSegment())];
          self->UpdateVisuals(r.rewardType, r.amount);
          if (UiGroup* panel = self->_spinwheelRewardPanel.get()) {
            panel->SetInteractable(true);
            panel->SetBlocksTaps(true);
            Ref<UiGroup> group = panel;
            Ref<Button> claim = self->_claimButton;
            // Stops a fade-out still waiting from the last reward. It has to come before
            // ClaimReward, whose own fade-out of this panel would be killed too.
            KillTweens(panel);
            TweenFade(panel, 1, 0.7f).WhenStarted([group, claim] {
              if (group) group->node()->SetShown(true);
              if (claim) claim->SetInteractable(true);
            });
          }
          // Pays without waiting for a tap. The fade-out it starts is delayed by 1 second, longer
          // than the 0.7 of the fade-in, so the panel is seen in full between them.
          self->ClaimReward(isFromAd);
        });
  } catch (const std::exception& e) {
    Log::Warning(std::string("Spinwheel: StartSpinwheel: ") + e.what());
  }
}

void Spinwheel::ClaimReward(bool isFromAd) {
  if (GlobalValues::Level() >= 3) ShowProgress(true);
  // An advert spin leaves the level count and the number of free spins alone. The second free spin
  // sets the target to kSecondTarget; the test is for exactly 2, so later spins do not set it
  // again.
  if (!isFromAd) {
    SetlevelCompleteCountt(0);
    SetspinAvailedCount(spinAvailedCount() + 1);
    if (spinAvailedCount() == 2) SettotalLevelToGetSpin(kSecondTarget);
  }
  // Follows the reset above, so the bar and then the home screen show the new count.
  progressCheck();
  if (HomeUI* home = HomeUI::instance.get()) {
    home->updateSpinIconText();
    home->checkFeatureAvailiablity();
  }
  SFXManager::PlayCue(SoundType::Click);
  SetInteractable(_claimButton, false);
  const Rewards& r = _rewards[static_cast<std::size_t>(LandedSegment())];
  AddReward(r.rewardType, r.amount);
}

void Spinwheel::AddReward(RewardType type, int amount) {
  playParticle();
  switch (type) {
    case RewardType::Coin:
      if (CoinsManager::instance) CoinsManager::instance->AddCoins(amount);
      SFXManager::PlayCue(SoundType::Completion);
      break;
    case RewardType::Swaps:
      SFXManager::PlayCue(SoundType::Completion);
      AddBoosterStock(BoosterId::Shuffle, amount);
      break;
    case RewardType::ExtraSpace:
      SFXManager::PlayCue(SoundType::Completion);
      AddBoosterStock(BoosterId::ExtraSpace, amount);
      break;
    case RewardType::Undo:
      SFXManager::PlayCue(SoundType::Completion);
      AddBoosterStock(BoosterId::Undo, amount);
      break;
  }
  if (UiGroup* panel = _spinwheelRewardPanel.get()) {
    Ref<UiGroup> group = panel;
    TweenFade(panel, 0, 0.5f).Delayed(1).WhenDone([group] {
      if (group) group->node()->SetShown(false);
    });
  }
}

void Spinwheel::CloseRewardDisplay() {
  SFXManager::PlayCue(SoundType::Click);
  SetInteractable(_claimButton, false);
  if (UiGroup* panel = _spinwheelRewardPanel.get()) {
    // Drops the delayed fade-out from AddReward, so this shorter one runs alone.
    KillTweens(panel);
    Ref<UiGroup> group = panel;
    TweenFade(panel, 0, 0.3f).WhenDone([group] {
      if (group) group->node()->SetShown(false);
    });
  }
}

void Spinwheel::WatchAdForSpinwheel() {
  SFXManager::PlayCue(SoundType::Click);
  Ref<Spinwheel> self = this;
  // Passing true keeps the levels already won; an advert that was not watched starts no spin.
  MyAdHandler::showRewardAd("SpinOnAd", [self](bool watched) {
    if (watched && self) self->StartSpinwheel(true);
  });
}

void Spinwheel::ClaimDoubleReward() {
  SFXManager::PlayCue(SoundType::Click);
  SetInteractable(_claimDoubleButton, false);
  Ref<Spinwheel> self = this;
  MyAdHandler::showRewardAd("SpinDoubleReward", [self](bool watched) {
    if (self) self->AddDoubleReward(watched);
  });
}

void Spinwheel::AddDoubleReward(bool status) {
  if (status) {
    const Rewards& r = _rewards[static_cast<std::size_t>(LandedSegment())];
    AddReward(r.rewardType, r.amount * 2);
  }
  SetInteractable(_claimDoubleButton, true);
}

void Spinwheel::UpdateVisuals(RewardType type, int amount) {
  SpritePtr icon;
  switch (type) {
    case RewardType::Coin: icon = _coin; break;
    case RewardType::Swaps: icon = _skip; break;
    case RewardType::ExtraSpace: icon = _autosolve; break;
    case RewardType::Undo: icon = _hint; break;
    default: return;
  }
  // Expects the icon on the first child and the amount below the second; with fewer children the
  // panel keeps its old look, though the particles still get the new texture.
  if (_visuals && _visuals->childCount() > 1) {
    if (Image* image = _visuals->child(0)->Get<Image>()) image->SetSprite(icon);
    if (Text* text = _visuals->child(1)->GetBelow<Text>(true)) text->SetText(std::to_string(amount));
  }
  if (rewardParticle && icon) rewardParticle->SetTexture(icon->texture());
}

void Spinwheel::playParticle() {
  if (!rewardParticle) return;
  rewardParticle->Stop(true);
  rewardParticle->Play();
}

void Spinwheel::OpenSpinPanel() {
  SFXManager::PlayCue(SoundType::Click);
  // Done before the slide, so the panel comes in with its bar and buttons up to date.
  openPanelDeeds();
  EdgeSlide::In(spinPanel.get());
}

void Spinwheel::CloseSpinPanel() { EdgeSlide::Out(spinPanel.get()); }

bool Spinwheel::CallOperation(std::string_view name) {
  // StartSpinwheel and ClaimReward take an argument and are not in the table; names not found here
  // go on to Component.
  static constexpr Operation<Spinwheel> ops[] = {
      {"openPanelDeeds", &Spinwheel::openPanelDeeds},
      {"progressCheck", &Spinwheel::progressCheck},
      {"WatchAdForSpinwheel", &Spinwheel::WatchAdForSpinwheel},
      {"ClaimDoubleReward", &Spinwheel::ClaimDoubleReward},
      {"OpenSpinPanel", &Spinwheel::OpenSpinPanel},
      {"CloseSpinPanel", &Spinwheel::CloseSpinPanel},
      {"CloseRewardDisplay", &Spinwheel::CloseRewardDisplay},
  };
  return CallFromTable(this, ops, name) || Component::CallOperation(name);
}

}  // namespace loom
