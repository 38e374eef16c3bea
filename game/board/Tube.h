#pragma once
// A tube standing on a board tile: an obstacle that shows a number and faces one of four
// directions. It stops the opening flood by its tile's tag; it remembers the cell it faces.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/render/MeshDisplay.h"
#include "engine/render/WorldText.h"
#include "game/leveldata/StageData.h"

namespace loom {

class Tube : public engine::Component {
 public:
  engine::Ref<engine::Node> _view;
  engine::Ref<engine::MeshDisplay> meshRenderer;
  engine::Ref<engine::WorldText> _countText;
  std::array<engine::Vec3, 4> Angles{};  // local Euler angles by StageData::Direction
  engine::Ref<engine::Node> _parentRef;
  int xPoint = 0;
  int yPoint = 0;
  int _stageWidth = 0;
  std::vector<std::uint8_t> coils;  // never filled: tubes release nothing
  engine::Ref<engine::Node> _targetCell;

  void Init(int x, int y, int stageWidth, engine::Node* parent, int value, StageData::Direction angle);
  void GetTargetCell(int x, int y, StageData::Direction direction);
  // Row-major index of the cell one step from (x, y) in `direction`, without bounds.
  static int TargetIndex(int x, int y, int stageWidth, StageData::Direction direction);
};

}  // namespace loom
