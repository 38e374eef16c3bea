// The game's piece meshes: well formed, wound outwards, and standing inside their board cell.
#include "game/board/GameMeshes.h"

#include <gtest/gtest.h>

#include "tests/engine/render/MeshChecks.h"

using loom::GameMeshes;
using loom::WallShape;

// Checks the shapes built by GameMeshes without drawing them. The first test passes each mesh and
// its expected number of submeshes to the shared mesh checker, and the second compares bounding
// boxes with the board cell, which is one unit wide and centred on the origin.
TEST(GameMeshesTest, MeshesAreWellFormedAndWoundOutwards) {
  struct Case {
    const char* name;
    engine::MeshPtr mesh;
    int subMeshes;
  };
  const Case cases[] = {
      {"coil", GameMeshes::CoilBody(), 1},
      {"spool core", GameMeshes::SpoolCore(), 1},
      {"spool", GameMeshes::Spool(0.7f), 2},
      {"tile", GameMeshes::RoundedTile(), 2},
      {"wall block", GameMeshes::WallPiece(WallShape::Block), 2},
      {"wall corner", GameMeshes::WallPiece(WallShape::Corner), 2},
      {"wall cross", GameMeshes::WallPiece(WallShape::Cross), 2},
      {"tube", GameMeshes::Tube(), 2},
      {"coin", GameMeshes::Coin(), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    enginetest::ExpectWellFormed(*c.mesh, c.subMeshes);
  }
}

TEST(GameMeshesTest, PiecesStandOnTheBoard) {
  for (auto mesh : {GameMeshes::CoilBody(), GameMeshes::Spool(), GameMeshes::WallPiece(WallShape::Straight),
                    GameMeshes::Tube(), GameMeshes::RoundedTile()}) {
    // The lowest point must be at height 0, or the piece would float or sink into the board. The
    // limits of 0.5001 allow for float rounding at the cell edge of 0.5.
    EXPECT_NEAR(mesh->boundsMin().y, 0, 1e-4f) << mesh->name();
    EXPECT_LE(mesh->boundsMax().x, 0.5001f) << mesh->name();  // within a cell
    EXPECT_GE(mesh->boundsMin().z, -0.5001f) << mesh->name();
  }
  // A straight wall reaches both cell edges along x so neighbours join.
  auto straight = GameMeshes::WallPiece(WallShape::Straight);
  EXPECT_NEAR(straight->boundsMin().x, -0.5f, 1e-4f);
  EXPECT_NEAR(straight->boundsMax().x, 0.5f, 1e-4f);
}
