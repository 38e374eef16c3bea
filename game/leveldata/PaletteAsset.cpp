/*
 * Builds a PaletteAsset from JSON through a chain of loaders that each do one step. LoadResource
 * fetches the text and passes it to FromText, which parses it and passes the value to FromJson,
 * where the local Read fills the items. A step that yields nothing ends the chain with a null
 * pointer, so a caller gets a whole palette or none.
 */
#include "game/leveldata/PaletteAsset.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "game/leveldata/AssetJsonReader.h"

namespace loom {
using nlohmann::json;
using R = AssetJsonReader;

namespace {

PaletteAsset Read(const json& j) {
  PaletteAsset p;
  const json& items = R::Array(j, "Items", "", 1, 256);
  for (std::size_t i = 0; i < items.size(); ++i) {
    std::string ip = R::Path("Items", i);
    const json& it = items[i];
    PaletteAsset::Item item;
    if (R::Has(it, "Color")) item.Color = R::Color(it["Color"], R::Path(ip, "Color"));
    // Set before the optional RopeColor is looked up, so an item without one takes its coil Color.
    item.RopeColor = item.Color;
    if (R::Has(it, "RopeColor")) item.RopeColor = R::Color(it["RopeColor"], R::Path(ip, "RopeColor"));
    item.Outline_InActiveColor = R::Color(R::Field(it, "Outline_InActiveColor", ip),
                                          R::Path(ip, "Outline_InActiveColor"));
    item.Material = R::ArtId(R::Field(it, "Material", ip), R::Path(ip, "Material"));
    item.InActiveMaterial =
        R::ArtId(R::Field(it, "InActiveMaterial", ip), R::Path(ip, "InActiveMaterial"));
    p.Items.push_back(std::move(item));
  }
  return p;
}

}  // namespace

std::unique_ptr<PaletteAsset> PaletteAsset::LoadResource(std::string_view resourcePath) {
  auto source = R::LoadSource(resourcePath, "palette");
  if (!source) return nullptr;
  // No error string goes along here, so the caller sees a failure only as null.
  return FromText(source->text, source->file);
}

std::unique_ptr<PaletteAsset> PaletteAsset::FromText(std::string_view text, std::string_view name,
                                                     std::string* error) {
  auto j = R::Parse(text, name, error);
  if (!j) return nullptr;
  return FromJson(*j, name, error);
}

std::unique_ptr<PaletteAsset> PaletteAsset::FromJson(const json& j, std::string_view name,
                                                     std::string* error) {
  return R::Read<PaletteAsset>(j, name, error, Read);
}

}  // namespace loom
