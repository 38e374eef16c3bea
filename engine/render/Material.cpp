/*
 * Creates and copies materials and keeps their keyword lists, taking a new version only when a
 * keyword is really added or removed. Versions come from one counter shared by all materials, so
 * equal numbers mean the same material in the same state.
 */
#include "engine/render/Material.h"

#include <algorithm>

namespace engine {

namespace {
std::uint64_t NextVersion() {
  static std::uint64_t next = 0;
  return ++next;
}
}  // namespace

Material::Material(std::string name, Color color)
    : name_(std::move(name)), color_(color), version_(NextVersion()) {}

void Material::Changed() { version_ = NextVersion(); }

std::shared_ptr<Material> Material::Create(std::string name, Color color) {
  return std::make_shared<Material>(std::move(name), color);
}

std::shared_ptr<Material> Material::Clone() const {
  auto m = std::make_shared<Material>(*this);
  m->name_ = name_ + " (Instance)";
  // The copy constructor brought the source's version along; without a fresh one, a cache could
  // mistake the copy for its source.
  m->version_ = NextVersion();
  return m;
}

void Material::SwitchOnKeyword(std::string_view keyword) {
  if (HasKeyword(keyword)) return;
  keywords_.emplace_back(keyword);
  emission_ = HasKeyword(kEmissionKeyword);
  Changed();
}

void Material::SwitchOffKeyword(std::string_view keyword) {
  if (std::erase_if(keywords_, [&](const std::string& k) { return k == keyword; }) == 0) return;
  emission_ = HasKeyword(kEmissionKeyword);
  Changed();
}

bool Material::HasKeyword(std::string_view keyword) const {
  return std::find(keywords_.begin(), keywords_.end(), keyword) != keywords_.end();
}

}  // namespace engine
