/*
 * Turns SDL events and injected events into per-frame key and pointer state, kept in one State
 * object behind S(). Pump() first expires the previous frame's edges, then translates the
 * platform's events, then plays the injected queue. Left button and finger events from both
 * sources meet in PointerEventIn(), which updates the state before calling PointerSystem, so a
 * handler that queries Input sees the event already applied. Edges last only until the next pump,
 * so code that polls them must run after it in the same frame.
 */
#include "engine/input/Input.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <map>

#include "engine/core/Loop.h"
#include "engine/input/PointerSystem.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {

enum class Kind { Down, Move, Up, KeyDown, KeyUp };
struct Injected {
  Kind kind;
  Vec2 position;
  int pointer = 0;
  Key key = Key::Unknown;
};

struct Mouse {
  std::array<bool, 3> held{}, down{}, up{};
  Vec2 position;
};

// The down and up arrays are edges that Pump() clears; held carries over from frame to frame until
// the matching up arrives.
struct State {
  int hook = 0;
  std::array<bool, static_cast<std::size_t>(Key::Count)> held{}, down{}, up{};
  Mouse mouse;
  std::vector<Finger> touches;
  std::map<SDL_FingerID, int> fingers;  // platform finger → pointer id
  int primaryFinger = 0;                // the finger that drives the "mouse" (0: none)
  std::vector<Injected> queue;
  bool quit = false;
};

State& S() {
  static State s;
  return s;
}

std::size_t K(Key k) { return static_cast<std::size_t>(k); }

// The three range cases rely on Key listing its letters, digits and function keys in unbroken
// ascending runs: SDLK_c is SDLK_a + 2, so it becomes Key::A + 2, which is Key::C. Inserting a key
// inside a run would shift the ones after it.
Key FromSdl(SDL_Keycode c) {
  if (c >= SDLK_a && c <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (c - SDLK_a));
  if (c >= SDLK_0 && c <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Num0) + (c - SDLK_0));
  if (c >= SDLK_F1 && c <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (c - SDLK_F1));
  switch (c) {
    case SDLK_ESCAPE: case SDLK_AC_BACK: return Key::Escape;
    case SDLK_RETURN: case SDLK_KP_ENTER: return Key::Return;
    case SDLK_SPACE: return Key::Space;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_TAB: return Key::Tab;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_LSHIFT: return Key::LeftShift;
    case SDLK_RSHIFT: return Key::RightShift;
    case SDLK_LCTRL: return Key::LeftCtrl;
    case SDLK_RCTRL: return Key::RightCtrl;
    case SDLK_LALT: return Key::LeftAlt;
    case SDLK_RALT: return Key::RightAlt;
    default: return Key::Unknown;
  }
}

// A second down for a held key adds no new edge. A down and an up in one frame leave both edges
// set and held false, so a quick press is still seen.
void KeyDown(Key k) {
  State& s = S();
  if (k == Key::Unknown || k == Key::Count) return;
  if (!s.held[K(k)]) s.down[K(k)] = true;
  s.held[K(k)] = true;
}

void KeyUp(Key k) {
  State& s = S();
  if (k == Key::Unknown || k == Key::Count) return;
  if (s.held[K(k)]) s.up[K(k)] = true;
  s.held[K(k)] = false;
}

// Lifted fingers keep their record until the next pump, so they are skipped here; the same id can
// then come down again within the frame and get a record of its own.
Finger* FindTouch(int id) {
  for (Finger& t : S().touches)
    if (t.pointerId == id && t.phase != Finger::Phase::Up) return &t;
  return nullptr;
}

// The one path every pointer event takes, platform or injected.
void PointerEventIn(Kind kind, int id, Vec2 pos) {
  State& s = S();
  if (id == 0) {
    if (kind == Kind::Down) {
      // Returning here also keeps a repeated down from PointerSystem, where it would replace the
      // press in progress.
      if (s.mouse.held[0]) return;
      s.mouse.held[0] = s.mouse.down[0] = true;
    } else if (kind == Kind::Up) {
      if (!s.mouse.held[0]) return;
      s.mouse.held[0] = false;
      s.mouse.up[0] = true;
    }
    s.mouse.position = pos;
  } else {
    Finger* t = FindTouch(id);
    if (kind == Kind::Down) {
      if (t) return;
      bool anyDown = std::any_of(s.touches.begin(), s.touches.end(),
                                 [](const Finger& x) { return x.phase != Finger::Phase::Up; });
      // A refused finger gets no record, so its later moves and its up stop at the missing-record
      // check below and never reach PointerSystem.
      if (!Input::multiTouch() && anyDown) return;  // one finger at a time
      s.touches.push_back({id, pos, {}, Finger::Phase::Down});
      // When the primary finger lifts, fingers already down are not promoted; the next one to come
      // down takes over the mouse state.
      if (!s.primaryFinger) {
        s.primaryFinger = id;
        s.mouse.held[0] = s.mouse.down[0] = true;
        s.mouse.position = pos;
      }
    } else {
      if (!t) return;
      // Several moves in one frame add up: x going from 10 to 13 and then to 15 gives a delta of
      // 5, not 2.
      t->delta = t->delta + (pos - t->position);
      t->position = pos;
      if (kind == Kind::Up) t->phase = Finger::Phase::Up;
      else if (t->phase != Finger::Phase::Down) t->phase = Finger::Phase::Moving;
      if (id == s.primaryFinger) {
        s.mouse.position = pos;
        if (kind == Kind::Up) {
          s.mouse.held[0] = false;
          s.mouse.up[0] = true;
          s.primaryFinger = 0;
        }
      }
    }
  }
  switch (kind) {
    case Kind::Down: PointerSystem::PointerDown(id, pos); break;
    case Kind::Move: PointerSystem::PointerMove(id, pos); break;
    case Kind::Up: PointerSystem::PointerUp(id, pos); break;
    default: break;
  }
}

// Window points count y downwards from the top. With a pixel ratio of 2 and a drawable height of
// 1920, (100, 50) becomes (200, 1820).
Vec2 FromWindowPoints(float x, float y) {
  float k = Screen::pixelRatio();
  return {x * k, static_cast<float>(Screen::height()) - y * k};
}

}  // namespace

void Input::Install() {
  // Again after a loop reset (which drops every hook): remove ours if it is still there.
  State& s = S();
  if (s.hook) Loop::RemoveHook(s.hook);
  s.hook = Loop::AddHook(Loop::Phase::Input, [] { Input::Pump(); });
}

void Input::Uninstall() {
  State& s = S();
  if (s.hook) Loop::RemoveHook(s.hook);
  s.hook = 0;
}

void Input::Reset() {
  // The hook id must outlive the wipe: without it Uninstall() could not remove the hook, and
  // another Install() would add a second pump beside it.
  int hook = S().hook;
  S() = State{};
  S().hook = hook;
  multiTouch_ = true;
  PointerSystem::CancelAll();
}

void Input::Pump() {
  State& s = S();
  s.down.fill(false);
  s.up.fill(false);
  s.mouse.down.fill(false);
  s.mouse.up.fill(false);
  // Lifted fingers go only now, which leaves their Up phase readable for the whole frame in which
  // they lifted.
  std::erase_if(s.touches, [](const Finger& t) { return t.phase == Finger::Phase::Up; });
  for (Finger& t : s.touches) {
    // Fingers that get no event this frame keep this phase and the zero delta.
    t.phase = Finger::Phase::Still;
    t.delta = {};
  }

  if (SDL_WasInit(SDL_INIT_VIDEO)) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandlePlatformEvent(&e);
  }
  std::vector<Injected> queue;
  // Handlers may inject more events while these run. Taking the queue out first leaves those for
  // the next pump and keeps the loop's iterators valid.
  queue.swap(s.queue);
  for (const Injected& i : queue) {
    switch (i.kind) {
      case Kind::KeyDown: KeyDown(i.key); break;
      case Kind::KeyUp: KeyUp(i.key); break;
      default: PointerEventIn(i.kind, i.pointer, i.position); break;
    }
  }
}

void Input::HandlePlatformEvent(const void* event) {
  const SDL_Event& e = *static_cast<const SDL_Event*>(event);
  State& s = S();
  switch (e.type) {
    case SDL_QUIT: s.quit = true; break;
    case SDL_KEYDOWN:
      if (!e.key.repeat) KeyDown(FromSdl(e.key.keysym.sym));
      break;
    case SDL_KEYUP: KeyUp(FromSdl(e.key.keysym.sym)); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // SDL can also report touches as mouse events; taking those would count a finger twice, once
      // under its own id and once as pointer 0.
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      Vec2 p = FromWindowPoints(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      bool down = e.type == SDL_MOUSEBUTTONDOWN;
      if (e.button.button == SDL_BUTTON_LEFT) {
        PointerEventIn(down ? Kind::Down : Kind::Up, 0, p);
      } else {
        // Right and middle only update the polled state; they send nothing to PointerSystem.
        int b = e.button.button == SDL_BUTTON_RIGHT ? 1 : e.button.button == SDL_BUTTON_MIDDLE ? 2 : -1;
        if (b > 0) {
          if (down && !s.mouse.held[b]) s.mouse.down[b] = true;
          if (!down && s.mouse.held[b]) s.mouse.up[b] = true;
          s.mouse.held[b] = down;
        }
      }
      break;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      PointerEventIn(Kind::Move, 0, FromWindowPoints(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // SDL gives finger positions as fractions of the window with y down: y = 0.25 on a height of
      // 1920 becomes 1440 from the bottom.
      Vec2 p{e.tfinger.x * static_cast<float>(Screen::width()),
             (1 - e.tfinger.y) * static_cast<float>(Screen::height())};
      auto it = s.fingers.find(e.tfinger.fingerId);
      int id;
      if (it == s.fingers.end()) {
        if (e.type != SDL_FINGERDOWN) break;
        id = 1;
        // Takes the lowest free id: with fingers 1 and 2 down, lifting 1 lets the next finger be 1
        // again.
        for (;; ++id) {
          bool used = false;
          for (auto& [f, pid] : s.fingers) used = used || pid == id;
          if (!used) break;
        }
        s.fingers[e.tfinger.fingerId] = id;
      } else {
        id = it->second;
      }
      Kind k = e.type == SDL_FINGERDOWN ? Kind::Down : e.type == SDL_FINGERUP ? Kind::Up : Kind::Move;
      if (k == Kind::Up) s.fingers.erase(e.tfinger.fingerId);
      PointerEventIn(k, id, p);
      break;
    }
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        bool focused = e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
        // Presses go before listeners hear of the loss, so an up that arrives later finds no press
        // and cannot tap.
        if (!focused) PointerSystem::CancelAll();
        FocusChanged().Raise(focused);
        Loop::SendFocus(focused);
      }
      break;
    case SDL_APP_WILLENTERBACKGROUND: Loop::SendPause(true); break;
    case SDL_APP_DIDENTERFOREGROUND: Loop::SendPause(false); break;
    default: break;
  }
}

bool Input::Pressed(int b) { return b >= 0 && b < 3 && S().mouse.down[b]; }
bool Input::Held(int b) { return b >= 0 && b < 3 && S().mouse.held[b]; }
bool Input::Released(int b) { return b >= 0 && b < 3 && S().mouse.up[b]; }
Vec2 Input::pointerPosition() { return S().mouse.position; }

// Includes fingers that lifted this frame, until the next pump removes them.
int Input::fingerCount() { return static_cast<int>(S().touches.size()); }
Finger Input::finger(int i) {
  const auto& t = S().touches;
  // A bad index yields a default Finger with pointerId 0, an id no touch record has, since 0 takes
  // the mouse path.
  return i >= 0 && i < static_cast<int>(t.size()) ? t[static_cast<std::size_t>(i)] : Finger{};
}

// Unknown and Count are refused before the arrays are indexed, as Count is one past their end.
bool Input::KeyPressed(Key k) { return k > Key::Unknown && k < Key::Count && S().down[K(k)]; }
bool Input::KeyHeld(Key k) { return k > Key::Unknown && k < Key::Count && S().held[K(k)]; }
bool Input::KeyReleased(Key k) { return k > Key::Unknown && k < Key::Count && S().up[K(k)]; }

void Input::SetMultiTouch(bool on) { multiTouch_ = on; }

bool Input::quitRequested() { return S().quit; }
void Input::RequestQuit() { S().quit = true; }
void Input::ClearQuitRequest() { S().quit = false; }

Event<bool>& Input::FocusChanged() {
  static Event<bool> e;
  return e;
}

void Input::InjectPointerDown(Vec2 p, int id) { S().queue.push_back({Kind::Down, p, id}); }
void Input::InjectPointerMove(Vec2 p, int id) { S().queue.push_back({Kind::Move, p, id}); }
void Input::InjectPointerUp(Vec2 p, int id) { S().queue.push_back({Kind::Up, p, id}); }
// Both events run in the same pump, so that frame reports Pressed() and Released() as true but
// Held() as false.
void Input::InjectTap(Vec2 p, int id) {
  InjectPointerDown(p, id);
  InjectPointerUp(p, id);
}
void Input::InjectKeyDown(Key k) { S().queue.push_back({Kind::KeyDown, {}, 0, k}); }
void Input::InjectKeyUp(Key k) { S().queue.push_back({Kind::KeyUp, {}, 0, k}); }

}  // namespace engine
