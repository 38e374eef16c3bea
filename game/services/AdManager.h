#pragma once
// Ads start-up: hands the region check to the service's consent step, starts the service,
// shows the banner once it is up, and shows an app-open advert when the player comes back.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/services/Ads.h"
#include "game/services/RegionDetector.h"

namespace loom {

class AdManager : public engine::Component {
 public:
  static inline AdManager* instance = nullptr;
  // The region check the consent step uses.
  static inline engine::Ref<RegionDetector> RD;

  // Set up in the scene.
  engine::Ref<RegionDetector> rd;

  static void OnInitialized();
  // May be raised off the main thread: the check itself always runs on it.
  static void OnAppStateChanged(engine::AppState state);
  // Runs on the main thread after a state change.
  static void CheckAppOpen(engine::AppState state);

 protected:
  void Created() override;
  void Destroyed() override;

 private:
  static void ConsentStep(const engine::ConsentPrompt& prompt);
  engine::Event<engine::AppState>::Id appStateSubscription_{};
  bool subscribed_ = false;
};

}  // namespace loom
