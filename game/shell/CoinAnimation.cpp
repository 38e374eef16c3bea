/*
 * Plays the flight as a routine that paces the coins with timed waits. animateCoins is the way in:
 * the flag marks a flight under way, and the handle shows whether its routine still runs.
 */
#include "game/shell/CoinAnimation.h"

#include "engine/core/Node.h"

namespace loom {

using namespace engine;

void CoinAnimation::animateCoins() {
  // A flight whose object was hidden mid-way ended with its routine; its flag must not
  // refuse every later flight.
  if (animInProgress && !flight_.IsRunning()) animInProgress = false;
  if (animInProgress) return;
  flight_ = StartRoutine(Flight());
}

Routine CoinAnimation::Flight() {
  if (animInProgress) co_return;
  animInProgress = true;
  if (startParticles) startParticles->Play();
  for (auto& coin : coins)
    if (coin) coin->node()->SetShown(true);
  co_await WaitSeconds(kGather);
  for (std::size_t k = 0; k < coins.size(); ++k) {
    co_await WaitSeconds(kSpacing);
    if (coins[k]) coins[k]->StartCoinAnim();
    // The particles stop with the last slot, even when that slot holds no coin.
    if (k + 1 == coins.size() && startParticles) startParticles->Stop();
  }
  // With no coins the loop body never runs, so the particles started above must be stopped here.
  if (coins.empty() && startParticles) startParticles->Stop();
  animInProgress = false;
}

bool CoinAnimation::CallOperation(std::string_view name) {
  static constexpr Operation<CoinAnimation> ops[] = {
      {"animateCoins", &CoinAnimation::animateCoins}};
  return CallFromTable(this, ops, name) || Component::CallOperation(name);
}

}  // namespace loom
