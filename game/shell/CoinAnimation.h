#pragma once
// A coin flight: every coin shows, and after a short gather they leave one after another
// (coin k at 0.6 + 0.08 × (k + 1) s) towards their target icon. A flight asked for while one
// runs is ignored.
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/ParticleEffect.h"
#include "engine/routine/Routine.h"
#include "game/shell/Coin.h"

namespace loom {

class CoinAnimation : public engine::Component {
 public:
  std::vector<engine::Ref<Coin>> coins;
  engine::Ref<engine::ParticleEffect> startParticles;
  bool animInProgress = false;

  static constexpr float kGather = 0.6f;
  static constexpr float kSpacing = 0.08f;

  void animateCoins();

  bool CallOperation(std::string_view name) override;

 private:
  engine::Routine Flight();
  engine::RoutineHandle flight_;
};

}  // namespace loom
