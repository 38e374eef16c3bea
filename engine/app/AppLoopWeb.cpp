// The frame loop in a browser page: the browser calls one frame per animation frame
// (emscripten_set_main_loop), since a page must give the thread back after every frame. Run
// never returns; a quit request leaves the page instead (a script cannot close a tab). The
// caller's per-frame work is not run: it checks for the end of a run (a script, --seconds),
// and a page runs until its tab closes; besides, the browser's loop unwinds the caller's
// stack, so what the work refers to there is gone.
//
// A page gains focus whenever its tab comes back or the player clicks into it, and the
// desktop's rule (focus gained: the app came to the front, an app-open advert) would show one
// on every return to the tab. A tab is not an app: focus gained is not passed on (focus lost
// still is: it saves what waits). Nothing else listens for the gain. The page's launch is the
// app's opening: the ads service, not up yet at the first frame, hears of it once it is, unless
// the player has begun to play by then (an app-open advert covers an app while it opens, not a
// game in play).
#include <SDL.h>
#include <emscripten.h>

#include <functional>

#include "engine/app/AppLoop.h"
#include "engine/app/FrameTimes.h"
#include "engine/core/Loop.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/services/Services.h"

// Links in the page helpers SDL's audio calls by name (the front end's library.js).
extern "C" void loom_page_helpers();

namespace engine {
namespace {

double g_last = 0;
long g_frames = 0;
bool g_left = false;
bool g_launchTold = false;

void TellLaunch() {
  if (Input::Pressed() || Input::fingerCount() > 0 || Input::KeyPressed(Key::Escape)) {
    g_launchTold = true;  // playing already: the opening is over
    return;
  }
  Ads& ads = Services::Ads();
  if (!ads.IsInitialized()) return;
  g_launchTold = true;
  ads.OnAppForeground();
}

void Frame() {
  if (Input::quitRequested() && !g_left) {
    g_left = true;
    EM_ASM({ if (Module.loomLeave) Module.loomLeave(); });
  }
  const double now = emscripten_get_now() / 1000.0;
  const double real = g_frames == 0 ? 1.0 / Time::targetFrameRate() : now - g_last;
  g_last = now;
  FrameTimes::FrameStarted();
  Loop::Step(static_cast<float>(real));
  FrameTimes::FrameEnded();
  if (!g_launchTold) TellLaunch();
  if (++g_frames == 1) EM_ASM({ if (Module.loomFirstFrame) Module.loomFirstFrame(); });
}

// SDL has taken the focus for its own keyboard state by now; only the game's copy is dropped.
int DropFocusGained(void*, SDL_Event* e) {
  return !(e->type == SDL_WINDOWEVENT && e->window.event == SDL_WINDOWEVENT_FOCUS_GAINED);
}

}  // namespace

// The browser paces the frames to the display.
bool AppLoop::PacedByDisplay() { return true; }

long AppLoop::Run(const std::function<void()>&, long) {
  loom_page_helpers();
  SDL_SetEventFilter(DropFocusGained, nullptr);
  emscripten_set_main_loop(Frame, 0, 1);
  return 0;  // not reached: the browser owns the loop from here
}

// Ending the loop would leave a dead page: the page ends with the tab.
void AppLoop::Stop() {}

}  // namespace engine
