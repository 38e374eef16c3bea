#pragma once
// The coin wallet. The stored balance (GlobalValues::Coins) changes at once; the coin label
// then counts from the old number to the new one, with a burst of coin particles and a late
// coin sound when coins come in. Lives across scene loads; the label it counts on belongs to
// the navigator's canvas, which hands it over with SetCoinText.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/ParticleEffect.h"
#include "engine/ui/Text.h"

namespace loom {

class CoinsManager : public engine::Component {
 public:
  static inline CoinsManager* instance = nullptr;

  engine::Ref<engine::Text> genericCoinText;
  engine::Ref<engine::ParticleEffect> _coinsParticles;
  float currentValue = 0;

  // Callers pass positive amounts; anything else is refused with a warning.
  void AddCoins(int amount);
  // Spends `amount` if the balance allows, else shows "Not Enough Coins" (translated) and
  // leaves the balance alone. Callers that must know the outcome read the balance first.
  void DeductCoins(int amount);
  // Through the wallet when it is up (label, sound, missions), else straight from the store
  // under the same rule (a spend beyond the balance, or a negative one, changes nothing).
  static void Spend(int amount);

  // The navigator hands its label over: from now on that label counts, and it shows the
  // stored balance at once.
  void SetCoinText(engine::Text* label);

  void playcoinSound();

  // The burst size for an amount: clamp(amount, 27, 101).
  static int ParticleCountFor(int amount);

  static constexpr float kSoundDelay = 1.4f;
  static constexpr float kCountDuration = 0.9f;

  bool CallOperation(std::string_view name) override;

 protected:
  void Created() override;
  void Started() override;
  void Destroyed() override;

 private:
  void animateCoinText(int addAmount, float delay);
  // A count in flight, truncated toward zero.
  void ShowOnLabel(float value);
  // The balance at rest, as the exact whole number (a float holds only 24 bits of it).
  void ShowBalance(int balance);
  void PlaceBurstAtLabel();
};

}  // namespace loom
