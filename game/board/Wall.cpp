/*
 * Dresses the wall's body with a mesh, materials and a rotation, then shows it; without a body
 * nothing happens.
 */
#include "game/board/Wall.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshDisplay.h"
#include "game/board/BoardHost.h"

namespace loom {

void Wall::ActiveWall(int index, StageData::Direction angle) {
  engine::Node* body = _wall.get();
  if (!body) return;
  auto* display = body->Get<engine::MeshDisplay>();
  if (display) {
    // A null entry counts as missing, just like an index out of range. With an empty list the body
    // keeps the mesh it has.
    if (index >= 0 && index < static_cast<int>(WallMesh.size()) && WallMesh[static_cast<std::size_t>(index)]) {
      display->SetMesh(WallMesh[static_cast<std::size_t>(index)]);
    } else {
      engine::Log::Warning("Wall: no wall shape " + std::to_string(index) + "; using shape 0");
      if (!WallMesh.empty()) display->SetMesh(WallMesh[0]);
    }
    if (BoardHost::instance && BoardHost::instance->WallsMaterials().size() >= 2) {
      display->SetMaterials(BoardHost::instance->WallsMaterials());
      // The glow goes on this wall's own copy: the tube shares these materials swapped.
      display->ownMaterials()[0]->SwitchOnKeyword(engine::Material::kEmissionKeyword);
    }
  }
  // The direction doubles as the index into the four angles; any other value leaves the rotation
  // unchanged.
  int a = static_cast<int>(angle);
  if (a >= 0 && a < 4) body->transform().SetLocalAngles(Angles[static_cast<std::size_t>(a)]);
  body->SetShown(true);
}

}  // namespace loom
