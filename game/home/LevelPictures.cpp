/*
 * Paints a level's picture into a texture and wraps it as a centred sprite; the overload taking a
 * number loads the level first and hands on to the other.
 */
#include "game/home/LevelPictures.h"

#include <memory>

#include "engine/render/Texture.h"
#include "game/leveldata/LevelAssets.h"

namespace loom::LevelPictures {

using namespace engine;

SpritePtr Sprite(const LevelAssets& level, PictureLook look, const std::string& name) {
  if (level.texture_Data.empty()) return nullptr;
  auto texture = Texture::FromImage(PaintLevelPicture(level, look), name);
  texture->SetFilter(TextureFilter::Nearest);  // the picture's pixels stay square and sharp
  return engine::Sprite::Create(texture, 100, {0.5f, 0.5f}, {}, texture->name());
}

SpritePtr Sprite(int level, PictureLook look) {
  std::unique_ptr<LevelAssets> data = LevelAssets::Load(level);
  if (!data) return nullptr;
  // Level 12 gives "Picture12" and its silhouette "Picture12s", so the two looks have separate
  // names.
  return Sprite(*data, look, "Picture" + std::to_string(level) + (look == PictureLook::Silhouette ? "s" : ""));
}

}  // namespace loom::LevelPictures
