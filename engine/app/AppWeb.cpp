// The front end's run in a browser page: the same set-up as the desktop window, with the frame
// loop on the browser's animation frame instead of a loop of our own (the page must get the
// thread back after every frame).
#include <SDL.h>
#include <emscripten.h>

#include <memory>
#include <string>

#include "engine/app/App.h"
#include "engine/app/ScriptRunner.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/input/Input.h"
#include "engine/render/Graphics.h"
#include "engine/services/DesktopApplication.h"
#include "engine/services/MainThread.h"
#include "engine/services/Services.h"
#include "engine/ui/HouseAdOverlay.h"

// Links in the page helpers SDL's audio calls by name (app/loomlight/web/library.js).
extern "C" void loom_page_helpers();

namespace engine {
namespace {

double g_last = 0;
long g_frames = 0;

void Frame() {
  const double now = emscripten_get_now() / 1000.0;
  const double dt = g_frames == 0 ? 1.0 / 60.0 : now - g_last;
  g_last = now;
  Loop::Step(static_cast<float>(dt));
  if (++g_frames == 1) EM_ASM({ if (Module.loomFirstFrame) Module.loomFirstFrame(); });
}

}  // namespace

int App::Run(const AppOptions& options, const std::function<void()>& boot) {
  for (const auto& p : options.problems) Log::Warning(p);
  if (options.headless || options.script || options.screenshot || options.seconds >= 0)
    Log::Warning("the page ignores --headless, --script, --screenshot and --seconds");

  loom_page_helpers();
  AudioDevice::Configure(AudioSettings{});
  WindowOptions w;
  // The canvas's size in device pixels, as the page laid it out.
  w.width = EM_ASM_INT({ return Module.canvas.width; });
  w.height = EM_ASM_INT({ return Module.canvas.height; });
  if (!Graphics::OpenWindow(w)) {
    Log::Error("Cannot draw in this page: WebGL is unavailable");
    return 1;
  }

  // A script cannot close a tab the player opened: quitting goes back to the page before.
  DesktopApplication::SetQuitHook([] { EM_ASM({ if (Module.loomLeave) Module.loomLeave(); }); });
  Services::SetAdPresenter(std::make_shared<HouseAdOverlay>());
  Input::FocusChanged().Subscribe([](bool focused) {
    Services::NotifyFocus(focused);
    Loop::SendFocus(focused);
  });
  Loop::AddHook(Loop::Phase::Input, [] { MainThread::Pump(); });
  Input::Install();
  Graphics::Install();

  boot();
  // Never returns: the browser calls Frame once per animation frame from here on.
  emscripten_set_main_loop(Frame, 0, 1);
  return 0;
}

}  // namespace engine

// The page's window on the running game (its test drives it too): a state field of the script
// runner (ScriptRunner::FieldValue) as JSON text, "null" when there is no such field.
extern "C" EMSCRIPTEN_KEEPALIVE const char* loom_field(const char* name) {
  static std::string text;
  auto v = engine::ScriptRunner::FieldValue(name ? name : "");
  text = v ? v->dump() : "null";
  return text.c_str();
}

// The browser's back gesture or button: the game's back key.
extern "C" EMSCRIPTEN_KEEPALIVE void loom_back() {
  engine::Input::InjectKeyDown(engine::Key::Escape);
  engine::Input::InjectKeyUp(engine::Key::Escape);
}
