#include "game/board/Tube.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/board/BoardHost.h"

namespace loom {

void Tube::Init(int x, int y, int stageWidth, engine::Node* parent, int value,
                StageData::Direction angle) {
  _parentRef = parent;
  xPoint = x;
  yPoint = y;
  _stageWidth = stageWidth;
  BoardHost* host = BoardHost::instance;
  bool dressed = host && host->WallsMaterials().size() >= 2;
  if (meshRenderer && dressed)
    meshRenderer->SetMaterials({host->WallsMaterials()[1], host->WallsMaterials()[0]});
  int a = static_cast<int>(angle);
  if (_view && a >= 0 && a < 4) _view->transform().SetLocalAngles(Angles[static_cast<std::size_t>(a)]);
  if (_countText) {
    _countText->SetText(std::to_string(value));
    if (dressed) _countText->SetOutlineColor(host->WallsMaterials()[0]->color());
  }
  GetTargetCell(x, y, angle);
}

int Tube::TargetIndex(int x, int y, int stageWidth, StageData::Direction direction) {
  switch (direction) {
    case StageData::Direction::Up: --y; break;
    case StageData::Direction::Down: ++y; break;
    case StageData::Direction::Right: ++x; break;
    case StageData::Direction::Left: --x; break;
  }
  return x + y * stageWidth;
}

void Tube::GetTargetCell(int x, int y, StageData::Direction direction) {
  int index = TargetIndex(x, y, _stageWidth, direction);
  // A trace of the tube's target, not a failure: an error line here would flag every healthy run.
  engine::Log::Info("Cell : " + std::to_string(index));
  int tx = x + (direction == StageData::Direction::Right) - (direction == StageData::Direction::Left);
  int ty = y + (direction == StageData::Direction::Down) - (direction == StageData::Direction::Up);
  engine::Node* board = _parentRef.get();
  // While the board is being built a cell below or to the right does not exist yet, and a
  // tube on the border may face out of the grid (whose index would wrap into the next row):
  // no target then.
  bool inGrid = tx >= 0 && tx < _stageWidth && ty >= 0;
  _targetCell = board && inGrid && index < board->childCount() ? board->child(index) : nullptr;
}

}  // namespace loom
