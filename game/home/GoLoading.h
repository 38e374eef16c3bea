#pragma once
// Sends a run that did not start in "Loading" there, once: the managers live in that scene.
#include "engine/core/Component.h"

namespace loom {

class GoLoading : public engine::Component {
 public:
  static inline bool isFirstTime = true;

 protected:
  void Started() override;
};

}  // namespace loom
