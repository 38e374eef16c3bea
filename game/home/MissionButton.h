#pragma once
// One mission's cell: its text, a progress bar, the reward and the claim button. It follows
// its mission's hook until the target is reached.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/home/Mission.h"

namespace loom {

class MissionButton : public engine::Component {
 public:
  int _missionIndex = 0;
  engine::Ref<engine::Text> _descriptionText;
  engine::Ref<engine::Image> _fillImage;
  engine::Ref<engine::Text> _rewardCoinsText;
  engine::Ref<engine::Text> _progressText;
  engine::Ref<engine::Button> _claimButton;
  // Shown once the reward is claimed.
  engine::Ref<engine::Node> _doneMark;
  Mission _mission;

  void Init(const Mission& mission, int index);
  void ClaimReward();
  void UpdateProgress() { UpdateProgress(1); }
  void UpdateProgress(int amount);
  void BindMission(MissionType type);
  void UnbindMission(MissionType type);
  // The text in the current language, {0} = the target.
  void ShowDescription();

  bool CallOperation(std::string_view name) override;

 protected:
  void Enabled() override;
  void Destroyed() override;

 private:
  void ShowProgress();
  // Right-to-left languages read the cell from the right: its parts swap sides.
  void FaceReadingDirection();
  bool mirrored_ = false;
  engine::Event<>::Id plainHook_ = 0;
  engine::Event<int>::Id amountHook_ = 0;
  bool bound_ = false;
};

}  // namespace loom
