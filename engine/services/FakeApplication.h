/*
 * Answers each query from a public field the test can set, and records Quit and full-screen
 * requests in those fields without touching a process or window.
 */
#pragma once
// A settable application, for tests.
#include "engine/services/Application.h"

namespace engine {

class FakeApplication : public Application {
 public:
  std::string Identifier() const override { return identifier; }
  std::string Title() const override { return productName; }
  std::string Version() const override { return version; }
  void Quit() override { ++quitCalls; }
  // Derived from the counter, so resetting quitCalls to 0 also withdraws the request.
  bool QuitRequested() const override { return quitCalls > 0; }
  std::filesystem::path DataPath() const override { return dataPath; }
  bool CanGoFullScreen() const override { return fullScreenOffered; }
  bool IsFullScreen() const override { return fullScreen; }
  void SetFullScreen(bool on) override {
    // While not offered, requests to leave are dropped too: fullScreen stays true after
    // SetFullScreen(false).
    if (fullScreenOffered) fullScreen = on;
  }

  std::string identifier = "com.example.test";
  std::string productName = "Test";
  std::string version = "1.0.0";
  int quitCalls = 0;
  bool fullScreenOffered = false, fullScreen = false;
  std::filesystem::path dataPath = "/tmp/engine-test";
};

}  // namespace engine
