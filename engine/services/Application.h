#pragma once
// The running application: identity, version, frame-rate target, quit, the persistent data
// path, and focus changes. The frame-rate target is not the platform's to keep: it is the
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

  // Raised with false when the app loses focus and true when it gains it again.
  Event<bool>& FocusChanged() { return focusChanged_; }
  // The platform layer reports focus changes here.
  void NotifyFocus(bool focused) { focusChanged_.Raise(focused); }

 private:
  Event<bool> focusChanged_;
};

}  // namespace engine
