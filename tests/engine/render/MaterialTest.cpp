#include <gtest/gtest.h>

#include "engine/core/Loop.h"
#include "engine/core/Node.h"
#include "engine/render/Material.h"
#include "engine/render/MeshDisplay.h"
#include "engine/render/Shading.h"

using namespace engine;

TEST(MaterialTest, PrivateCopiesLeaveTheSharedMaterialAlone) {
  Loop::Reset();
  auto shared = Material::Create("Rope", {1, 1, 1, 1});
  auto* a = Node::Create("A")->Add<MeshDisplay>();
  auto* b = Node::Create("B")->Add<MeshDisplay>();
  a->SetMaterial(shared);
  b->SetMaterial(shared);

  Material* own = a->ownMaterial();
  own->SetColor({1, 0, 0, 1});
  EXPECT_EQ(a->ownMaterial(), own);  // made once
  EXPECT_TRUE(a->HasOwnMaterial(0));
  EXPECT_EQ(shared->color(), (Color{1, 1, 1, 1}));
  EXPECT_EQ(b->baseMaterial(), shared);
  EXPECT_EQ(a->baseMaterial().get(), own);  // the copy is now what it draws with

  // Several materials: ownMaterials() copies every slot.
  auto second = Material::Create("Mouth");
  b->SetMaterials({shared, second});
  const auto& copies = b->ownMaterials();
  ASSERT_EQ(copies.size(), 2u);
  EXPECT_NE(copies[0], shared);
  EXPECT_NE(copies[1], second);
  // Giving a shared material again drops the copy.
  a->SetMaterial(shared);
  EXPECT_FALSE(a->HasOwnMaterial(0));
  Loop::Reset();
}

TEST(MaterialTest, EmissionIsBrighterThanLitAndIgnoresTheLight) {
  auto lit = Material::Create("Lit", {0.5f, 0.5f, 0.5f, 1});
  auto glow = lit->Clone();
  glow->SwitchOnKeyword(Material::kEmissionKeyword);
  EXPECT_TRUE(glow->emission());
  EXPECT_FALSE(lit->emission());
  const Vec3 view{0, -0.77f, 0.64f};
  Color base{0.5f, 0.5f, 0.5f, 1};
  // A face turned away from the light is dark when lit, bright with emission.
  Vec3 away = Shading::light().direction;
  Color litAway = Shading::Shade(*lit, base, away, view);
  Color glowAway = Shading::Shade(*glow, base, away, view);
  EXPECT_GT(glowAway.r, litAway.r);
  EXPECT_GT(glowAway.r, base.r);
  // Lit: a face towards the light is brighter than one away from it.
  Color litToward = Shading::Shade(*lit, base, -Shading::light().direction, view);
  EXPECT_GT(litToward.r, litAway.r);
}
