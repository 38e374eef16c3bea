// Every procedural mesh: indices in range, unit normals, and faces wound to point the way their
// normals do (so back-face culling keeps the outside).
#include <gtest/gtest.h>

#include "engine/render/MeshFactory.h"

using namespace engine;

TEST(MeshFactoryTest, MeshesAreWellFormedAndWoundOutwards) {
  struct Case {
    const char* name;
    MeshPtr mesh;
    int subMeshes;
  };
  const Case cases[] = {
      {"coil", MeshFactory::CoilBody(), 1},
      {"spool core", MeshFactory::SpoolCore(), 1},
      {"spool", MeshFactory::Spool(0.7f), 2},
      {"tile", MeshFactory::RoundedTile(), 2},
      {"wall block", MeshFactory::WallPiece(WallShape::Block), 2},
      {"wall corner", MeshFactory::WallPiece(WallShape::Corner), 2},
      {"wall cross", MeshFactory::WallPiece(WallShape::Cross), 2},
      {"tube", MeshFactory::Tube(), 2},
      {"box", MeshFactory::Box(), 1},
      {"quad", MeshFactory::Quad(), 1},
      {"sphere", MeshFactory::Sphere(), 1},
      {"cylinder", MeshFactory::Cylinder(), 1},
      {"coin", MeshFactory::Coin(), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Mesh& m = *c.mesh;
    ASSERT_GT(m.triangleCount(), 0);
    EXPECT_EQ(m.subMeshCount(), c.subMeshes);
    ASSERT_EQ(m.normals.size(), m.positions.size());
    for (const Vec3& n : m.normals) EXPECT_NEAR(n.Length(), 1, 1e-3f);
    int agree = 0, total = 0;
    for (const auto& sub : m.subMeshes)
      for (std::size_t i = 0; i + 2 < sub.size(); i += 3) {
        ASSERT_LT(sub[i], m.positions.size());
        ASSERT_LT(sub[i + 1], m.positions.size());
        ASSERT_LT(sub[i + 2], m.positions.size());
        Vec3 a = m.positions[sub[i]], b = m.positions[sub[i + 1]], cc = m.positions[sub[i + 2]];
        Vec3 face = Cross(b - a, cc - a);
        if (face.Length() < 1e-9f) continue;
        Vec3 avg = m.normals[sub[i]] + m.normals[sub[i + 1]] + m.normals[sub[i + 2]];
        ++total;
        if (Dot(face, avg) > 0) ++agree;
      }
    EXPECT_EQ(agree, total);
  }
}

TEST(MeshFactoryTest, PiecesStandOnTheBoard) {
  for (auto mesh : {MeshFactory::CoilBody(), MeshFactory::Spool(), MeshFactory::WallPiece(WallShape::Straight),
                    MeshFactory::Tube(), MeshFactory::RoundedTile()}) {
    EXPECT_NEAR(mesh->boundsMin().y, 0, 1e-4f) << mesh->name();
    EXPECT_LE(mesh->boundsMax().x, 0.5001f) << mesh->name();  // within a cell
    EXPECT_GE(mesh->boundsMin().z, -0.5001f) << mesh->name();
  }
  // A straight wall reaches both cell edges along x so neighbours join.
  auto straight = MeshFactory::WallPiece(WallShape::Straight);
  EXPECT_NEAR(straight->boundsMin().x, -0.5f, 1e-4f);
  EXPECT_NEAR(straight->boundsMax().x, 0.5f, 1e-4f);
}
