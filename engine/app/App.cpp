#include "engine/app/App.h"

#include <SDL.h>
#include <signal.h>

#include <memory>
#include <string>

#include "engine/app/AppLoop.h"
#include "engine/app/FrameTimes.h"
#include "engine/app/ScriptRunner.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Graphics.h"
#include "engine/services/AppConfig.h"
#include "engine/services/DesktopApplication.h"
#include "engine/services/DesktopShareSheet.h"
#include "engine/services/MainThread.h"
#include "engine/services/OfflineBrowser.h"
#include "engine/services/OfflineHttp.h"
#include "engine/services/Services.h"
#include "engine/store/DataFolder.h"
#include "engine/store/InstanceLock.h"
#include "engine/store/Store.h"
#include "engine/ui/UiShapes.h"

namespace engine {

namespace {

// The UI shapes a run painted, in the data folder (UiShapes::Record).
constexpr std::string_view kShapeRecord = "ui-shapes.txt";

volatile sig_atomic_t g_stopSignal = 0;

void OnStopSignal(int signal) { g_stopSignal = signal; }

// SIGTERM and SIGINT end the loop at the next frame, so the run closes its store and lock and
// exits 0. The handler is reset after one signal: a second one ends a stuck run at once.
void InstallStopSignals() {
  g_stopSignal = 0;
  struct sigaction action = {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

// A second copy on one data folder would read and write the same store in turns and lose
// what the other wrote, so it says so and leaves before it opens the store.
bool RefuseSecondCopy(const InstanceLock::Attempt& attempt, bool headless) {
  if (attempt.outcome != InstanceLock::Outcome::Held) return false;
  const std::string product = AppConfig::Get().productName;
  std::string message = product + " is already running on the data folder " +
                        DataFolder::Path().string();
  if (attempt.holder) message += " (process " + std::to_string(*attempt.holder) + ")";
  message += ". Close it first; this copy exits and leaves the progress untouched.";
  Log::Error(message);
  if (!headless &&
      SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, (product + " is already running").c_str(),
                               message.c_str(), nullptr) != 0)
    Log::Warning(std::string("Cannot show the message in a window: ") + SDL_GetError());
  return true;
}

}  // namespace

void App::Configure(int argc, const char* const* argv, const AppOptions& options) {
  DataFolder::Configure(argc, argv);
  Resources::Configure(argc, argv);
  Services::Configure(argc, argv);
  if (options.seed) Random::Seed(*options.seed);
  if (options.offline) {  // nothing leaves the machine: no request, no system browser
    Services::SetHttp(std::make_unique<OfflineHttp>());
    Services::SetBrowser(std::make_unique<OfflineBrowser>());
  }
}

int App::Run(const AppOptions& options, const std::function<void()>& boot) {
  for (const auto& p : options.problems) Log::Write(options.refused ? LogLevel::Error : LogLevel::Warning, p);
  if (options.refused) {
    Log::Error("Not starting: the command line asks for what the run cannot do (above)");
    return kExitBadInput;
  }
  // Ours, not SDL's: SDL's handlers only queue a quit event, which a headless run never reads.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  InstallStopSignals();

  InstanceLock::Attempt folderLock = InstanceLock::TryAcquire(DataFolder::Path());
  if (RefuseSecondCopy(folderLock, options.headless)) return kExitAlreadyRunning;
  if (folderLock.outcome == InstanceLock::Outcome::Unusable)
    Log::Warning("Cannot lock the data folder (" + folderLock.detail +
                 "); a second copy on it would not be stopped");

  // The UI shapes the runs before painted are painted again ahead, on a worker while the window
  // opens and the game boots, so no scene paints them in the frame that builds it. A first
  // launch takes the record the asset folder ships, if it ships one.
  const std::string shapeRecord = DataFolder::ReadFile(kShapeRecord).value_or("");
  if (!shapeRecord.empty()) {
    UiShapes::PaintAhead(shapeRecord, (DataFolder::Path() / kShapeRecord).string());
  } else if (auto shipped = Resources::LoadText(kShapeRecord, "")) {
    UiShapes::PaintAhead(*shipped, Resources::Find(kShapeRecord)->string());
  }

  AudioSettings audio;
  if (options.headless) audio.driver = "dummy";  // silent, but players keep real state
  AudioDevice::Configure(audio);

  bool opened = false;
  if (options.headless) {
    OffscreenOptions o;
    if (options.width) o.width = options.width, o.height = options.height;
    o.supersample = options.supersample;
    opened = Graphics::OpenOffscreen(o);
  } else {
    WindowOptions w;
    if (options.width) w.width = options.width, w.height = options.height;
    w.renderer = options.renderer;
    opened = Graphics::OpenWindow(w);
    if (!opened) Log::Error("Cannot open a window; run with --headless to play without one");
  }
  if (!opened) return 1;
  if (options.frameTimes && !FrameTimes::Open(*options.frameTimes)) return kExitFrameTimes;

  // Platform hooks: the services reach the desktop through these.
  DesktopShareSheet::SetClipboardHook(
      [](const std::string& text) { return SDL_SetClipboardText(text.c_str()) == 0; });
  DesktopApplication::SetQuitHook([] { Input::RequestQuit(); });
  Input::FocusChanged().Subscribe([](bool focused) {
    Services::NotifyFocus(focused);
    Loop::SendFocus(focused);
  });
  Loop::AddHook(Loop::Phase::Input, [] {
    MainThread::Pump();
    Store::RetryWaitingWritesIfOpen();
  });

  std::unique_ptr<ScriptRunner> script;
  if (options.script) {
    script = std::make_unique<ScriptRunner>();
    script->Start();  // before the input pump, so its taps land in the same frame
  }
  Input::Install();
  Graphics::Install();
#ifdef __EMSCRIPTEN__
  // A page never reaches the end of the run: the shapes' record is kept as scenes load.
  Scenes::Loaded().Subscribe([written = shapeRecord](Scene&) mutable {
    std::string record = UiShapes::Record();
    if (record != written && DataFolder::ReplaceFileAtomically(kShapeRecord, record)) written = record;
  });
#endif

  boot();
  // After the boot: the game registers its own commands there.
  if (script && !script->LoadFile(*options.script)) return kExitBadInput;

  // The run ends with the script or after the seconds asked for (checked before every frame;
  // the loop itself ends when the window is asked to close).
  auto finished = [&] {
    if (g_stopSignal != 0) return true;
    if (script && (script->finished() || script->quitRequested())) return true;
    return options.seconds >= 0 && Time::realTime() >= options.seconds - 1e-6;
  };
  if (!finished())
    AppLoop::Run([&] {
      if (finished()) AppLoop::Stop();
    });

  FrameTimes::Close();
  int code = 0;
  if (options.screenshot && !Graphics::CaptureToPng(*options.screenshot)) code = 3;
  if (script && script->screenshotFailed()) code = 3;
  if (script && script->failures() > 0) {
    Log::Error("script: " + std::to_string(script->failures()) + " check(s) failed");
    code = 4;
  }
  if (g_stopSignal != 0)
    Log::Info(std::string("Stopped by ") + (g_stopSignal == SIGINT ? "SIGINT" : "SIGTERM") +
              "; progress saved");
  Loop::Shutdown();
  UiShapes::FinishPaintingAhead();
  if (const std::string record = UiShapes::Record(); !record.empty() && record != shapeRecord)
    DataFolder::ReplaceFileAtomically(kShapeRecord, record);
  AudioDevice::StopForExit();  // the process ends next: no wait for the mixer's thread
  Graphics::Close();
  // Waiting writes land before the folder is released to the next copy.
  Store::Install(nullptr);
  folderLock.lock.reset();
  return code;
}

}  // namespace engine
