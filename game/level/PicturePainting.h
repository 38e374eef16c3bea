#pragma once
// The level's finished picture painted into an image: every pixel a square of `cell` image
// pixels in its colour, rows from the top; a colour id the level does not have, or a see-through
// colour, paints `blank` (the unwoven pixel's colour), as the picture in the frame shows it.
#include "engine/core/Math.h"
#include "engine/render/Png.h"

namespace loom {

class LevelAssets;

engine::RgbaImage PaintFinishedPicture(const LevelAssets& level, int cell, engine::Color blank);

}  // namespace loom
