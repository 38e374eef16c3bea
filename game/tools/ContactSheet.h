#pragma once
// A contact sheet of level pictures: each picture enlarged in a grid, numbered, with ticks on
// its left edge where one stage's band ends and the next begins.
#include <string>
#include <vector>

#include "engine/render/Png.h"
#include "game/leveldata/PixelPicture.h"

namespace loom {

class ContactSheet {
 public:
  struct Entry {
    std::string label;         // printed under the picture (digits, letters, a few signs)
    PixelPicture picture;
    std::vector<int> slices;   // rows per stage (ticks between bands)
  };

  static engine::RgbaImage Render(const std::vector<Entry>& entries, int columns = 6,
                                  int scale = 6);
};

}  // namespace loom
