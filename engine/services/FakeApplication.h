#pragma once
// A settable application, for tests.
#include "engine/services/Application.h"

namespace engine {

class FakeApplication : public Application {
 public:
  std::string Identifier() const override { return identifier; }
  std::string Title() const override { return productName; }
  std::string Version() const override { return version; }
  int TargetFrameRate() const override { return frameRate; }
  void SetTargetFrameRate(int fps) override { frameRate = ClampFrameRate(fps); }
  void Quit() override { ++quitCalls; }
  bool QuitRequested() const override { return quitCalls > 0; }
  std::filesystem::path DataPath() const override { return dataPath; }

  std::string identifier = "games.loomlight.app";
  std::string productName = "Loomlight";
  std::string version = "1.0.0";
  int frameRate = kDefaultFrameRate;
  int quitCalls = 0;
  std::filesystem::path dataPath = "/tmp/loomlight-test";
};

}  // namespace engine
