/*
 * Turns the JSON of a colour scheme into a ColorSchemeAsset. Load builds the resource path,
 * LoadResource fetches the text, FromText parses it and FromJson reads the fields, each handing on
 * to the next. A failure at any of these steps ends in a null pointer.
 */
#include "game/leveldata/ColorSchemeAsset.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "game/leveldata/AssetJsonReader.h"

namespace loom {
using nlohmann::json;
using R = AssetJsonReader;

namespace {

std::string Id(const json& j, std::string_view key) {
  return R::ArtId(R::Field(j, key, ""), std::string(key));
}

// Stops at the first bad field, because the field readers throw; R::Read turns the throw into one
// log line and a null result.
ColorSchemeAsset Read(const json& j) {
  if (!j.is_object()) R::Fail("(top level)", "must be an object");
  ColorSchemeAsset s;
  s.BackgroundMaterial = Id(j, "BackgroundMaterial");
  s.PrinterSprite = Id(j, "PrinterSprite");
  s.DeckPointSprite = Id(j, "DeckPointSprite");
  s.DeckBase = Id(j, "DeckBase");
  s.FloorTileMaterial = Id(j, "FloorTileMaterial");
  const json& walls = R::Array(j, "WallMaterial", "", 2, 16);
  // The index goes into the path, so a bad second entry is reported as WallMaterial[1].
  for (std::size_t i = 0; i < walls.size(); ++i)
    s.WallMaterial.push_back(R::ArtId(walls[i], R::Path("WallMaterial", i)));
  return s;
}

}  // namespace

// The index is not compared with kCount here; a number without an asset comes back null from
// LoadResource.
std::unique_ptr<ColorSchemeAsset> ColorSchemeAsset::Load(int index) {
  return LoadResource("Scheme Asset/" + std::to_string(index));
}

std::unique_ptr<ColorSchemeAsset> ColorSchemeAsset::LoadResource(std::string_view resourcePath) {
  auto source = R::LoadSource(resourcePath, "colour scheme");
  if (!source) return nullptr;
  return FromText(source->text, source->file);
}

std::unique_ptr<ColorSchemeAsset> ColorSchemeAsset::FromText(std::string_view text,
                                                             std::string_view name,
                                                             std::string* error) {
  auto j = R::Parse(text, name, error);
  if (!j) return nullptr;
  return FromJson(*j, name, error);
}

std::unique_ptr<ColorSchemeAsset> ColorSchemeAsset::FromJson(const json& j, std::string_view name,
                                                             std::string* error) {
  return R::Read<ColorSchemeAsset>(j, name, error, Read);
}

}  // namespace loom
