/*
 * Toggles and draws from the application's own full-screen state, keeping no copy that could go
 * stale.
 */
#include "game/settings/FullScreenSwitch.h"

#include "engine/services/Services.h"

namespace loom {

bool FullScreenSwitch::Offered() { return engine::Services::Application().CanGoFullScreen(); }

void FullScreenSwitch::Toggle() {
  auto& app = engine::Services::Application();
  app.SetFullScreen(!app.IsFullScreen());
}

void FullScreenSwitch::Show() {
  if (!image) return;
  const engine::SpritePtr& shown = engine::Services::Application().IsFullScreen() ? on : off;
  // Show runs every frame, so the sprite is set only on a change.
  if (image->sprite() != shown.get()) image->SetSprite(shown);
}

}  // namespace loom
