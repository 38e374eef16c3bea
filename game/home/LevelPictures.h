#pragma once
// A level's whole picture or its silhouette as a sprite, one texel per picture pixel with
// square, sharp pixels: what the challenge cells and the gallery's frames show.
#include <string>

#include "engine/render/Sprite.h"
#include "game/level/PicturePainting.h"

namespace loom {

class LevelAssets;

namespace LevelPictures {

// Null when the level does not load (the loader has said why) or has no picture.
engine::SpritePtr Sprite(int level, PictureLook look);
engine::SpritePtr Sprite(const LevelAssets& level, PictureLook look, const std::string& name);

}  // namespace LevelPictures

}  // namespace loom
