#pragma once
// Home tests: the game's own scenes as the app registers them, on the fake services of the
// reset (a scriptable FakeHttp in place of the offline one) with the dummy audio device, the
// main-thread queue pumped each frame as in the app, driven frame by frame.
#include <memory>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Loop.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/services/AppConfig.h"
#include "engine/services/FakeAds.h"
#include "engine/services/FakeAnalytics.h"
#include "engine/services/FakeApplication.h"
#include "engine/services/FakeBrowser.h"
#include "engine/services/FakeHttp.h"
#include "engine/services/MainThread.h"
#include "engine/services/Services.h"
#include "game/core/GlobalValues.h"
#include "game/home/GenericUI.h"
#include "game/home/GoLoading.h"
#include "game/home/HomeUI.h"
#include "game/home/Loading.h"
#include "game/scenes/GameBoot.h"
#include "game/services/MyAdHandler.h"
#include "game/services/RegionDetector.h"
#include "tests/support/GameFixture.h"

namespace loomtest {

class HomeFixture : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    engine::AppConfig::Set(engine::AppConfig{});
    ads = &Installed<engine::FakeAds>();
    app = &Installed<engine::FakeApplication>();
    browser = &Installed<engine::FakeBrowser>();
    engine::Services::SetHttp(std::make_unique<engine::FakeHttp>());
    engine::Loop::AddHook(engine::Loop::Phase::Input, [] { engine::MainThread::Pump(); });
    engine::Input::Install();
    engine::Random::Seed(7);
    loom::GameBoot::RegisterScenes();
  }

  // A cold start at `level`, played until the loading overlay has gone.
  void ColdStart(int level) {
    loom::GlobalValues::SetLevel(level);
    engine::Scenes::LoadNow("Loading");
    RunUntilOverlayGone();
  }
  void RunUntilOverlayGone() {
    engine::Loop::Step();
    for (int i = 0; i < 60 * 6 && OverlayActive(); ++i) engine::Loop::Step();
  }
  static bool OverlayActive() {
    auto* nav = loom::GenericUI::instance;
    return nav && nav->loadingPanl && nav->loadingPanl->shown();
  }
  static std::string SceneName() { return engine::Scenes::Active().name(); }
  static void BackKey() {
    engine::Input::InjectKeyDown(engine::Key::Escape);
    engine::Input::InjectKeyUp(engine::Key::Escape);
    engine::Loop::Step();
  }
  // Opens or closes a panel and lets its slide finish.
  static void Show(loom::PanelType type) {
    loom::GenericUI::showPanel(type);
    engine::Loop::StepSeconds(0.8f);
  }
  static void Hide(loom::PanelType type) {
    loom::GenericUI::hidePanel(type);
    engine::Loop::StepSeconds(0.8f);
  }
  static engine::BoxTransform* Panel(loom::PanelType type) {
    return loom::GenericUI::instance->PanelAt(static_cast<int>(type));
  }
  static engine::Transform& Content(engine::BoxTransform* panel) {
    return panel->node()->child(0)->transform();
  }

  engine::FakeAds* ads = nullptr;
  engine::FakeApplication* app = nullptr;
  engine::FakeBrowser* browser = nullptr;
};

}  // namespace loomtest
