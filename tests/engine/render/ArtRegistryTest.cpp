/*
 * Checks that the art registry hands back registered objects by id and falls back to shared
 * placeholders, with a warning, for ids it does not know. The registry is static state, so both
 * tests clear it before they start.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/ArtRegistry.h"
#include "engine/render/MeshFactory.h"

using namespace engine;

TEST(ArtRegistryTest, UnknownIdsWarnOnceAndDrawAPlaceholder) {
  ArtRegistry::Clear();
  LogCapture log;
  auto a = ArtRegistry::GetSprite("FloorTile_Missing");
  auto b = ArtRegistry::GetSprite("FloorTile_Missing");
  EXPECT_EQ(a, ArtRegistry::PlaceholderSprite());
  EXPECT_EQ(b, a);
  EXPECT_EQ(log.Count("FloorTile_Missing", LogLevel::Warning), 1);
  EXPECT_EQ(ArtRegistry::GetMaterial("Open_7"), ArtRegistry::PlaceholderMaterial());
  EXPECT_EQ(ArtRegistry::GetMesh("Wall_9"), ArtRegistry::PlaceholderMesh());
  // One warning each for the sprite, the material and the mesh; the repeated sprite lookup adds
  // none.
  EXPECT_EQ(log.Count("unknown", LogLevel::Warning), 3);
  // The placeholder is loud: magenta.
  EXPECT_EQ(ArtRegistry::PlaceholderMaterial()->color(), (Color{1, 0, 1, 1}));
}

TEST(ArtRegistryTest, RegisteredArtIsFoundById) {
  ArtRegistry::Clear();
  LogCapture log;
  auto mat = Material::Create("Wall", Color::Hex(0x336699));
  auto mesh = MeshFactory::Box({1, 0.7f, 1});
  ArtRegistry::RegisterMaterial("WallMaterial", mat);
  ArtRegistry::RegisterMesh("Wall_3", mesh);
  EXPECT_EQ(ArtRegistry::GetMaterial("WallMaterial"), mat);
  EXPECT_EQ(ArtRegistry::GetMesh("Wall_3"), mesh);
  EXPECT_TRUE(ArtRegistry::HasMesh("Wall_3"));
  EXPECT_FALSE(ArtRegistry::HasSprite("Wall_3"));
  EXPECT_EQ(log.Count("", LogLevel::Warning), 0);
  // Drops the registered wall art so that it does not outlive this test.
  ArtRegistry::Clear();
}
