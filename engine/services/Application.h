#pragma once
// The running application: identity, version, frame-rate target, quit, the persistent data
// path, full screen, and focus changes. The frame-rate target is not the platform's to keep: it is the
// engine's one setting (Time::targetFrameRate), which the frame loop paces to.
#include <filesystem>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Time.h"

namespace engine {

class Application {
 public:
  virtual ~Application() = default;
  // The package name, e.g. "com.example.game".
  virtual std::string Identifier() const = 0;
  virtual std::string Title() const = 0;
  virtual std::string Version() const = 0;
  int TargetFrameRate() const { return Time::targetFrameRate(); }
  // Values of 0 or below restore the default (60); the engine caps the rest at 1000.
  void SetTargetFrameRate(int fps) { Time::SetTargetFrameRate(fps); }
  virtual void Quit() = 0;
  virtual bool QuitRequested() const = 0;
  virtual std::filesystem::path DataPath() const = 0;

  // Full screen, where the platform lets the player put the app there (a browser that offers
  // it); elsewhere it cannot, and asking changes nothing. The switch may take effect a frame
  // or more later (the browser asks), or not at all (refused): IsFullScreen says what is.
  virtual bool CanGoFullScreen() const { return false; }
  virtual bool IsFullScreen() const { return false; }
  virtual void SetFullScreen(bool /*on*/) {}

  // Raised with false when the app loses focus and true when it gains it again.
  Event<bool>& FocusChanged() { return focusChanged_; }
  // The platform layer reports focus changes here.
  void NotifyFocus(bool focused) { focusChanged_.Raise(focused); }

 private:
  Event<bool> focusChanged_;
};

}  // namespace engine
