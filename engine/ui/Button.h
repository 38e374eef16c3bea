#pragma once
// A tappable control: raises clicked when a tap (press and release on it without a drag) lands
// while it is interactable (and every canvas group above allows interaction). While pressed it
// tints its target graphic and shrinks a little; when not interactable it shows the disabled
// tint. Looks ease over a tenth of a second in real time, so they work in a paused game.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/Pointer.h"

namespace engine {

class Graphic;

class Button : public Component, public PointerHandler {
 public:
  Event<>& clicked() { return clicked_; }

  bool interactable() const { return interactable_; }
  void SetInteractable(bool on) { interactable_ = on; }
  // Own flag and the canvas groups above.
  bool IsInteractable() const;

  // The graphic the tint goes on (the node's own when not set).
  Graphic* tintTarget() const;
  void SetTintTarget(Graphic* g);

  struct Looks {
    Color normal = Color::White();
    Color pressed{0.82f, 0.82f, 0.82f, 1};
    Color disabled{0.62f, 0.62f, 0.62f, 0.75f};
    float pressedScale = 0.94f;  // 1 for no scale change
    float fadeSeconds = 0.1f;
  };
  const Looks& looks() const { return looks_; }
  void SetLooks(const Looks& l) { looks_ = l; }

  bool held() const { return pressed_; }
  // Raises clicked as a tap would (scripts pressing named controls); false when not
  // interactable.
  bool Press();

  void PointerPressed(const PointerEvent& e) override;
  void PointerReleased(const PointerEvent& e) override;
  void Tapped(const PointerEvent& e) override;

 protected:
  void Enabled() override;
  void Disabled() override;
  void Update() override;

 private:
  void ApplyLook(bool instant);

  Event<> clicked_;
  bool interactable_ = true;
  Ref<Graphic> target_;
  Looks looks_;
  bool pressed_ = false;
  // The look eases from where it was to the goal whenever the goal changes.
  Color tint_ = Color::White(), fromTint_ = Color::White(), goalTint_ = Color::White();
  float scale_ = 1, fromScale_ = 1, goalScale_ = 1;  // the press factor on the node's scale
  float progress_ = 1;
};

}  // namespace engine
