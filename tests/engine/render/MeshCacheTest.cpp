// A mesh display keeps what it drew and draws it again while nothing moved: after every kind of
// change it must draw what a display drawing the mesh for the first time draws. (Triangles of
// equal depth may swap places after a move, so the frames are compared, not the vertex lists.)
// The same through the OpenGL ES 2 backend, which keeps the mesh's vertices and the display's
// order on the GPU instead (when a context can be made: SDL's offscreen driver with EGL).
#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Loop.h"
#include "engine/core/Node.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/GlBackend.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshDisplay.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/Shading.h"
#include "engine/render/TiltedView.h"

using namespace engine;

namespace {

// Pixels of two frames that differ by more than 2 in a channel.
int Differing(const RgbaImage& a, const RgbaImage& b) {
  int n = 0;
  for (std::size_t i = 0; i < a.pixels.size(); i += 4)
    for (std::size_t c = 0; c < 4; ++c)
      if (std::abs(int(a.pixels[i + c]) - int(b.pixels[i + c])) > 2) {
        ++n;
        break;
      }
  return n;
}

void DrawsWhatAFreshDisplayDraws();

}  // namespace

TEST(MeshCache, DrawsWhatAFreshDisplayDrawsAfterEveryKindOfChange) {
  Loop::Reset();
  ASSERT_TRUE(Graphics::OpenOffscreen({216, 384, 1}));
  DrawsWhatAFreshDisplayDraws();
}

TEST(MeshCache, OnTheGpuDrawsWhatAFreshDisplayDrawsAfterEveryKindOfChange) {
  // Mesa's driver leaves allocations behind that the leak checker cannot name (see GlCompare).
#if defined(__SANITIZE_ADDRESS__)
  __lsan_disable();
#endif
  Loop::Reset();
  auto gl = GlBackend::OpenHidden(216, 384);
  if (!gl || !gl->drawsMeshes()) GTEST_SKIP() << "no OpenGL ES 2 context with a depth buffer could be made";
  Graphics::Open(std::move(gl));
  DrawsWhatAFreshDisplayDraws();
  EXPECT_GT(Graphics::lastFrame().meshTriangles, 0);
#if defined(__SANITIZE_ADDRESS__)
  __lsan_enable();
#endif
}

namespace {

void DrawsWhatAFreshDisplayDraws() {
  Node* camNode = Node::Create("Camera");
  auto* camera = camNode->Add<Camera>();
  TiltedView{50, 40, 10}.Apply(*camera, {0, 0, -4});

  auto mesh = MeshFactory::Cylinder(0.5f, 1, 16);
  auto inner = MeshFactory::Sphere(0.3f, 10, 6);
  mesh->Append(*inner, Mat4::Translation({0, 0.4f, 0}), 1);
  mesh->MarkChanged();
  auto body = Material::Create("Body", Color::Hex(0x3D7DE0));
  auto mouth = Material::Create("Mouth", Color::Hex(0xF3E6D2));
  Node* node = Node::Create("Piece");
  auto* kept = node->Add<MeshDisplay>();
  kept->SetMesh(mesh);
  kept->SetMaterials({body, mouth});

  const std::vector<std::pair<std::string, std::function<void()>>> steps = {
      {"first draw", [] {}},
      {"nothing changed", [] {}},
      {"moved", [&] { node->transform().SetPosition({1.5f, 0, -2}); }},
      {"moved again", [&] { node->transform().SetPosition({-2, 0.5f, -6}); }},
      {"turned", [&] { node->transform().SetAngles({0, 35, 10}); }},
      {"scaled", [&] { node->transform().SetLocalScale({1.2f, 0.8f, 1.2f}); }},
      {"mirrored", [&] { node->transform().SetLocalScale({-1, 1, 1}); }},
      {"recoloured", [&] { body->SetColor(Color::Hex(0xE8464E)); }},
      {"faded", [&] { body->SetColor(Color::Hex(0xE8464E).WithAlpha(0.5f)); }},
      {"opaque again", [&] { body->SetColor(Color::Hex(0xE8464E)); }},
      {"made unlit", [&] { mouth->SetShading(ShadingModel::Unlit); }},
      {"made glow", [&] { body->SwitchOnKeyword(Material::kEmissionKeyword); }},
      {"double-sided", [&] { mouth->SetDoubleSided(true); }},
      {"another material", [&] { kept->SetMaterials({mouth, body}); }},
      {"own copy recoloured", [&] { kept->ownMaterial()->SetColor({0.2f, 0.9f, 0.3f, 1}); }},
      {"sub-mesh order", [&] { kept->SetSubMeshOrder({1, 0}); }},
      {"light", [] {
         LightSettings l;
         l.diffuse = 0.9f;
         Shading::SetLight(l);
       }},
      {"mesh edited", [&] {
         for (Vec3& p : mesh->positions) p.y *= 1.5f;
         mesh->MarkChanged();
       }},
      {"another mesh", [&] { kept->SetMesh(MeshFactory::Box({1, 0.5f, 1})); }},
      {"camera turned", [&] { TiltedView{30, 40, 8}.Apply(*camera, {0, 0, -3}); }},
  };
  for (const auto& [name, change] : steps) {
    change();
    kept->SetEnabled(true);
    const auto got = Graphics::Capture();
    kept->SetEnabled(false);
    auto* fresh = node->Add<MeshDisplay>();
    fresh->SetMesh(kept->mesh());
    fresh->SetMaterials(kept->baseMaterials());
    fresh->SetSubMeshOrder(kept->subMeshOrder());
    const auto want = Graphics::Capture();
    const int triangles = Graphics::lastFrame().triangles;
    if (!got || !want) return ADD_FAILURE() << name;
    EXPECT_GT(triangles, 0) << name;
    EXPECT_EQ(Differing(*got, *want), 0) << name;
    Destroy(fresh);
    Loop::Step();
  }
  Shading::ResetLight();
  Loop::Reset();
  Graphics::Close();
}

}  // namespace
