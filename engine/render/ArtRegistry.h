#pragma once
// The art registry: data names art by string ids (a material, a floor sprite,
// a piece's mesh); the game's art code registers every id at start-up and looks them up by
// id. An id nobody registered logs one warning (once per id and kind) and gives a
// visible placeholder: a magenta checker sprite, a magenta checker material, a magenta box.
// Also home of the engine's built-in textures.
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {

class ArtRegistry {
 public:
  static void RegisterSprite(std::string id, SpritePtr sprite);
  static void RegisterMaterial(std::string id, MaterialPtr material);
  static void RegisterMesh(std::string id, MeshPtr mesh);
  static void RegisterTexture(std::string id, TexturePtr texture);

  static bool HasSprite(std::string_view id);
  static bool HasMaterial(std::string_view id);
  static bool HasMesh(std::string_view id);
  static bool HasTexture(std::string_view id);

  // The registered art, or the placeholder (never null).
  static SpritePtr GetSprite(std::string_view id);
  static MaterialPtr GetMaterial(std::string_view id);
  static MeshPtr GetMesh(std::string_view id);
  static TexturePtr GetTexture(std::string_view id);

  static std::vector<std::string> SpriteIds();
  static std::vector<std::string> MaterialIds();
  static std::vector<std::string> MeshIds();

  // Forgets everything registered and the ids already warned about (tests, scene reloads of
  // tools).
  static void Clear();

  // Built-ins, made on first use.
  static const TexturePtr& WhiteTexture();        // 4 × 4 opaque white
  static const TexturePtr& PlaceholderTexture();  // magenta and black checker
  static const SpritePtr& PlaceholderSprite();
  static const MaterialPtr& PlaceholderMaterial();
  static const MeshPtr& PlaceholderMesh();
  static const TexturePtr& LineTexture();         // a round line's cross-section (polylines)
  static const TexturePtr& GlowTexture();         // soft round dot (particles)
  static const TexturePtr& SparkleTexture();      // four-ray star (particles)
};

}  // namespace engine
