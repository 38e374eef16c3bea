/*
 * Slides a panel across the screen by moving its pivot to one edge and then tweening x to 0. Both
 * directions stop the panel's running tweens first, so that two slides never pull at it together,
 * and restore the centre pivot at the end.
 */
#include "game/home/EdgeSlide.h"

#include "engine/core/Node.h"
#include "engine/render/Screen.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/BoxTransform.h"
#include "game/home/GenericUI.h"

namespace loom {

using namespace engine;

void EdgeSlide::In(BoxTransform* panel) {
  if (!panel) return;
  KillTweens(panel);
  panel->SetPivot({0, 0.5f});
  panel->SetPosition({static_cast<float>(Screen::width()), static_cast<float>(Screen::height() / 2), 0});
  panel->SetLocalScale(Vec3::One());
  panel->node()->SetShown(true);
  Ref<BoxTransform> rect = panel;
  TweenMoveX(panel, 0, kSeconds).WhenDone([rect] {
    if (rect) rect->SetPivot({0.5f, 0.5f});
  });
}

void EdgeSlide::Out(BoxTransform* panel) {
  if (!panel) return;
  KillTweens(panel);
  panel->SetLocalScale(Vec3::One());
  panel->SetPivot({1, 0.5f});
  // The panel may be destroyed during the slide, so the callback holds a Ref and tests it before
  // use.
  Ref<BoxTransform> rect = panel;
  TweenMoveX(panel, 0, kSeconds).WhenDone([rect] {
    if (!rect) return;
    rect->SetPivot({0.5f, 0.5f});
    rect->node()->SetShown(false);
    rect->SetPosition({static_cast<float>(Screen::width() / 2),
                       static_cast<float>(Screen::height() / 2), 0});
    // Cleared only if it is still this panel; another one may have been opened during the slide.
    if (GenericUI::currPanel.get() == rect.get()) GenericUI::currPanel = nullptr;
  });
}

}  // namespace loom
