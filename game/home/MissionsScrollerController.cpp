/*
 * Replaces the container's cells with new ones, each given its mission's place in the list as its
 * index.
 */
#include "game/home/MissionsScrollerController.h"

#include "engine/core/Component.h"
#include "engine/core/Node.h"

namespace loom {

void MissionsScrollerController::LoadScroller(const MissionsList& missions) {
  if (!_container || !cellTemplate) return;
  for (int i = 0; i < _container->childCount(); ++i) _container->child(i)->SetShown(false);
  // Runs from the last child back, so the remaining indices stay right even if a child leaves at
  // once.
  for (int i = _container->childCount() - 1; i >= 0; --i) engine::Destroy(_container->child(i));
  for (std::size_t i = 0; i < missions.objectives.size(); ++i)
    if (MissionButton* cell = cellTemplate(_container.get()))
      cell->Init(missions.objectives[i], static_cast<int>(i));
}

}  // namespace loom
