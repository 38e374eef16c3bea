#pragma once
// The settings switches both settings panels share: each flips the stored setting, tells
// the sound service, and returns whether the setting is now on.
namespace loom {

class SettingToggles {
 public:
  SettingToggles() = delete;
  static bool ToggleSound();
  static bool ToggleMusic();
  static bool ToggleVibration();
  static bool ToggleNotification();
  // The colour symbols on coils and spools; the board follows at once.
  static bool ToggleColourSymbols();
  // Whether this platform delivers the reminders the notification switch is for.
  static bool NotificationsSupported();
};

}  // namespace loom
