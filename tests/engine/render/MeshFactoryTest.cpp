// Every built-in builder makes a well-formed mesh: indices in range, unit normals, and faces
// wound to point the way their normals do (so back-face culling keeps the outside).
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/MeshFactory.h"
#include "tests/engine/render/MeshChecks.h"

using namespace engine;

namespace {

// A vase: a lathe with a sharp foot and a round belly.
MeshPtr Vase() {
  auto mesh = std::make_shared<Mesh>("Vase");
  MeshFactory::Lathe(*mesh, {{0, 0}, {0.3f, 0, true}, {0.4f, 0.3f}, {0.25f, 0.7f}, {0.3f, 0.8f}, {0, 0.8f}}, 24, 0);
  return mesh;
}

// A rounded slab: a bevelled profile swept around a rounded square, its top capped apart.
MeshPtr Slab() {
  auto mesh = std::make_shared<Mesh>("Slab");
  MeshFactory::Sweep(*mesh, 1, 1, 0.2f, 5, {{0, 0}, {0, 0.2f, true}, {-0.05f, 0.25f, true}}, 1, true, 0);
  return mesh;
}

// A block joined on its +x side: square corners there, and a flat side that ignores the inset.
MeshPtr Joined() {
  auto mesh = std::make_shared<Mesh>("Joined");
  const float radii[4] = {0, 0.2f, 0.2f, 0};
  const bool flat[4] = {true, false, false, false};
  MeshFactory::Sweep(*mesh, -0.4f, 0.5f, -0.4f, 0.4f, radii, 5, {{0, 0}, {0, 0.3f, true}, {-0.05f, 0.35f, true}}, 1,
                     true, 0, Color::White(), flat);
  return mesh;
}

}  // namespace

TEST(MeshFactoryTest, MeshesAreWellFormedAndWoundOutwards) {
  struct Case {
    const char* name;
    MeshPtr mesh;
    int subMeshes;
  };
  const Case cases[] = {
      {"box", MeshFactory::Box(), 1},       {"quad", MeshFactory::Quad(), 1},
      {"sphere", MeshFactory::Sphere(), 1}, {"cylinder", MeshFactory::Cylinder(), 1},
      {"lathe", Vase(), 1},                 {"sweep", Slab(), 2},
      {"sweep with a flat side", Joined(), 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    enginetest::ExpectWellFormed(*c.mesh, c.subMeshes);
  }
}

TEST(MeshFactoryTest, AFlatSideReachesItsEdgeAndBaseShadeDarkensTheFoot) {
  auto joined = Joined();
  EXPECT_NEAR(joined->boundsMax().x, 0.5f, 1e-4f);  // no inset groove on the flat side
  EXPECT_NEAR(joined->boundsMin().y, 0, 1e-4f);

  auto vase = Vase();
  MeshFactory::BakeBaseShade(*vase, 0, 0.4f, 0.5f);
  ASSERT_EQ(vase->colors.size(), vase->positions.size());
  for (std::size_t i = 0; i < vase->positions.size(); ++i) {
    float y = vase->positions[i].y;
    if (y < 1e-4f) {
      EXPECT_NEAR(vase->colors[i].r, 0.5f, 1e-3f);
    } else if (y > 0.4f) {
      EXPECT_NEAR(vase->colors[i].r, 1, 1e-3f);
    }
  }
}
