/*
 * Clears the container and refills it through the template, keeping the cells for ShowCell, which
 * finds nothing until LoadScroller has run.
 */
#include "game/home/MissionsScrollerController.h"

#include "engine/core/Component.h"
#include "engine/core/Node.h"

namespace loom {

void MissionsScrollerController::LoadScroller(const MissionsList& missions) {
  if (!_container || !cellTemplate) return;
  for (int i = 0; i < _container->childCount(); ++i) _container->child(i)->SetShown(false);
  // Walks from the back, so the lower indices stay right even if a destroyed child leaves the
  // container at once.
  for (int i = _container->childCount() - 1; i >= 0; --i) engine::Destroy(_container->child(i));
  cells_.clear();
  for (std::size_t i = 0; i < missions.objectives.size(); ++i)
    if (MissionButton* cell = cellTemplate(_container.get())) {
      cell->Init(missions.objectives[i], static_cast<int>(i));
      cells_.push_back(cell);
    }
}

void MissionsScrollerController::ShowCell(int index) {
  if (!_scroll || index < 0 || index >= static_cast<int>(cells_.size()) || !cells_[index]) return;
  if (auto* rect = cells_[index]->node()->transformAs<engine::BoxTransform>())
    _scroll->BringToCentre(*rect);
}

}  // namespace loom
