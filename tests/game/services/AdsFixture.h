#pragma once
// Ads tests: fake ads, analytics, application and HTTP services, the main-thread queue pumped
// each frame as in the app, and a first scene with translations, the toast, the ad broker and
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
#include "game/ui/gameplay/Toast.h"
#include "tests/support/GameFixture.h"

namespace loomtest {

class AdsFixture : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    engine::MainThread::Clear();
    engine::AppConfig::Set(engine::AppConfig{});
    ads = Install<engine::FakeAds>(&engine::Services::SetAds);
    analytics = Install<engine::FakeAnalytics>(&engine::Services::SetAnalytics);
    app = Install<engine::FakeApplication>(&engine::Services::SetApplication);
    http = Install<engine::FakeHttp>(&engine::Services::SetHttp);
    engine::Loop::AddHook(engine::Loop::Phase::Input, [] { engine::MainThread::Pump(); });
    loom::MyAdHandler::ResetStatics();
    loom::PlayerTracker::resetLvlRecord();
    loom::RegionDetector::showPrivacySettings = false;
    engine::Scenes::Register("Loading", [] { BuildScene(); });
    engine::Scenes::Register("Home", [] { BuildScene(); });
  }
  void TearDown() override {
    GameFixture::TearDown();  // destroys the managers while the fakes still exist
    engine::MainThread::Clear();
    engine::Services::Reset();
    engine::AppConfig::Reload();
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

 private:
  template <class T, class Setter>
  static T* Install(Setter setter) {
    auto owned = std::make_unique<T>();
    T* raw = owned.get();
    setter(std::move(owned));
    return raw;
  }
};

}  // namespace loomtest
