#pragma once
// The four settings switches both settings panels share: each flips the stored setting, tells
// the sound service, and returns whether the setting is now on.
namespace loom {

class SettingToggles {
 public:
  SettingToggles() = delete;
  static bool ToggleSound();
  static bool ToggleMusic();
  static bool ToggleVibration();
  static bool ToggleNotification();
  // Whether this platform delivers the reminders the notification switch is for.
  static bool NotificationsSupported();
};

}  // namespace loom
