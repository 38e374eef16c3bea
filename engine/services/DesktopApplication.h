#pragma once
// The desktop application: identifier and product name from config.json, version from the
// build, the data folder as the persistent data path. Quit marks the request and calls the
// quit hook (the SDL layer installs one to end the frame loop).
#include <functional>

#include "engine/services/AppConfig.h"
#include "engine/services/Application.h"

namespace engine {

class DesktopApplication : public Application {
 public:
  // Process-wide, so it survives the service being replaced.
  static void SetQuitHook(std::function<void()> hook);

  explicit DesktopApplication(const AppConfig& config = AppConfig::Get());

  std::string Identifier() const override { return identifier_; }
  std::string Title() const override { return productName_; }
  std::string Version() const override;
  void Quit() override;
  bool QuitRequested() const override { return quitRequested_; }
  std::filesystem::path DataPath() const override;

 private:
  std::string identifier_;
  std::string productName_;
  bool quitRequested_ = false;
};

}  // namespace engine
