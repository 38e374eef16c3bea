#pragma once
// Pointer and key state for the current frame, fed by the window's events or by injected
// events (headless scripts, tests). Install() registers the pump as the loop's Input phase:
// each frame it drains the platform's events and the injected queue, in order, updates this
// state and hands pointer events to PointerSystem (taps, drags, raycasts).
//
// Positions are drawable pixels, origin bottom-left, y up (the UI's coordinates).
// The mouse is pointer 0; touch fingers are pointers 1, 2, ... With multi-touch off only the
// first finger down counts until it lifts.
#include <cstdint>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace engine {

enum class Key : int {
  Unknown = 0,
  Escape,  // the device back key
  Return, Space, Backspace, Tab, Delete,
  Left, Right, Up, Down,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
  Count
};

struct Finger {
  int pointerId = 0;
  Vec2 position;
  Vec2 delta;  // since the last frame
  enum class Phase { Down, Moving, Still, Up } phase = Phase::Down;
};

class Input {
 public:
  // Registers the pump as the loop's Input hook (again after Loop::Reset, which drops hooks).
  static void Install();
  static void Uninstall();
  // Clears all state and the injected queue (tests).
  static void Reset();

  // The primary pointer: the mouse, or the first finger (button 0 only).
  static bool Pressed(int button = 0);  // went down this frame
  static bool Held(int button = 0);      // is held
  static bool Released(int button = 0);    // went up this frame
  static Vec2 pointerPosition();

  static int fingerCount();
  static Finger finger(int index);

  static bool KeyPressed(Key key);
  static bool KeyHeld(Key key);
  static bool KeyReleased(Key key);
  // The back key (Escape) went down this frame.
  static bool backPressed() { return KeyPressed(Key::Escape); }

  static bool multiTouch() { return multiTouch_; }
  static void SetMultiTouch(bool on);

  // The window was asked to close (its close button, the desktop's quit).
  static bool quitRequested();
  static void RequestQuit();
  static void ClearQuitRequest();
  // Raised when the window gains (true) or loses (false) focus.
  static Event<bool>& FocusChanged();

  // Injected events, handled at the next Input phase in the order given. Positions are drawable
  // pixels, bottom-left origin. Pointer 0 is the mouse; ids ≥ 1 are fingers.
  static void InjectPointerDown(Vec2 position, int pointerId = 0);
  static void InjectPointerMove(Vec2 position, int pointerId = 0);
  static void InjectPointerUp(Vec2 position, int pointerId = 0);
  // Down and up at the same place, both handled in the next frame.
  static void InjectTap(Vec2 position, int pointerId = 0);
  static void InjectKeyDown(Key key);
  static void InjectKeyUp(Key key);

  // One frame of input by hand, without the loop (tests that do not step the loop).
  static void Pump();

  // For the window backend: translates one platform event (an SDL_Event*).
  static void HandlePlatformEvent(const void* sdlEvent);

 private:
  static inline bool multiTouch_ = true;
};

}  // namespace engine
