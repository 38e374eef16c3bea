#pragma once
// The game's art: registers every art id the level data and the board pieces name (coil
// materials per palette item, the schemes' floors, walls, backgrounds, printer and deck art,
// the piece meshes) in the art registry, drawn with our procedural meshes and textures.
namespace loom {

class PaletteAsset;

class GameArt {
 public:
  // Registers everything; the palette is read through the resource loader. Safe to call again
  // (ids are registered anew).
  static void RegisterAll();
  // The schemes' art alone (floors, walls, backgrounds, printer and deck art): what a theme's
  // preview shows outside the gameplay scene. Painted once; later calls find it registered.
  static void RegisterSchemes();
  // The coil materials of one palette: per item its open and closed material ids.
  static void RegisterPalette(const PaletteAsset& palette);
};

}  // namespace loom
