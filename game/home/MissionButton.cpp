/*
 * Shows one mission in a cell, counts its progress from game events and pays out its reward. Init
 * copies the mission and, while its target is not reached, subscribes to the event of its type.
 * Each event goes through UpdateProgress, which advances both the cell's copy and the manager's
 * list, the latter by index, and drops the subscription at the target. The bar and button are not
 * redrawn then but in Init and Enabled. ClaimReward closes the mission with the manager and adds
 * the coins.
 */
#include "game/home/MissionButton.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "game/home/MissionsManager.h"
#include "game/home/Sample_Missions.h"
#include "engine/ui/BoxTransform.h"
#include "game/i18n/Localization.h"
#include "game/i18n/TranslationTable.h"
#include "game/ui/gameplay/CoinsManager.h"

namespace loom {

using namespace engine;

// The incoming isCompleted means claimed, while the copy's also becomes true once the target is
// reached. The index must be the mission's place in the manager's list, as progress and claims are
// reported by it.
void MissionButton::Init(const Mission& mission, int index) {
  _mission = mission;
  _missionIndex = index;
  // Each claim button has a name of its own, for scripts ("MissionClaimButton2").
  if (_claimButton) _claimButton->node()->SetName("MissionClaimButton" + std::to_string(index));
  ShowDescription();
  if (_rewardCoinsText) _rewardCoinsText->SetText(std::to_string(mission.rewardCoins));
  if (mission.isCompleted) {
    if (_claimButton) _claimButton->node()->SetShown(false);
    if (_doneMark) _doneMark->SetShown(true);
  } else {
    if (_doneMark) _doneMark->SetShown(false);
    if (_claimButton) _claimButton->SetInteractable(mission.progress >= mission.target);
  }
  ShowProgress();
  // A claimed mission or one already at its target follows no hook: nothing can move it on.
  if (!mission.isCompleted && mission.progress < mission.target) BindMission(mission.objectiveType);
  else _mission.isCompleted = true;
}

void MissionButton::ShowDescription() {
  FaceReadingDirection();
  if (!_descriptionText) return;
  Localization* loc = Localization::Instance();
  // Without a Localization instance the English key is shown as it is, its {0} not filled in.
  std::string text = loc ? loc->translation(_mission.description, {_mission.target})
                         : _mission.description;
  _descriptionText->SetText(text);
}

void MissionButton::FaceReadingDirection() {
  const bool rtl = TranslationTable::IsRTLLanguage(Localization::CurrentLanguage());
  // Mirroring negates positions, so it may run only when the direction changes; a second pass
  // would put the parts back.
  if (rtl == mirrored_) return;
  mirrored_ = rtl;
  for (Node* parent : {node(), _doneMark.get()}) {
    if (!parent) continue;
    for (int i = 0; i < parent->childCount(); ++i) {
      if (auto* rect = parent->child(i)->transformAs<BoxTransform>()) {
        // A part at x = 120 goes to -120 and returns to 120 when a left-to-right language comes
        // back.
        const Vec2 p = rect->anchoredPosition();
        rect->SetAnchoredPosition({-p.x, p.y});
      }
    }
  }
  if (_descriptionText) _descriptionText->SetAlignment(rtl ? TextAlign::Right : TextAlign::Left);
  if (_fillImage) _fillImage->SetFillStart(rtl ? 1 : 0);  // the bar fills from the right
}

void MissionButton::ShowProgress() {
  // Progress may run past the target: 7 of 5 shows as "5 / 5" with a full bar. The divisor is at
  // least 1, so a target of 0 does not divide by zero.
  const int shown = std::min(_mission.progress, _mission.target);
  if (_fillImage) _fillImage->SetFillAmount(static_cast<float>(shown) / static_cast<float>(std::max(1, _mission.target)));
  if (_progressText) _progressText->SetText(std::to_string(shown) + " / " + std::to_string(_mission.target));
}

namespace {

// The event each mission follows: counts (one per event) or amounts (coins).
engine::Event<>* CountEvent(MissionType type) {
  // Null for the two coin types, which AmountEvent covers; each mission type thus has exactly one
  // event between the two functions.
  switch (type) {
    case MissionType::UseUndo: return &Sample_Missions::OnUndo;
    case MissionType::UseAdLane: return &Sample_Missions::OnExtraLane;
    case MissionType::SkipLevel: return &Sample_Missions::OnSkip;
    case MissionType::CompleteLanes: return &Sample_Missions::OnLaneComplete;
    case MissionType::CompleteLevels: return &Sample_Missions::OnLevelComplete;
    default: return nullptr;
  }
}

engine::Event<int>* AmountEvent(MissionType type) {
  switch (type) {
    case MissionType::GetCoins: return &Sample_Missions::OnCoinsGet;
    case MissionType::SpendCoins: return &Sample_Missions::OnCoinsUsed;
    default: return nullptr;
  }
}

}  // namespace

void MissionButton::BindMission(MissionType type) {
  // Keeps a cell from subscribing twice, which would count each event double and lose the first
  // hook's id.
  if (bound_) return;
  Log::Debug("Subscribe Your Custom Actions");
  Ref<MissionButton> self = this;
  if (auto* counts = CountEvent(type)) plainHook_ = counts->Subscribe([self] { if (self) self->UpdateProgress(1); });
  if (auto* amounts = AmountEvent(type)) amountHook_ = amounts->Subscribe([self](int n) { if (self) self->UpdateProgress(n); });
  bound_ = true;
}

// The type is used to find the event again, so it must be the one given to BindMission. Calling it
// when not bound does nothing, which Destroyed relies on.
void MissionButton::UnbindMission(MissionType type) {
  if (!bound_) return;
  Log::Debug("Unsubscribe Your Custom Actions");
  if (auto* counts = CountEvent(type)) counts->Unsubscribe(plainHook_);
  if (auto* amounts = AmountEvent(type)) amounts->Unsubscribe(amountHook_);
  bound_ = false;
}

void MissionButton::UpdateProgress(int amount) {
  // Progress never goes backwards, whatever amount an event carries.
  if (amount <= 0) return;
  _mission.progress += amount;
  if (MissionsManager::instance) MissionsManager::instance->UpdateProgress(_missionIndex, amount);
  if (_mission.progress >= _mission.target) {
    // Marks only this copy; in the manager's list the mission stays open until it is claimed.
    _mission.isCompleted = true;
    UnbindMission(_mission.objectiveType);
  }
}

void MissionButton::Enabled() {
  ShowDescription();  // the language may have changed meanwhile
  ShowProgress();
  // A target reached since the last drawing opens the button here. For a claimed mission the flag
  // is set too, but its button is hidden.
  if (_mission.isCompleted && _claimButton) _claimButton->SetInteractable(true);
}

void MissionButton::ClaimReward() {
  // Scripts can call this by name without a press, so the button's state is checked here; hiding
  // the button below is what stops a second claim.
  if (!_claimButton || !_claimButton->node()->shown() || !_claimButton->interactable()) return;
  // The manager saves the claim before the coins are added, so a stop in between cannot lead to
  // the reward being paid twice.
  if (MissionsManager::instance) MissionsManager::instance->MissionComplete(_missionIndex);
  _claimButton->node()->SetShown(false);
  if (_doneMark) _doneMark->SetShown(true);
  if (CoinsManager::instance && _mission.rewardCoins > 0)
    CoinsManager::instance->AddCoins(_mission.rewardCoins);
  Log::Info(std::to_string(_mission.rewardCoins) + " Coins Added");
}

void MissionButton::Destroyed() { UnbindMission(_mission.objectiveType); }

bool MissionButton::CallOperation(std::string_view name) {
  static constexpr Operation<MissionButton> ops[] = {{"ClaimReward", &MissionButton::ClaimReward}};
  return CallFromTable(this, ops, name) || Component::CallOperation(name);
}

}  // namespace loom
