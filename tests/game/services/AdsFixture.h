#pragma once
// Ads tests: the fake services of the reset with a scriptable FakeHttp in place of the offline
// one, the main-thread queue pumped each frame as in the app, and a first scene with translations, the toast, the ad broker and
// the ads start-up with its region check.
#include <memory>
#include <string>

#include "engine/core/Loop.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/services/AppConfig.h"
#include "engine/services/FakeAds.h"
#include "engine/services/FakeAnalytics.h"
#include "engine/services/FakeApplication.h"
#include "engine/services/FakeHttp.h"
#include "engine/services/MainThread.h"
#include "engine/services/Services.h"
#include "game/core/GlobalValues.h"
#include "game/i18n/Localization.h"
#include "game/scenes/ToastTemplate.h"
#include "game/services/AdManager.h"
#include "game/services/MyAdHandler.h"
#include "game/services/PlayerTracker.h"
#include "game/services/RegionDetector.h"
#include "game/shell/Toast.h"
#include "tests/support/GameFixture.h"

namespace loomtest {

class AdsFixture : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    engine::AppConfig::Set(engine::AppConfig{});
    ads = &Installed<engine::FakeAds>();
    analytics = &Installed<engine::FakeAnalytics>();
    app = &Installed<engine::FakeApplication>();
    auto fakeHttp = std::make_unique<engine::FakeHttp>();
    http = fakeHttp.get();
    engine::Services::SetHttp(std::move(fakeHttp));
    engine::Loop::AddHook(engine::Loop::Phase::Input, [] { engine::MainThread::Pump(); });
    engine::Scenes::Register("Loading", [] { BuildScene(); });
    engine::Scenes::Register("Home", [] { BuildScene(); });
  }

  // Loads the first scene and runs its first frame (managers start, the ad timer begins).
  void Boot() {
    engine::Scenes::LoadNow("Loading");
    engine::Loop::Step();
  }

  static void BuildScene() {
    using engine::Node;
    Node::Create("Localization")->Add<loom::Localization>()->csvFile =
        "Key,English,French\nAD not available,Ad not available,Pub indisponible\n";
    loom::BuildToast(nullptr);
    Node::Create("MyAdHandler")->Add<loom::MyAdHandler>();
    Node* node = Node::Create("AdManager");
    auto* region = node->Add<loom::RegionDetector>();
    node->Add<loom::AdManager>()->rd = region;
  }

  static engine::HttpResponse Answer(std::string body) {
    engine::HttpResponse r;
    r.ok = true;
    r.status = 200;
    r.body = std::move(body);
    return r;
  }

  std::string GeoUrl() const { return engine::AppConfig::Get().GeoUrl(); }

  engine::FakeAds* ads = nullptr;
  engine::FakeAnalytics* analytics = nullptr;
  engine::FakeApplication* app = nullptr;
  engine::FakeHttp* http = nullptr;
};

}  // namespace loomtest
