#include "engine/app/App.h"

#include <SDL.h>

#include <memory>

#include "engine/app/AppLoop.h"
#include "engine/app/ScriptRunner.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Graphics.h"
#include "engine/services/DesktopApplication.h"
#include "engine/services/DesktopShareSheet.h"
#include "engine/services/MainThread.h"
#include "engine/services/OfflineHttp.h"
#include "engine/services/Services.h"
#include "engine/store/DataFolder.h"

namespace engine {

void App::Configure(int argc, const char* const* argv, const AppOptions& options) {
  DataFolder::Configure(argc, argv);
  Resources::Configure(argc, argv);
  Services::Configure(argc, argv);
  if (options.seed) Random::Seed(*options.seed);
  if (options.offline) Services::SetHttp(std::make_unique<OfflineHttp>());
}

int App::Run(const AppOptions& options, const std::function<void()>& boot) {
  for (const auto& p : options.problems) Log::Warning(p);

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
    opened = Graphics::OpenWindow(w);
    if (!opened) Log::Error("Cannot open a window; run with --headless to play without one");
  }
  if (!opened) return 1;

  // Platform hooks: the services reach the desktop through these.
  DesktopShareSheet::SetClipboardHook(
      [](const std::string& text) { return SDL_SetClipboardText(text.c_str()) == 0; });
  DesktopApplication::SetQuitHook([] { Input::RequestQuit(); });
  Input::FocusChanged().Subscribe([](bool focused) {
    Services::NotifyFocus(focused);
    Loop::SendFocus(focused);
  });
  Loop::AddHook(Loop::Phase::Input, [] { MainThread::Pump(); });

  std::unique_ptr<ScriptRunner> script;
  if (options.script) {
    script = std::make_unique<ScriptRunner>();
    script->Start();  // before the input pump, so its taps land in the same frame
  }
  Input::Install();
  Graphics::Install();

  boot();
  // After the boot: the game registers its own commands there.
  if (script && !script->LoadFile(*options.script)) return 2;

  // The run ends with the script or after the seconds asked for (checked before every frame;
  // the loop itself ends when the window is asked to close).
  auto finished = [&] {
    if (script && (script->finished() || script->quitRequested())) return true;
    return options.seconds >= 0 && Time::realTime() >= options.seconds - 1e-6;
  };
  if (!finished())
    AppLoop::Run([&] {
      if (finished()) AppLoop::Stop();
    });

  int code = 0;
  if (options.screenshot && !Graphics::CaptureToPng(*options.screenshot)) code = 3;
  if (script && script->failures() > 0) {
    Log::Error("script: " + std::to_string(script->failures()) + " check(s) failed");
    code = 4;
  }
  Loop::Shutdown();
  AudioDevice::Close();
  Graphics::Close();
  return code;
}

}  // namespace engine
