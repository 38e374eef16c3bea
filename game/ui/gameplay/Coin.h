#pragma once
// One flying coin: from its resting place along a path of way-points to the target coin icon
// (the last way-point), shrinking as it goes; the target shakes when it lands, a landing
// effect (the coin's first child) shows, and half a second later the coin is back at rest,
// hidden.
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/BoxTransform.h"

namespace loom {

class Coin : public engine::Component {
 public:
  std::vector<engine::Ref<engine::BoxTransform>> points;
  float duration = 0.35f;
  engine::Ref<engine::Canvas> canvas;
  std::vector<engine::Vec2> _coinsWayPoints;
  engine::Ref<engine::BoxTransform> _coinIcon;
  engine::Ref<engine::Image> _coinIconImage;
  engine::Ref<engine::Transform> _targetCoin;
  engine::Vec2 _coinInitialPosition;

  static constexpr float kRestScale = 0.12f;
  static constexpr float kLandScale = 0.055f;
  static constexpr float kResetDelay = 0.5f;

  void StartCoinAnim();

  bool CallOperation(std::string_view name) override;

 protected:
  void Created() override;

 private:
  void CalculatingTargetPositions();
  void Landed();
  engine::Routine ResettingCoin(float delay);
};

}  // namespace loom
