// A tilted camera over the ground plane: ground points to screen and back, rays onto tile
// colliders, and the drawing order of rows.
#include <gtest/gtest.h>

#include <string_view>

#include "engine/core/Loop.h"
#include "engine/core/Node.h"
#include "engine/core/Transform.h"
#include "engine/input/HitBox.h"
#include "engine/input/RayCasts.h"
#include "engine/input/PointerSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshDisplay.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/Plane.h"
#include "engine/render/TiltedView.h"
#include "tests/support/Pixels.h"

using namespace engine;

namespace {

// Tilted 50° below the horizon, 40 units away, 10 units of half height.
constexpr TiltedView kView{50, 40, 10};

class TiltedViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Graphics::OpenOffscreen({270, 480, 1}));
    Node* n = Node::Create("Main Camera");
    n->SetTag(Camera::kPrimaryTag);
    camera = n->Add<Camera>();
    kView.Apply(*camera, {0, 0, -2});
    camera->SetClearColor(Color::Black());
  }
  // A tile of a 3 × 3 board at column x, row y, with its tap collider.
  Node* Tile(int x, int y) {
    Node* t = Node::Create("Tile");
    t->transform().SetPosition({x - 1.0f, 0, static_cast<float>(-y)});
    auto* c = t->Add<HitBox>();
    c->SetCenter({0, -0.05f, 0});
    c->SetSize({1, 0.1f, 1});
    return t;
  }
  Camera* camera = nullptr;
};

}  // namespace

TEST_F(TiltedViewTest, GroundPointsMapToTheScreenAndBack) {
  const Vec3 points[] = {{0, 0, -2}, {-1, 0, 0}, {1, 0, -4}, {2.5f, 0, -1}, {-2.5f, 0, -3.5f}};
  for (Vec3 p : points) {
    Vec3 s = camera->ToScreen(p);
    Vec3 back = camera->FromScreen(s);
    EXPECT_NEAR(Distance(back, p), 0, 1e-3f);
    // Through a ray onto the ground plane, from the screen point alone.
    float enter = 0;
    Ray ray = camera->RayThrough({s.x, s.y});
    ASSERT_TRUE(Plane::Horizontal().Intersect(ray, enter));
    EXPECT_NEAR(Distance(ray.At(enter), p), 0, 1e-3f);
  }
  // The target sits in the middle; the far row is higher on screen, columns run left to right.
  Vec3 centre = camera->ToScreen({0, 0, -2});
  EXPECT_NEAR(centre.x, 135, 0.01f);
  EXPECT_NEAR(centre.y, 240, 0.01f);
  EXPECT_GT(camera->ToScreen({0, 0, 0}).y, camera->ToScreen({0, 0, -4}).y);
  EXPECT_LT(camera->ToScreen({-1, 0, 0}).x, camera->ToScreen({1, 0, 0}).x);
  // The ground is foreshortened by sin(tilt); an upright picture by cos(tilt).
  float ppu = camera->pixelsPerUnit();
  float row = camera->ToScreen({0, 0, 0}).y - camera->ToScreen({0, 0, -1}).y;
  float up = camera->ToScreen({0, 1, 0}).y - camera->ToScreen({0, 0, 0}).y;
  EXPECT_NEAR(row, ppu * std::sin(kView.tilt * kRadPerDeg), 0.01f);
  EXPECT_NEAR(up, ppu * std::cos(kView.tilt * kRadPerDeg), 0.01f);
}

TEST_F(TiltedViewTest, AScreenPointHitsTheTileUnderIt) {
  Node* tiles[3][3];
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) tiles[y][x] = Tile(x, y);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) {
      // Near the tile's corner too, not only its centre.
      for (Vec3 off : {Vec3{0, 0, 0}, Vec3{0.4f, 0, 0.4f}, Vec3{-0.4f, 0, -0.4f}}) {
        Vec3 s = camera->ToScreen(tiles[y][x]->transform().position() + off);
        RayHit hit;
        ASSERT_TRUE(RayCasts::Nearest(camera->RayThrough({s.x, s.y}), hit));
        EXPECT_EQ(hit.node, tiles[y][x]) << x << "," << y;
        EXPECT_EQ(PointerSystem::WorldHitAt({s.x, s.y}), tiles[y][x]);
      }
    }
  Vec3 off = camera->ToScreen({5, 0, -1});
  EXPECT_EQ(PointerSystem::WorldHitAt({off.x, off.y}), nullptr);
}

TEST_F(TiltedViewTest, NearerRowsDrawInFront) {
  // Two tall pieces, one behind the other: on screen the near one covers the far one's base.
  auto red = Material::Create("Red", {1, 0, 0, 1});
  auto blue = Material::Create("Blue", {0, 0, 1, 1});
  red->SetShading(ShadingModel::Unlit);
  blue->SetShading(ShadingModel::Unlit);
  auto box = MeshFactory::Box({0.8f, 2, 0.8f});
  Node* far = Node::Create("Far");
  far->transform().SetPosition({0, 1, 0});
  Node* near = Node::Create("Near");
  near->transform().SetPosition({0, 1, -1});
  // Added near first, so only the sorting can put it on top.
  for (auto [n, m] : {std::pair{near, blue}, std::pair{far, red}}) {
    auto* d = n->Add<MeshDisplay>();
    d->SetMesh(box);
    d->SetMaterial(m);
  }
  // A point inside both silhouettes: the near box's top front, which also covers the far box.
  auto img = Graphics::Capture();
  ASSERT_TRUE(img);
  for (Vec3 p : {Vec3{0, 1.5f, -1.4f}, Vec3{0, 0.5f, -0.4f}}) {
    const Color c = loomtest::PixelOf(*img, *camera, p);
    EXPECT_GT(c.b, 200 / 255.f) << "near piece expected in front";
    EXPECT_LT(c.r, 50 / 255.f);
  }
}
