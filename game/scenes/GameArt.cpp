/*
 * Draws the game's meshes, materials and sprites in code and stores them in the ArtRegistry, where
 * other code finds them by id. RegisterAll makes the palette's coil materials, then the piece art,
 * and ends with RegisterSchemes, which can also run alone and returns early when its art is
 * already there. The registry is the only state these functions share. The ids tie this code to
 * its users, so renaming one here without its users leaves them asking for art that isn't
 * registered.
 */
#include "game/scenes/GameArt.h"

#include <cstdint>
#include <iterator>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/ArtRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "game/level/BoardTemplates.h"
#include "game/board/CoilShades.h"
#include "game/board/GameMeshes.h"
#include "game/leveldata/PaletteAsset.h"

namespace loom {

using engine::ArtRegistry;
using engine::Color;
using engine::MeshFactory;
using engine::ProceduralTextures;
using engine::ShapeStyle;

namespace {

// Gives the material a name but does not register it; it can be looked up only after a
// RegisterMaterial call.
engine::MaterialPtr Lit(const std::string& name, Color c, float rim, float shine) {
  auto m = engine::Material::Create(name, c);
  m->SetRim(rim);
  m->SetSpecular(shine);
  return m;
}

// The image is moved into the texture, so its pixels aren't copied again. The pivot is the middle
// and no nine-slice border is set; stretched panels build their sprite in Panel instead.
engine::SpritePtr SpriteOf(engine::RgbaImage img, float ppu, const std::string& name) {
  return engine::Sprite::Create(engine::Texture::FromImage(std::move(img), name), ppu, {0.5f, 0.5f}, {}, name);
}

// Darkens with a factor below 1 and keeps the alpha. Nothing is clamped, so a factor above 1 could
// push a channel past 1.
Color Scale(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// A floor tile: a soft rounded square with a bevel, lighter at the far edge.
void Floor(const char* id, Color top, Color bottom, Color outline) {
  ShapeStyle s = ShapeStyle::Gradient(top, bottom);
  s.bevel = 0.5f;
  s.bevelWidth = 10;
  s.outline = 3;
  s.outlineColor = outline;
  // 128 pixels at 136 per unit make a tile about 0.94 units wide, which leaves a thin seam between
  // cells one unit apart.
  ArtRegistry::RegisterSprite(id, SpriteOf(ProceduralTextures::RoundedRect(128, 128, 26, s), 136, id));
}

void Panel(const char* id, int w, int h, float radius, Color top, Color bottom, float ppu) {
  ShapeStyle s = ShapeStyle::Gradient(top, bottom);
  s.bevel = 0.4f;
  s.outline = 4;
  s.outlineColor = Scale(bottom, 0.75f);
  // Nine-sliced where it is drawn (the picture's frame, the deck's base): corners keep their round.
  const float b = radius + 4;
  // The border is the corner radius plus the 4 pixel outline, and two borders must fit in the
  // image. A printer has 28 + 4 = 32, so 64 of its 96 rows; a deck base has 26 + 4 = 30, so 60 of
  // its 64 rows, which leaves just 4 to stretch. A larger radius there needs a taller image.
  ArtRegistry::RegisterSprite(id, engine::Sprite::Create(engine::Texture::FromImage(ProceduralTextures::RoundedRect(w, h, radius, s), id),
                                                         ppu, {0.5f, 0.5f}, {b, b, b, b}, id));
}

// The dark tones and the mortar pass a rim of 0.3, a little stronger than the default, while the
// shine is the same for all.
void WallMaterial(const char* id, Color c, float rim = 0.25f) {
  ArtRegistry::RegisterMaterial(id, Lit(id, c, rim, 0.2f));
}

// A rounded post: the sides (sub-mesh 1) under a softly domed top (sub-mesh 0), so the top
// takes the glowing first wall material like the other wall shapes.
engine::MeshPtr Pillar() {
  auto mesh = std::make_shared<engine::Mesh>("WallPillar");
  // Profile points are radius and height. The side ends at 0.345, 0.72, the very point where the
  // top begins; change both together, or a gap opens between them.
  MeshFactory::Lathe(*mesh, {{0.36f, 0}, {0.36f, 0.66f}, {0.345f, 0.72f, true}}, 32, 1);
  // The last point has radius 0, which closes the dome at its tip.
  MeshFactory::Lathe(*mesh, {{0.345f, 0.72f, true}, {0.3f, 0.76f}, {0.16f, 0.785f}, {0, 0.79f}}, 32, 0);
  // Runs after both parts are in the mesh, so that the shading can reach the whole post.
  MeshFactory::BakeBaseShade(*mesh, 0, 0.5f);
  return mesh;
}

}  // namespace

// Each palette item names two material ids, one for the open coil and one for the closed, and both
// are registered here.
void GameArt::RegisterPalette(const PaletteAsset& palette) {
  for (const auto& item : palette.Items) {
    // Open: the item's colour with the spool's sheen. Closed: the same hue, darker and matte,
    // so an open coil stands out at a glance and a closed one still reads as its colour.
    ArtRegistry::RegisterMaterial(item.Material, Lit(item.Material, item.Color, 0.4f, 0.35f));
    // Against the open coil, the rim drops from 0.4 to 0.15 and the shine from 0.35 to 0.05.
    ArtRegistry::RegisterMaterial(item.InActiveMaterial,
                                  Lit(item.InActiveMaterial, CoilShades::Closed(item.Color), 0.15f, 0.05f));
  }
}

// A missing palette is only logged: the piece and scheme art is still registered, so the board can
// be drawn without the coil colours.
void GameArt::RegisterAll() {
  if (auto palette = PaletteAsset::LoadResource())
    RegisterPalette(*palette);
  else
    engine::Log::Error("GameArt: no palette; coils draw with the placeholder material");

  // Piece meshes.
  ArtRegistry::RegisterMesh(BoardTemplates::kCoilMesh, GameMeshes::CoilBody());
  ArtRegistry::RegisterMesh(BoardTemplates::kSpoolMesh, GameMeshes::SpoolCore());
  // Ids taken from BoardTemplates follow their constants; those written out as text, such as this
  // one, have to be kept equal by hand to the names that ask for them.
  ArtRegistry::RegisterMesh("mesh.spool", GameMeshes::Spool(0.85f));
  ArtRegistry::RegisterMesh(BoardTemplates::kTubeMesh, GameMeshes::Tube());
  ArtRegistry::RegisterMesh("mesh.wall.block", GameMeshes::WallPiece(WallShape::Block));
  ArtRegistry::RegisterMesh("mesh.wall.pillar", Pillar());
  ArtRegistry::RegisterMesh("mesh.wall.low", GameMeshes::WallPiece(WallShape::Block, 0.36f));
  ArtRegistry::RegisterMesh(BoardTemplates::kTileBaseMesh,
                            GameMeshes::RoundedTile(1.0f, BoardTemplates::kSlabHeight, 0.08f));
  ArtRegistry::RegisterMesh(BoardTemplates::kPadlockMesh, MeshFactory::Box({0.38f, 0.3f, 0.12f}));

  // Piece materials and sprites.
  ArtRegistry::RegisterMaterial(BoardTemplates::kSpoolMaterial, Lit("coil.spool", Color::Hex(0xF3E6D2), 0.3f, 0.45f));
  ArtRegistry::RegisterMaterial(BoardTemplates::kLockedMaterial, Lit("coil.locked", Color::Hex(0x8D93A3), 0.45f, 0.6f));
  auto padlock = Lit("lock.padlock", Color::Hex(0xF5B82E), 0.5f, 0.7f);
  // Only the padlock gets the emission keyword, so it is held in a variable and changed before it
  // is registered.
  padlock->SwitchOnKeyword(engine::Material::kEmissionKeyword);
  ArtRegistry::RegisterMaterial(BoardTemplates::kPadlockMaterial, padlock);
  ArtRegistry::RegisterMaterial(BoardTemplates::kTileBaseMaterial, Lit("board.base", Color::Hex(0x7C6450), 0.2f, 0.15f));
  // This ring and the shackle's are drawn in white, so a tint gives them their final colour. Both
  // are 96 pixels at 110 per unit, about 0.87 units wide, and differ only in thickness, 3.5
  // against 16.
  ArtRegistry::RegisterSprite(BoardTemplates::kOutlineSprite,
                              SpriteOf(ProceduralTextures::Ring(96, 3.5f, ShapeStyle::Solid(Color::White())), 110,
                                       BoardTemplates::kOutlineSprite));
  ArtRegistry::RegisterSprite(BoardTemplates::kShackleSprite,
                              SpriteOf(ProceduralTextures::Ring(96, 16, ShapeStyle::Solid(Color::White())), 110,
                                       BoardTemplates::kShackleSprite));
  ArtRegistry::RegisterSprite(BoardTemplates::kShadowSprite,
                              SpriteOf(ProceduralTextures::Glow(96, {0.12f, 0.08f, 0.05f, 0.55f}, 0.35f), 100,
                                       BoardTemplates::kShadowSprite));

  RegisterSchemes();
}

// The early return tests the last sprite of the loop and the last wall material, so it is taken
// only when both halves of the work have been done.
void GameArt::RegisterSchemes() {
  // The schemes' art: 0 (wood), 1 (grass), 2 (slate) change with the levels; 3 (denim),
  // 4 (blossom), 5 (midnight) are themes of the Skins panel.
  struct SchemeArt {
    // A row is filled by position: five ids, then ten colours as 0xRRGGBB, three for the floor,
    // two each for sky, printer and deck base, and one for the point. Two swapped colours would
    // still compile and show only on screen.
    const char *floor, *background, *printer, *deckBase, *point;
    uint32_t floorTop, floorBottom, floorRim, skyTop, skyBottom, printerTop, printerBottom,
        baseTop, baseBottom, pointColor;
  };
  static constexpr SchemeArt kSchemes[] = {
      {"floor.tile.wood", "background.linen", "printer.oak", "deck.base.oak", "deck.point.button",
       0xF3DDB8, 0xE2BF8C, 0xC79A62, 0xFBF1E3, 0xE9D2B4, 0xC89B6A, 0x9C7046, 0xB98A5C, 0x8E6540, 0xD9A66E},
      {"floor.tile.grass", "background.meadow", "printer.mint", "deck.base.birch", "deck.point.leaf",
       0xC9ECAE, 0x9ED27E, 0x76AE58, 0xE6F6DA, 0xA9D89A, 0x9EDCC4, 0x6DB89C, 0xF0DDB8, 0xCFB78C, 0x7FC46A},
      {"floor.tile.slate", "background.velvet", "printer.slate", "deck.base.walnut", "deck.point.star",
       0xD5DBE8, 0xAEB7CC, 0x8790A8, 0x6A5A8E, 0x2F2648, 0x8A93AB, 0x5E667E, 0x8A5E40, 0x5F3E28, 0xB59AE0},
      {"floor.tile.chambray", "background.denim", "printer.denim", "deck.base.indigo", "deck.point.anchor",
       0xE4ECF8, 0xC2D2EA, 0x8DA4C8, 0xDCE7F6, 0x97B2DA, 0x86A8DA, 0x4F74AE, 0x5E80B6, 0x3C5888, 0x9DBCEB},
      {"floor.tile.blush", "background.blossom", "printer.rose", "deck.base.cherry", "deck.point.petal",
       0xFFF0F4, 0xF6D0DC, 0xD998AC, 0xFFF1F4, 0xF4BFCF, 0xF2A9C0, 0xD47495, 0xC98096, 0x9A5068, 0xF59AB5},
      {"floor.tile.dusk", "background.midnight", "printer.night", "deck.base.ebony", "deck.point.moon",
       0xA9B3CF, 0x8791B2, 0x5F6A8C, 0x34446A, 0x111A30, 0x56668E, 0x323D5E, 0x46536F, 0x262E44, 0xF2D27A},
  };
  // The home's theme previews paint them first; the gameplay scene's registration then finds
  // them in place (the art is the same every time).
  if (ArtRegistry::HasSprite(kSchemes[std::size(kSchemes) - 1].point) && ArtRegistry::HasMaterial("wall.night.gold"))
    return;
  for (const SchemeArt& a : kSchemes) {
    Floor(a.floor, Color::Hex(a.floorTop), Color::Hex(a.floorBottom), Color::Hex(a.floorRim));
    // 8 by 256 pixels at 4 per unit cover 2 by 64 units. The colour changes only from top to
    // bottom, so the narrow image can be stretched sideways without a visible change.
    ArtRegistry::RegisterSprite(
        a.background, SpriteOf(ProceduralTextures::LinearGradient(8, 256, Color::Hex(a.skyTop), Color::Hex(a.skyBottom)),
                               4, a.background));
    // At 100 pixels per unit the printer is 2.56 by 0.96 units; the deck base, at 32, is 8 by 2.
    Panel(a.printer, 256, 96, 28, Color::Hex(a.printerTop), Color::Hex(a.printerBottom), 100);
    Panel(a.deckBase, 256, 64, 26, Color::Hex(a.baseTop), Color::Hex(a.baseBottom), 32);
    const Color c = Color::Hex(a.pointColor);
    // One colour gives the whole button: 35 % towards white at the top, the colour itself at the
    // foot, and 70 % of its brightness for the outline.
    ShapeStyle s = ShapeStyle::Gradient(engine::Lerp(c, Color::White(), 0.35f), c);
    s.outline = 5;
    s.outlineColor = Scale(c, 0.7f);
    s.bevel = 0.6f;
    ArtRegistry::RegisterSprite(a.point, SpriteOf(ProceduralTextures::Circle(96, s), 110, a.point));
  }
  // Uses the same rim and shine as WallMaterial's defaults, so brick matches the other main wall
  // colours.
  auto brick = Lit("wall.brick", Color::Hex(0xD9775A), 0.25f, 0.2f);
  ArtRegistry::RegisterMaterial("wall.brick", brick);
  WallMaterial("wall.brick.mortar", Color::Hex(0x9E4B36), 0.3f);
  WallMaterial("wall.brick.trim", Color::Hex(0xEFC2A2));
  WallMaterial("wall.hedge", Color::Hex(0x5FAE52));
  WallMaterial("wall.hedge.dark", Color::Hex(0x3A7537), 0.3f);
  WallMaterial("wall.stone", Color::Hex(0xAEB4C2));
  WallMaterial("wall.stone.dark", Color::Hex(0x6C7384), 0.3f);
  WallMaterial("wall.stone.moss", Color::Hex(0x7E9A5E));
  WallMaterial("wall.denim", Color::Hex(0x4E72AA));
  WallMaterial("wall.denim.dark", Color::Hex(0x2E4A7A), 0.3f);
  WallMaterial("wall.denim.stitch", Color::Hex(0xE8B45A));
  WallMaterial("wall.rose", Color::Hex(0xE38AA6));
  WallMaterial("wall.rose.dark", Color::Hex(0xA8506E), 0.3f);
  WallMaterial("wall.night", Color::Hex(0x6E7FB0));
  WallMaterial("wall.night.dark", Color::Hex(0x3C4870), 0.3f);
  // Keep this one last: the early return looks for its id as the sign that all the walls are in
  // place. A material added below it would not be covered by that test.
  WallMaterial("wall.night.gold", Color::Hex(0xE8C468));
}

}  // namespace loom
