#pragma once
// How a mesh surface looks: a colour, an optional main texture, and the shading. Lit surfaces
// are shaded on the CPU per vertex (see Shading); the keyword "_EMISSION" gives the brighter,
// unlit look (a glowing face). Materials are shared by default: a display hands out a private
// copy through MeshDisplay::ownMaterial(), so changing one display's colour never changes another.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"

namespace engine {

enum class ShadingModel { Lit, Unlit };

class Material {
 public:
  static constexpr const char* kEmissionKeyword = "_EMISSION";

  explicit Material(std::string name = {}, Color color = Color::White());
  static std::shared_ptr<Material> Create(std::string name = {}, Color color = Color::White());
  // A copy of every setting (the copy's name gets " (Instance)").
  std::shared_ptr<Material> Clone() const;

  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  Color color() const { return color_; }
  void SetColor(const Color& c) {
    if (c == color_) return;
    color_ = c;
    Changed();
  }
  const TexturePtr& texture() const { return texture_; }
  void SetTexture(TexturePtr t) {
    texture_ = std::move(t);
    Changed();
  }
  ShadingModel shading() const { return shading_; }
  void SetShading(ShadingModel s) {
    shading_ = s;
    Changed();
  }

  void SwitchOnKeyword(std::string_view keyword);
  void SwitchOffKeyword(std::string_view keyword);
  bool HasKeyword(std::string_view keyword) const;
  bool emission() const { return emission_; }
  // How much brighter the emission look is than the plain colour.
  float emissionBoost() const { return emissionBoost_; }
  void SetEmissionBoost(float k) {
    emissionBoost_ = k;
    Changed();
  }

  // Lit look: rim light (0 none) and highlight strength (0 none) and tightness.
  float rim() const { return rim_; }
  void SetRim(float r) {
    rim_ = r;
    Changed();
  }
  float specular() const { return specular_; }
  float glossiness() const { return gloss_; }
  void SetSpecular(float strength, float glossiness = 24) {
    specular_ = strength;
    gloss_ = glossiness;
    Changed();
  }

  // Draw back faces too (open shapes, quads).
  bool doubleSided() const { return doubleSided_; }
  void SetDoubleSided(bool on) {
    doubleSided_ = on;
    Changed();
  }
  BlendMode blend() const { return blend_; }
  void SetBlend(BlendMode b) {
    blend_ = b;
    Changed();
  }

  // Moves on every change of a setting that shows (colour, texture, shading, sides, blend):
  // numbers are unique across all materials, so a display can cache what it drew with one.
  std::uint64_t version() const { return version_; }

 private:
  void Changed();

  std::string name_;
  Color color_;
  TexturePtr texture_;
  ShadingModel shading_ = ShadingModel::Lit;
  std::vector<std::string> keywords_;
  float emissionBoost_ = 1.3f;
  float rim_ = 0.35f;
  float specular_ = 0.3f;
  float gloss_ = 24;
  bool doubleSided_ = false;
  bool emission_ = false;  // the emission keyword is on
  BlendMode blend_ = BlendMode::Alpha;
  std::uint64_t version_;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
