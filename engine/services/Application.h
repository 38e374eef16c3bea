#pragma once
// The running application: identity, version, frame-rate target, quit, the persistent data
// path, and focus changes.
#include <filesystem>
#include <string>

#include "engine/core/Event.h"

namespace engine {

class Application {
 public:
  static constexpr int kDefaultFrameRate = 60;

  virtual ~Application() = default;
  // The package name, e.g. "games.loomlight.app".
  virtual std::string Identifier() const = 0;
  virtual std::string Title() const = 0;
  virtual std::string Version() const = 0;
  virtual int TargetFrameRate() const = 0;
  // Values of 0 or below restore the default (60); the engine caps the rest at 1000.
  virtual void SetTargetFrameRate(int fps) = 0;
  virtual void Quit() = 0;
  virtual bool QuitRequested() const = 0;
  virtual std::filesystem::path DataPath() const = 0;

  // Raised with false when the app loses focus and true when it gains it again.
  Event<bool>& FocusChanged() { return focusChanged_; }
  // The platform layer reports focus changes here.
  void NotifyFocus(bool focused) { focusChanged_.Raise(focused); }

 protected:
  static int ClampFrameRate(int fps) { return fps <= 0 ? kDefaultFrameRate : fps > 1000 ? 1000 : fps; }

 private:
  Event<bool> focusChanged_;
};

}  // namespace engine
