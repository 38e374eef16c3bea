#pragma once
// Builds the missions list's cells under its container, one per mission, from the template,
// and brings a cell into view.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/home/MissionButton.h"
#include "game/home/MissionsList.h"
#include "engine/ui/ScrollView.h"

namespace loom {

class MissionsScrollerController : public engine::Component {
 public:
  engine::Ref<engine::Node> _container;
  // The list's scroll view (its content is the container).
  engine::Ref<engine::ScrollView> _scroll;
  // The cell template: builds one cell under the container and returns its MissionButton.
  std::function<MissionButton*(engine::Node* container)> cellTemplate;

  void LoadScroller(const MissionsList& missions);
  // Scrolls so the cell of mission `index` stands in the middle of the list (as far as the
  // list's ends allow).
  void ShowCell(int index);
  const std::vector<engine::Ref<MissionButton>>& cells() const { return cells_; }

 private:
  std::vector<engine::Ref<MissionButton>> cells_;
};

}  // namespace loom
