/*
 * Builds the materials, meshes and sprites the gallery shares and hands out one set of them.
 * GetArt runs Make on its first call; Make fills an Art value, using Lit for materials and
 * SpriteOf for sprites, and takes its meshes from the two mesh factories. Callers then read the
 * same handles through a const reference.
 */
#include "ShowcaseArt.h"

#include "engine/render/MeshFactory.h"
#include "engine/render/ProceduralTextures.h"
#include "game/board/GameMeshes.h"

using namespace engine;

namespace showcase {
namespace {

MaterialPtr Lit(const char* name, Color c, float rim = 0.35f, float shine = 0.3f) {
  auto m = Material::Create(name, c);
  m->SetRim(rim);
  m->SetSpecular(shine);
  return m;
}

SpritePtr SpriteOf(RgbaImage img, float ppu, const char* name, SpriteBorder border = {}) {
  return Sprite::Create(Texture::FromImage(std::move(img), name), ppu, {0.5f, 0.5f}, border, name);
}

Art Make() {
  Art a;
  a.threads = {Color::Hex(0xE8464E), Color::Hex(0xF39A2B), Color::Hex(0xF4D03F), Color::Hex(0x5BC26A),
               Color::Hex(0x2BB3A8), Color::Hex(0x3D7DE0), Color::Hex(0x8E5BD6), Color::Hex(0xF06FA8)};
  // open[i] and closed[i] share their index with threads[i], so one colour id selects all three.
  for (int i = 0; i < kThreadColors; ++i) {
    a.open[i] = Lit("Thread", a.threads[i], 0.4f, 0.35f);
    Color c = a.threads[i];
    // Goes 62 percent of the way to a grey-blue, which leaves 38 percent of the thread colour to
    // tell closed coils apart.
    a.closed[i] = Lit("ThreadClosed", Lerp(c, Color{0.55f, 0.57f, 0.63f, 1}, 0.62f), 0.2f, 0.1f);
  }
  a.spool = Lit("Spool", Color::Hex(0xF3E6D2), 0.3f, 0.45f);
  a.floor = Lit("Floor", Color::Hex(0xE9EEF7), 0.1f, 0.15f);
  a.wallTop = Lit("WallTop", Color::Hex(0x8FA3D9), 0.2f, 0.2f);
  a.wallTop->SwitchOnKeyword(Material::kEmissionKeyword);
  a.wallSide = Lit("WallSide", Color::Hex(0x5E6FA8), 0.3f, 0.2f);
  a.tubeBody = Lit("TubeBody", Color::Hex(0x5E6FA8), 0.45f, 0.5f);
  a.tubeMouth = Lit("TubeMouth", Color::Hex(0x8FA3D9), 0.2f, 0.2f);
  a.board = Lit("Board", Color::Hex(0x6D7FC0), 0.25f, 0.2f);
  a.chrome = Lit("Chrome", Color::Hex(0xC9D3E6), 0.6f, 0.8f);
  a.chrome->SetSpecular(0.8f, 40);
  a.gold = Lit("Gold", Color::Hex(0xF5B82E), 0.5f, 0.7f);

  a.coil = loom::GameMeshes::CoilBody();
  a.spoolCore = loom::GameMeshes::SpoolCore();
  a.deckSpool = loom::GameMeshes::Spool(0.85f);
  a.tile = loom::GameMeshes::RoundedTile();
  a.boardSlab = loom::GameMeshes::RoundedTile(1, 0.3f, 0.06f);
  a.tube = loom::GameMeshes::Tube();
  a.sphere = MeshFactory::Sphere(0.5f, 28, 14);
  a.box = MeshFactory::Box({0.8f, 0.8f, 0.8f});
  a.cylinder = MeshFactory::Cylinder(0.4f, 0.9f, 28);
  a.coin = loom::GameMeshes::Coin(0.45f, 0.1f);
  // The index is cast straight to WallShape, so which piece lands in walls[i] depends on the order
  // of that enum.
  for (int i = 0; i < 6; ++i) a.walls[i] = loom::GameMeshes::WallPiece(static_cast<loom::WallShape>(i));

  ShapeStyle tile = ShapeStyle::Gradient(Color::Hex(0xFDFEFF), Color::Hex(0xDCE3F0));
  tile.bevel = 0.5f;
  tile.bevelWidth = 10;
  tile.outline = 3;
  tile.outlineColor = Color::Hex(0xB9C4DC);
  // Slightly under one unit wide, which leaves a thin seam between board cells placed one unit
  // apart.
  a.floorTile = SpriteOf(ProceduralTextures::RoundedRect(128, 128, 26, tile), 136, "FloorTile");
  a.contactShadow = SpriteOf(ProceduralTextures::Glow(96, {0.1f, 0.12f, 0.25f, 0.55f}, 0.35f), 110, "ContactShadow");
  ShapeStyle slot = ShapeStyle::Gradient(Color::Hex(0x4B5A94), Color::Hex(0x39467A));
  slot.outline = 5;
  slot.outlineColor = Color::Hex(0x9BAAE0);
  slot.bevel = 0.6f;
  a.slot = SpriteOf(ProceduralTextures::RoundedRect(120, 120, 30, slot), 128, "DeckSlot");
  a.pixel = SpriteOf(ProceduralTextures::RoundedRect(32, 32, 7, ShapeStyle::Solid(Color::White())), 136, "Pixel");
  ShapeStyle frame = ShapeStyle::Gradient(Color::Hex(0xFFFFFF), Color::Hex(0xE8ECF5));
  frame.outline = 6;
  frame.outlineColor = Color::Hex(0x7C8BC4);
  frame.bevel = 0.4f;
  // The 56-pixel borders contain the corners of radius 40 and leave a 48-pixel middle to stretch
  // when the frame is resized.
  a.frame = SpriteOf(ProceduralTextures::RoundedRect(160, 160, 40, frame), 100, "Frame", {56, 56, 56, 56});
  a.backdrop = SpriteOf(ProceduralTextures::LinearGradient(8, 256, Color::Hex(0x8FB4F0), Color::Hex(0x4F5FA8)), 4, "Backdrop");
  ShapeStyle ring = ShapeStyle::Solid({1, 1, 1, 1});
  a.ring = SpriteOf(ProceduralTextures::Ring(96, 9, ring), 110, "Ring");
  return a;
}

}  // namespace

// The local static is built once, on the first call, even if several threads arrive together, and
// lasts until the program exits.
const Art& GetArt() {
  static Art art = Make();
  return art;
}

}  // namespace showcase
