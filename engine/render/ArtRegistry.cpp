/*
 * Maps string ids to sprites, materials, meshes and textures, one table for each kind. The Get
 * methods go through Lookup(), which answers an unknown id with a magenta placeholder and a single
 * warning, so missing art shows on screen instead of handing callers a null. Placeholders and the
 * other built-in textures live in function statics outside the tables: they are made on first use
 * and survive Clear().
 */
#include "engine/render/ArtRegistry.h"

#include <map>
#include <set>

#include "engine/core/Log.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/ProceduralTextures.h"

namespace engine {
namespace {

template <class T>
struct Table {
  // std::less<> lets find() and count() take a string_view without building a std::string for each
  // lookup.
  std::map<std::string, T, std::less<>> items;
  std::set<std::string, std::less<>> warned;
};

// Function statics are built on first call, so registering from another file's static initialiser
// still finds a constructed table.
Table<SpritePtr>& Sprites() { static Table<SpritePtr> t; return t; }
Table<MaterialPtr>& Materials() { static Table<MaterialPtr> t; return t; }
Table<MeshPtr>& Meshes() { static Table<MeshPtr> t; return t; }
Table<TexturePtr>& Textures() { static Table<TexturePtr> t; return t; }

template <class T>
T Lookup(Table<T>& table, std::string_view id, const char* kind, const T& placeholder) {
  auto it = table.items.find(id);
  // An id registered with a null pointer also falls through to the placeholder, although the Has
  // methods report it as present.
  if (it != table.items.end() && it->second) return it->second;
  // Art may be looked up every frame, so each id warns once per table; Clear() forgets the
  // warnings along with the items.
  if (table.warned.find(id) == table.warned.end()) {
    table.warned.emplace(id);
    Log::Warning(std::string("art: unknown ") + kind + " id '" + std::string(id) + "', drawing a placeholder");
  }
  return placeholder;
}

// The ids come out sorted, since std::map iterates in key order.
template <class T>
std::vector<std::string> Ids(const Table<T>& t) {
  std::vector<std::string> out;
  for (auto& [k, v] : t.items) out.push_back(k);
  return out;
}

const Color kMagenta{1, 0, 1, 1};

}  // namespace

// Registering an id again replaces its entry.
void ArtRegistry::RegisterSprite(std::string id, SpritePtr s) { Sprites().items[std::move(id)] = std::move(s); }
void ArtRegistry::RegisterMaterial(std::string id, MaterialPtr m) { Materials().items[std::move(id)] = std::move(m); }
void ArtRegistry::RegisterMesh(std::string id, MeshPtr m) { Meshes().items[std::move(id)] = std::move(m); }
void ArtRegistry::RegisterTexture(std::string id, TexturePtr t) { Textures().items[std::move(id)] = std::move(t); }

bool ArtRegistry::HasSprite(std::string_view id) { return Sprites().items.count(id) > 0; }
bool ArtRegistry::HasMaterial(std::string_view id) { return Materials().items.count(id) > 0; }
bool ArtRegistry::HasMesh(std::string_view id) { return Meshes().items.count(id) > 0; }
bool ArtRegistry::HasTexture(std::string_view id) { return Textures().items.count(id) > 0; }

// The placeholder is an argument, so it is built on the first call even when the id is found.
SpritePtr ArtRegistry::GetSprite(std::string_view id) { return Lookup(Sprites(), id, "sprite", PlaceholderSprite()); }
MaterialPtr ArtRegistry::GetMaterial(std::string_view id) {
  return Lookup(Materials(), id, "material", PlaceholderMaterial());
}
MeshPtr ArtRegistry::GetMesh(std::string_view id) { return Lookup(Meshes(), id, "mesh", PlaceholderMesh()); }
TexturePtr ArtRegistry::GetTexture(std::string_view id) {
  return Lookup(Textures(), id, "texture", PlaceholderTexture());
}

std::vector<std::string> ArtRegistry::SpriteIds() { return Ids(Sprites()); }
std::vector<std::string> ArtRegistry::MaterialIds() { return Ids(Materials()); }
std::vector<std::string> ArtRegistry::MeshIds() { return Ids(Meshes()); }

// Assigning an empty table drops items and warnings together.
void ArtRegistry::Clear() {
  Sprites() = {};
  Materials() = {};
  Meshes() = {};
  Textures() = {};
}

const TexturePtr& ArtRegistry::WhiteTexture() {
  static TexturePtr t = [] {
    // Both checker colours are white, which gives a plain white image.
    auto tex = Texture::FromImage(ProceduralTextures::Checker(4, 4, Color::White(), Color::White()), "White");
    tex->SetScalable(false);
    return tex;
  }();
  return t;
}

const TexturePtr& ArtRegistry::PlaceholderTexture() {
  static TexturePtr t = [] {
    auto tex = Texture::FromImage(ProceduralTextures::Checker(64, 16, kMagenta, Color{0.1f, 0, 0.1f, 1}), "Placeholder");
    // Nearest filtering keeps the checks hard-edged when the texture is enlarged.
    tex->SetFilter(TextureFilter::Nearest);
    return tex;
  }();
  return t;
}

const SpritePtr& ArtRegistry::PlaceholderSprite() {
  static SpritePtr s = Sprite::Create(PlaceholderTexture(), 64, {0.5f, 0.5f}, {}, "Placeholder");
  return s;
}

const MaterialPtr& ArtRegistry::PlaceholderMaterial() {
  static MaterialPtr m = [] {
    auto mat = Material::Create("Placeholder", kMagenta);
    // Unlit keeps the placeholder visible whatever the scene's lights do.
    mat->SetShading(ShadingModel::Unlit);
    mat->SetTexture(PlaceholderTexture());
    return mat;
  }();
  return m;
}

const MeshPtr& ArtRegistry::PlaceholderMesh() {
  static MeshPtr m = [] {
    auto mesh = MeshFactory::Box({0.8f, 0.8f, 0.8f});
    // Lifts the box by half its height: one centred on the origin goes from -0.4..0.4 to 0..0.8
    // and stands on its node's ground plane.
    for (auto& p : mesh->positions) p.y += 0.4f;
    mesh->Tint(kMagenta);
    mesh->SetName("Placeholder");
    return mesh;
  }();
  return m;
}

const TexturePtr& ArtRegistry::LineTexture() {
  static TexturePtr t = Texture::FromImage(ProceduralTextures::RoundLineProfile(8, 32), "Line");
  return t;
}

// Like the line and sparkle textures, this has no table entry, so the Has methods do not find it
// by its name.
const TexturePtr& ArtRegistry::GlowTexture() {
  static TexturePtr t = Texture::FromImage(ProceduralTextures::Glow(64), "Glow");
  return t;
}

const TexturePtr& ArtRegistry::SparkleTexture() {
  static TexturePtr t = Texture::FromImage(ProceduralTextures::Sparkle(64), "Sparkle");
  return t;
}

}  // namespace engine
