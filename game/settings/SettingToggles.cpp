#include "game/settings/SettingToggles.h"

#include "game/audio/SFXManager.h"
#include "game/core/GlobalValues.h"

namespace loom {

// Each switch reads its setting once: the store answers every read with a query.
bool SettingToggles::ToggleSound() {
  const bool on = !SFXManager::Sound();
  SFXManager::SetSoundSetting(on);
  if (SFXManager::instance) SFXManager::instance->SetSound(!on);  // it takes "muted"
  return on;
}

bool SettingToggles::ToggleMusic() {
  const bool on = !SFXManager::Music();
  SFXManager::SetMusicSetting(on);
  if (SFXManager::instance) SFXManager::instance->SetMusic(!on);
  return on;
}

bool SettingToggles::ToggleVibration() {
  const bool on = !SFXManager::Vibration();
  SFXManager::SetVibrationSetting(on);
  if (SFXManager::instance) SFXManager::instance->SetVibration(on);
  return on;
}

bool SettingToggles::ToggleNotification() {
  const bool on = !SFXManager::Notification();
  SFXManager::SetNotificationSetting(on);
  return on;
}

bool SettingToggles::ToggleColourSymbols() {
  const bool on = !GlobalValues::ColourSymbols();
  GlobalValues::SetColourSymbols(on);
  return on;
}

bool SettingToggles::NotificationsSupported() {
#if defined(__ANDROID__)
  return true;
#else
  return false;  // nothing on the desktop schedules or shows reminders
#endif
}

}  // namespace loom
