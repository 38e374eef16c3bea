#include "game/settings/SettingToggles.h"

#include "game/audio/SFXManager.h"

namespace loom {

bool SettingToggles::ToggleSound() {
  SFXManager::SetSoundSetting(!SFXManager::Sound());
  if (SFXManager::instance) SFXManager::instance->SetSound(!SFXManager::Sound());
  return SFXManager::Sound();
}

bool SettingToggles::ToggleMusic() {
  SFXManager::SetMusicSetting(!SFXManager::Music());
  if (SFXManager::instance) SFXManager::instance->SetMusic(!SFXManager::Music());
  return SFXManager::Music();
}

bool SettingToggles::ToggleVibration() {
  SFXManager::SetVibrationSetting(!SFXManager::Vibration());
  if (SFXManager::instance) SFXManager::instance->SetVibration(SFXManager::Vibration());
  return SFXManager::Vibration();
}

bool SettingToggles::ToggleNotification() {
  SFXManager::SetNotificationSetting(!SFXManager::Notification());
  return SFXManager::Notification();
}

bool SettingToggles::NotificationsSupported() {
#if defined(__ANDROID__)
  return true;
#else
  return false;  // nothing on the desktop schedules or shows reminders
#endif
}

}  // namespace loom
