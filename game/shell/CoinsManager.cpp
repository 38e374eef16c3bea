/*
 * Keeps the stored balance and its label in step. AddCoins and DeductCoins both go through
 * animateCoinText, which saves the new balance first and then lets a tween count the label, so a
 * count cut short loses no coins. Missions hear of a gain or spend made through the wallet only
 * after the balance is saved.
 */
#include "game/shell/CoinsManager.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/tween/Tweens.h"
#include "game/audio/SFXManager.h"
#include "game/core/GlobalValues.h"
#include "game/shell/Sample_Missions.h"
#include "game/core/Singleton.h"
#include "game/i18n/Localization.h"
#include "game/shell/Toast.h"

namespace loom {

void CoinsManager::Created() {
  // A wallet that cannot claim the place stops here and leaves the label alone, as Started makes
  // the same check.
  if (!ClaimSingleton(instance, this)) return;
  currentValue = static_cast<float>(GlobalValues::Coins());
}

void CoinsManager::Destroyed() { ReleaseSingleton(instance, this); }

void CoinsManager::Started() {
  if (instance != this) return;
  currentValue = static_cast<float>(GlobalValues::Coins());
  ShowBalance(GlobalValues::Coins());
}

void CoinsManager::SetCoinText(engine::Text* label) {
  genericCoinText = label;
  ShowBalance(GlobalValues::Coins());
}

// 10 coins give 27 particles, 60 give 60 and 500 give 101.
int CoinsManager::ParticleCountFor(int amount) { return std::clamp(amount, 27, 101); }

void CoinsManager::AddCoins(int amount) {
  if (amount <= 0) {
    engine::Log::Warning("CoinsManager: AddCoins(" + std::to_string(amount) +
                         ") ignored; amounts to add are positive");
    return;
  }
  if (_coinsParticles) {
    PlaceBurstAtLabel();
    _coinsParticles->EmitBurst(ParticleCountFor(amount));
  }
  // The sound and the count share one delay, so both begin 1.4 s after the burst.
  CallLater("playcoinSound", kSoundDelay);
  animateCoinText(amount, kSoundDelay);
  Sample_Missions::GetCoins(amount);
}

void CoinsManager::Spend(int amount) {
  if (instance) instance->DeductCoins(amount);
  // As the wallet does: never below 0, and a negative amount never mints coins.
  else if (amount >= 0 && GlobalValues::Coins() >= amount)
    GlobalValues::SetCoins(GlobalValues::Coins() - amount);
}

void CoinsManager::DeductCoins(int amount) {
  if (amount < 0) {
    engine::Log::Warning("CoinsManager: DeductCoins(" + std::to_string(amount) +
                         ") ignored; amounts to spend are not negative");
    return;
  }
  if (GlobalValues::Coins() >= amount) {
    animateCoinText(-amount, 0);
    // Zero passes the balance test but is not reported to the missions as a spend.
    if (amount > 0) Sample_Missions::UseCoins(amount);
    return;
  }
  std::string text = Localization::Translate("Not Enough Coins");
  if (Toast::instance)
    Toast::instance->Show(text, 1.5f);
  else
    engine::Log::Warning("CoinsManager: no toast to say \"" + text + "\"");
}

void CoinsManager::playcoinSound() {
  SFXManager::PlayCue(SoundType::CoinCollect);
}

void CoinsManager::animateCoinText(int addAmount, float delay) {
  const int before = GlobalValues::Coins();
  currentValue = static_cast<float>(before);
  // Saturate instead of wrapping: a huge reward must never turn the balance negative.
  const std::int64_t wanted = static_cast<std::int64_t>(before) + addAmount;
  // The sum is taken in 64 bits so that it cannot overflow before the clamp: 2147483600 + 100
  // becomes 2147483647.
  const int total = static_cast<int>(std::clamp<std::int64_t>(wanted, 0, INT_MAX));
  GlobalValues::SetCoins(total);

  // A float skips whole numbers above 16777216, so the end of the count shows the stored balance
  // itself. Reading it again then also picks up a change made while the count ran.
  engine::TweenValue(
      this, [this] { return currentValue; },
      [this](float v) {
        currentValue = v;
        ShowOnLabel(v);
      },
      static_cast<float>(total), kCountDuration)
      .Delayed(delay)
      .WhenDone([this] { ShowBalance(GlobalValues::Coins()); });
}

void CoinsManager::ShowOnLabel(float value) {
  if (!genericCoinText) return;
  // The largest int becomes 2147483648 as a float, one more than an int can hold, hence the wider
  // type.
  genericCoinText->SetText(std::to_string(static_cast<long long>(std::trunc(value))));
}

void CoinsManager::ShowBalance(int balance) {
  if (genericCoinText) genericCoinText->SetText(std::to_string(balance));
}

void CoinsManager::PlaceBurstAtLabel() {
  if (!genericCoinText || !_coinsParticles) return;
  engine::Transform& label = genericCoinText->transform();
  _coinsParticles->transform().SetPosition(label.position());
}

bool CoinsManager::CallOperation(std::string_view name) {
  static constexpr engine::Operation<CoinsManager> ops[] = {
      {"playcoinSound", &CoinsManager::playcoinSound}};
  return engine::CallFromTable(this, ops, name) || Component::CallOperation(name);
}

}  // namespace loom
