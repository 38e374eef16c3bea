#pragma once
// The weave test bench: weaves a level's picture colour by colour at the press of a button,
// band by band, as play would, without a board. Stage s's band starts at the rows of the
// stages before it (the sum of the earlier Slices, times 32) and has Slices[s] rows; each
// press of colour i weaves at most the next 100 of that colour's unwoven pixels in the band.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "game/leveldata/LevelAssets.h"

namespace loom {

class WriteImageData : public engine::Component {
 public:
  static constexpr int kShare = 100;         // pixels one press weaves at most
  static constexpr float kPixelDelay = 0.05f;
  static constexpr float kPopScale = 1.2f;
  static constexpr float kPopSeconds = 0.5f;

  engine::Ref<engine::Image> picture;  // shows the rebuilt picture
  int width = 0;
  int height = 0;
  engine::Ref<engine::Node> BaseParent;  // child p is pixel p, with a SpriteDisplay
  engine::Vec2 spacing{1, 1};
  std::vector<engine::Color> picColors;
  engine::SpritePtr sprite;
  std::shared_ptr<const LevelAssets> level;
  std::vector<std::vector<int>> PixelsIndex;
  engine::Ref<engine::Node> Buttons;  // child i: colour i's button, with an Image
  int pixels = 0;
  int TotalStagePixels = 0;
  int gridWidth = LevelAssets::kRowWidth;
  int pixelCount = 0;
  int CurStage = 0;
  int totalstage = 0;

  // Called when a stage starts, a pixel is woven or the picture completes (the scene's labels).
  std::function<void()> changed;

  void Listinilizing();
  // Colour button `index`: weaves the next share of that colour.
  void ColorSelection(int index);
  void createTexture();
  int SetPixels() const { return pixelCount; }
  void SetPixels(int value);

  bool completed() const { return completed_; }
  // Pixels woven so far over every stage.
  int woven() const { return woven_; }

  bool CallOperation(std::string_view name) override;

 protected:
  void Started() override;

 private:
  engine::Routine Weave(int index, std::vector<int> share);
  bool completed_ = false;
  int woven_ = 0;
};

}  // namespace loom
