#pragma once
// A wall piece standing in place of a board tile: one of the wall shapes, turned to its
// direction, dressed in the level's wall materials. It stops the opening flood by its tag.
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/render/Mesh.h"
#include "game/leveldata/StageData.h"

namespace loom {

class Wall : public engine::Component {
 public:
  std::vector<engine::MeshPtr> WallMesh;        // by the cell's Value
  std::array<engine::Vec3, 4> Angles{};         // local Euler angles by StageData::Direction
  engine::Ref<engine::Node> _wall;              // the body; hidden until set up

  void ActiveWall(int index, StageData::Direction angle);
};

}  // namespace loom
