#pragma once
// The level's finished picture painted into an image: every pixel a square of `cell` image
// pixels in its colour, rows from the top; a colour id the level does not have, or a see-through
// colour, paints `blank` (the unwoven pixel's colour), as the picture in the frame shows it.
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/render/Png.h"

namespace loom {

class LevelAssets;

engine::RgbaImage PaintFinishedPicture(const LevelAssets& level, int cell, engine::Color blank);

// The whole picture at one texel per pixel, see-through where it has no colour (a bad id or a
// see-through colour). As a silhouette the subject takes kSilhouette and the background (the
// colour the picture's edge shows most) kSilhouetteGround: the look of a picture still to come.
enum class PictureLook { Whole, Silhouette };
inline constexpr std::uint32_t kSilhouette = 0x7A6AAE, kSilhouetteGround = 0xE6E0F4;
engine::RgbaImage PaintLevelPicture(const LevelAssets& level, PictureLook look);

}  // namespace loom
