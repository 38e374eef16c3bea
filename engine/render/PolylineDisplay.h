#pragma once
// A line through a list of points (a swaying cord): a ribbon facing the camera whose width and
// colour run from the start values to the end values along its length. Joins are mitred and
// rounded where the line turns sharply, ends can be round; edges are soft (the default texture
// is a round line's cross-section, v across the width). Points are in world space, or in
// the node's space when worldSpace is off.
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Display.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"

namespace engine {

class PolylineDisplay : public Display {
 public:
  PolylineDisplay();

  int pointCount() const { return static_cast<int>(points_.size()); }
  void SetPointCount(int n);
  Vec3 point(int i) const;
  void SetPoint(int i, Vec3 p);
  const std::vector<Vec3>& points() const { return points_; }
  void SetPoints(std::vector<Vec3> points) { points_ = std::move(points); }

  bool worldSpace() const { return worldSpace_; }
  void SetWorldSpace(bool on) { worldSpace_ = on; }
  float firstWidth() const { return firstWidth_; }
  float lastWidth() const { return lastWidth_; }
  void SetWidths(float start, float end) { firstWidth_ = start; lastWidth_ = end; }
  void SetFirstWidth(float w) { firstWidth_ = w; }
  void SetLastWidth(float w) { lastWidth_ = w; }
  Color firstColor() const { return startColor_; }
  Color lastColor() const { return lastColor_; }
  void SetColors(const Color& start, const Color& end) { startColor_ = start; lastColor_ = end; }
  void SetFirstColor(const Color& c) { startColor_ = c; }
  void SetLastColor(const Color& c) { lastColor_ = c; }
  bool roundCaps() const { return roundCaps_; }
  void SetRoundCaps(bool on) { roundCaps_ = on; }
  // Null: the built-in line texture (ArtRegistry::LineTexture).
  const TexturePtr& texture() const { return texture_; }
  void SetTexture(TexturePtr t) { texture_ = std::move(t); }
  BlendMode blend() const { return blend_; }
  void SetBlend(BlendMode b) { blend_ = b; }

  void Collect(RenderQueue& queue) override;

 private:
  std::vector<Vec3> points_;
  bool worldSpace_ = true;
  float firstWidth_ = 0.1f, lastWidth_ = 0.1f;
  Color startColor_ = Color::White(), lastColor_ = Color::White();
  bool roundCaps_ = true;
  TexturePtr texture_;
  BlendMode blend_ = BlendMode::Alpha;
  // Scratch.
  std::vector<Vec3> screen_;
  std::vector<float> along_;
  std::vector<DrawVertex> verts_;
  std::vector<std::uint32_t> idx_;
};

}  // namespace engine
