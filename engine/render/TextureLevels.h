#pragma once
// Internal: the smaller copies every backend draws a texture from when a triangle shows it at
// under half its size (an alpha-weighted box filter per halving, so edges do not darken), and
// the choice of copy per triangle, so all renderers scale textures alike.
#include "engine/render/Png.h"

namespace engine {

class Texture;

class TextureLevels {
 public:
  static RgbaImage Halve(const RgbaImage& src);
  // The image halved `level` times.
  static RgbaImage Level(const RgbaImage& image, int level);
  // How many halvings a triangle shrinks the texture by (negative: it is enlarged), from the
  // triangle's doubled area on the target (pixels) and in texture coordinates; 0 when either
  // is too small to tell.
  static float Octaves(const Texture& texture, float targetArea, float uvArea);
  // The copy to draw from: 0 the texture itself, k halved k times; never more halvings than
  // the texture's size allows, and 0 for textures that must not be scaled.
  static int Smaller(const Texture& texture, float octaves);
};

}  // namespace engine
