#pragma once
// The gallery's screen-space layer: a header with a coin counter, buttons, a toast, a
// progress bar, flying coins and a panel with a sample line in each of the 22 languages, all
// drawn with procedural textures and the text engine.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/ScreenLayer.h"
#include "engine/render/Texture.h"
#include "engine/text/TextBlock.h"

namespace showcase {

class ShowcaseOverlay : public engine::ScreenLayer {
 public:
  explicit ShowcaseOverlay(engine::ParticleEffect* coins);
  int ScreenSortOrder() const override { return 10; }
  void DrawScreen(engine::DrawList& list) override;
  // Seconds since start, for the flying coins.
  void SetTime(float t) { time_ = t; }

  // Code points the chain could not draw, over every text of the overlay.
  int MissingGlyphs();

 private:
  struct Label {
    std::unique_ptr<engine::TextBlock> block;
  };
  engine::TextBlock* AddText(const std::string& text, float size, engine::Rect box,
                             engine::TextAlign align, engine::Color color,
                             engine::FontWeight weight = engine::FontWeight::Regular,
                             const std::string& language = {}, float outline = 0,
                             engine::Color outlineColor = engine::Color::Black());

  // Layout is in 1080 × 1920 reference pixels, scaled to the screen.
  engine::Rect S(engine::Rect r) const { return {r.x * k_, r.y * k_, r.width * k_, r.height * k_}; }

  engine::ParticleEffect* coins_;
  float time_ = 0;
  float k_ = 0;
  engine::TexturePtr header_, pill_, coin_, button_, buttonRed_, panel_, shadow_, toast_, track_,
      fill_, badge_, row_;
  std::vector<Label> labels_;
};

}  // namespace showcase
