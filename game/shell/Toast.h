#pragma once
// One short line over everything for a while, then gone. A new message replaces the one on
// screen; the countdown is in real time, so it runs on while the game is paused.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/Text.h"

namespace loom {

class Toast : public engine::Component {
 public:
  static inline Toast* instance = nullptr;

  engine::Ref<engine::Text> _text;
  engine::Ref<engine::UiGroup> _canvasGroup;
  engine::RoutineHandle hideRoutine;

  void Show(std::string_view message, float hideDelay);
  bool IsVisible() const;

 protected:
  void Created() override;
  void Started() override;
  void Destroyed() override;

 private:
  engine::Routine Hide(float duration);
  void FindParts();
  engine::Event<std::string_view, float>::Id notice_ = 0;
};

}  // namespace loom
