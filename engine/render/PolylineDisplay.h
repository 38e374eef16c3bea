#pragma once
// A line through a list of points (a waving thread): a ribbon facing the camera whose width
// and colour run from the start values to the end values along its length. Joins are mitred
// and rounded where the line turns sharply, ends can be round; edges are soft (the default
// texture is a thread's cross-section, v across the width). Points are in world space, or in
// the node's space when useWorldSpace is off.
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Display.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"

namespace engine {

class PolylineDisplay : public Display {
 public:
  PolylineDisplay();

  int positionCount() const { return static_cast<int>(points_.size()); }
  void SetPositionCount(int n);
  Vec3 GetPosition(int i) const;
  void SetPosition(int i, Vec3 p);
  const std::vector<Vec3>& positions() const { return points_; }
  void SetPositions(std::vector<Vec3> points) { points_ = std::move(points); }

  bool useWorldSpace() const { return worldSpace_; }
  void SetUseWorldSpace(bool on) { worldSpace_ = on; }
  float startWidth() const { return startWidth_; }
  float endWidth() const { return endWidth_; }
  void SetWidths(float start, float end) { startWidth_ = start; endWidth_ = end; }
  void SetStartWidth(float w) { startWidth_ = w; }
  void SetEndWidth(float w) { endWidth_ = w; }
  Color startColor() const { return startColor_; }
  Color endColor() const { return endColor_; }
  void SetColors(const Color& start, const Color& end) { startColor_ = start; endColor_ = end; }
  void SetStartColor(const Color& c) { startColor_ = c; }
  void SetEndColor(const Color& c) { endColor_ = c; }
  bool roundCaps() const { return roundCaps_; }
  void SetRoundCaps(bool on) { roundCaps_ = on; }
  // Null: the built-in thread texture.
  const TexturePtr& texture() const { return texture_; }
  void SetTexture(TexturePtr t) { texture_ = std::move(t); }
  BlendMode blend() const { return blend_; }
  void SetBlend(BlendMode b) { blend_ = b; }

  void Collect(RenderQueue& queue) override;

 private:
  std::vector<Vec3> points_;
  bool worldSpace_ = true;
  float startWidth_ = 0.1f, endWidth_ = 0.1f;
  Color startColor_ = Color::White(), endColor_ = Color::White();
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
