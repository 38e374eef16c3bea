// The one reset of every engine and game global, used before and after every test (see
// Isolation.h). Built twice: for engine test binaries, and with LOOM_TEST_GAME for the game's.
#include "tests/support/Isolation.h"

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <system_error>

#include "engine/app/ScriptRunner.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/PointerSystem.h"
#include "engine/render/ArtRegistry.h"
#include "engine/ui/Text.h"
#include "engine/render/Graphics.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/Screen.h"
#include "engine/render/Shading.h"
#include "engine/services/AppConfig.h"
#include "engine/services/DesktopApplication.h"
#include "engine/services/DesktopShareSheet.h"
#include "engine/services/MainThread.h"
#include "engine/services/Moment.h"
#include "engine/store/DataFolder.h"
#include "engine/store/Store.h"

#if LOOM_TEST_GAME
#include "game/board/BoardHost.h"
#include "game/board/DeckGame.h"
#include "game/board/DeckLink.h"
#include "game/ui/gameplay/PerksController.h"
#include "game/core/GlobalValues.h"
#include "game/core/RC_Handler.h"
#include "game/shell/ChallengeRun.h"
#include "game/quickweave/QuickWeaveRun.h"
#include "game/shell/GenericUI.h"
#include "game/home/captureScreenShots.h"
#include "game/home/GoLoading.h"
#include "game/home/HomeUI.h"
#include "game/home/Loading.h"
#include "game/i18n/Localization.h"
#include "game/level/GameController.h"
#include "game/board/SewingCoilFX.h"
#include "game/services/AdManager.h"
#include "game/services/MyAdHandler.h"
#include "game/services/PlayerTracker.h"
#include "game/services/RegionDetector.h"
#include "game/ui/fx/SafeAreaDetection.h"
#endif

namespace loomtest {
namespace {

std::filesystem::path g_folder;  // the current test's data folder

void RemoveFolder() {
  std::error_code ec;
  if (!g_folder.empty()) std::filesystem::remove_all(g_folder, ec);
}

void FreshDataFolder() {
  engine::Store::Install(nullptr);  // closes the previous test's store before its folder goes
  RemoveFolder();
  // Also when the process ends inside a test (a death test's child, an exit in a test).
  static const bool cleanupAtExit = [] { return std::atexit(RemoveFolder) == 0; }();
  (void)cleanupAtExit;
  std::string tmpl = (std::filesystem::temp_directory_path() / "loomtest-XXXXXX").string();
  if (!mkdtemp(tmpl.data())) {
    std::perror("loomtest: cannot make a data folder");
    std::abort();
  }
  g_folder = tmpl;
  engine::DataFolder::SetPath(g_folder);  // the store opens here on first use
}

void InstallFakeServices() {
  engine::Services::Reset();
  engine::Services::Configure(0, nullptr);
  engine::Services::SetAds(std::make_unique<engine::FakeAds>());
  engine::Services::SetAnalytics(std::make_unique<engine::FakeAnalytics>());
  auto app = std::make_unique<engine::FakeApplication>();
  app->dataPath = g_folder;
  engine::Services::SetApplication(std::move(app));
  engine::Services::SetBrowser(std::make_unique<engine::FakeBrowser>());
  engine::Services::SetHaptics(std::make_unique<engine::FakeHaptics>());
  engine::Services::SetPackageQuery(std::make_unique<engine::FakePackageQuery>());
  engine::Services::SetReview(std::make_unique<engine::FakeReview>());
  engine::Services::SetShareSheet(std::make_unique<engine::FakeShareSheet>());
  engine::Services::SetHttp(std::make_unique<engine::OfflineHttp>());
}

void ResetEngine() {
  // The world first: destroying it runs components' hooks, which may still use the rest.
  engine::Loop::Reset();  // nodes, scenes, hooks, routines, delayed calls, tweens, time
  engine::Time::SetScale(1);
  engine::Time::SetMaxDelta(0.1f);
  engine::Random::Shared() = engine::Rng();
  engine::ParticleEffect::ResetSeeds();

  engine::Input::Uninstall();
  engine::Input::Reset();
  engine::Input::ClearQuitRequest();
  engine::Input::FocusChanged().Clear();
  engine::PointerSystem::Reset();

  if (engine::Graphics::isOpen()) engine::Graphics::Close();
  engine::Graphics::SetDrawEveryFrame(false);
  engine::Time::SetTargetFrameRate(0);  // the default rate
  engine::Shading::ResetLight();
  engine::Screen::SetSize(1080, 1920);
  engine::Screen::ClearSafeArea();
  engine::Screen::Resized().Clear();
  engine::ArtRegistry::Clear();
  engine::Text::SetDigitZero(U'0');  // a test in Arabic leaves its digits behind

  engine::Resources::Configure(0, nullptr);  // the shipped assets, no overlay
  engine::Resources::SetAwaitingMore(false);
  engine::Resources::Arrived().Clear();
  engine::AppConfig::Reload();               // the shipped settings
  engine::ScriptRunner::ClearAdded();
  engine::Log::SetConsoleLevel(engine::LogLevel::Info);

  engine::MainThread::Clear();
  engine::MainThread::SetClock(nullptr);
  engine::Moment::SetClock(nullptr);
  engine::DesktopApplication::SetQuitHook(nullptr);
  engine::DesktopShareSheet::SetClipboardHook(nullptr);

  engine::AudioSettings audio;
  audio.driver = "dummy";  // players keep real state without a sound card
  engine::AudioDevice::Configure(audio);

  FreshDataFolder();
  InstallFakeServices();
}

#if LOOM_TEST_GAME
void ResetGame() {
  using namespace loom;
  GlobalValues::ResetRuntime();
  GlobalValues::ColourSymbolsChanged.Clear();
  RC_Handler::RestoreDefaults();
  PerksController::isPerkLoaded = true;
  DeckGame::CoilSpeed = 1;
  MyAdHandler::ResetStatics();
  PlayerTracker::resetLvlRecord();
  RegionDetector::showPrivacySettings = false;
  GoLoading::isFirstTime = true;
  Loading::isFromLoading = true;
  ChallengeRun::End();
  QuickWeaveRun::Reset();
  captureScreenShots::Disarm();
  captureScreenShots::isFirstTime = true;
  GenericUI::rateOfferAfterWin = false;

  // Events other objects subscribe to.
  DeckGame::updateStates.Clear();
  DeckGame::outOfMoves.Clear();
  DeckGame::boardFilled.Clear();
  DeckGame::fullEndsBoard = false;
  GameController::levelBegun.Clear();
  GameController::stageStarted.Clear();
  GameController::levelWon.Clear();
  GameController::levelFailed.Clear();
  GameController::boardWoven.Clear();
  GenericUI::panelOpening.Clear();
  MyAdHandler::notice.Clear();
  SafeAreaDetection::OnSafeAreaChanged.Clear();
  Localization::OnLanguageUpdated().Clear();

  // Slots that tests fill by hand (the components clear their own when destroyed).
  BoardHost::instance = nullptr;
  DeckLink::instance = nullptr;
  SewingCoilFX::activeMaterials = nullptr;
  GenericUI::currPanel = nullptr;
  HomeUI::instance = nullptr;
  AdManager::RD = nullptr;
}
#endif

}  // namespace

void ResetWorld() {
  ResetEngine();
#if LOOM_TEST_GAME
  ResetGame();
#endif
}

std::filesystem::path DataFolderOfTest() { return g_folder; }

namespace detail {
void FailNotInstalled(const char* type) {
  std::fprintf(stderr, "loomtest: the service in place is not a %s\n", type);
  std::abort();
}
}  // namespace detail

}  // namespace loomtest
