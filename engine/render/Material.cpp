/*
 * Implements copying of a material and its keyword list, a small vector searched linearly in which
 * a keyword appears once at most.
 */
#include "engine/render/Material.h"

#include <algorithm>

namespace engine {

Material::Material(std::string name, Color color) : name_(std::move(name)), color_(color) {}

std::shared_ptr<Material> Material::Create(std::string name, Color color) {
  return std::make_shared<Material>(std::move(name), color);
}

std::shared_ptr<Material> Material::Clone() const {
  // The copy constructor carries over newly added fields too. Cloning a clone appends the suffix
  // again.
  auto m = std::make_shared<Material>(*this);
  m->name_ = name_ + " (Instance)";
  return m;
}

void Material::SwitchOnKeyword(std::string_view keyword) {
  if (!HasKeyword(keyword)) keywords_.emplace_back(keyword);
}

void Material::SwitchOffKeyword(std::string_view keyword) {
  std::erase_if(keywords_, [&](const std::string& k) { return k == keyword; });
}

bool Material::HasKeyword(std::string_view keyword) const {
  return std::find(keywords_.begin(), keywords_.end(), keyword) != keywords_.end();
}

}  // namespace engine
