#pragma once
// Builds the missions list's cells under its container, one per mission, from the template.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/home/MissionButton.h"
#include "game/home/MissionsList.h"

namespace loom {

class MissionsScrollerController : public engine::Component {
 public:
  engine::Ref<engine::Node> _container;
  // The cell template: builds one cell under the container and returns its MissionButton.
  std::function<MissionButton*(engine::Node* container)> cellTemplate;

  void LoadScroller(const MissionsList& missions);
};

}  // namespace loom
