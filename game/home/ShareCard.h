#pragma once
// The picture a share sends once a level is won: the finished level picture, drawn pixel by
// pixel on a card with our line and the game's name under it. Made from the level's data, not
// from the screen, so the win screen stays as it is while it is made.
#include <string_view>

#include "engine/render/Png.h"
#include "game/leveldata/LevelAssets.h"

namespace loom {

class ShareCard {
 public:
  static constexpr int kWidth = 1080;
  // `line` in the language whose BCP 47 tag is `language` (picks the right glyph forms).
  static engine::RgbaImage Compose(const LevelAssets& level, std::string_view line,
                                   std::string_view name, std::string_view language);
};

}  // namespace loom
