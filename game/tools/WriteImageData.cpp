/*
 * Fills in a picture stage by stage as colours are chosen. Listinilizing queues the stage's pixel
 * indices by colour, ColorSelection takes a share from one queue, and a Weave routine shows those
 * pixels one at a time. Each pixel raises the count through SetPixels, which calls Listinilizing
 * again once the stage is full, until no stage is left. Started must size the queues before any of
 * this runs.
 */
#include "game/tools/WriteImageData.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteDisplay.h"
#include "engine/render/Texture.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"

namespace loom {

bool WriteImageData::CallOperation(std::string_view name) {
  static constexpr engine::Operation<WriteImageData> ops[] = {
      {"Listinilizing", &WriteImageData::Listinilizing},
      {"createTexture", &WriteImageData::createTexture}};
  return engine::CallFromTable(this, ops, name) || Component::CallOperation(name);
}

void WriteImageData::Started() {
  if (!level) return;
  totalstage = level->StageCount();
  PixelsIndex.assign(static_cast<std::size_t>(level->ColorCount()), {});
  if (Buttons) {
    // Stops at the shorter of the two lists, so surplus buttons are left as they were.
    for (int i = 0; i < level->ColorCount() && i < Buttons->childCount(); ++i) {
      engine::Node* button = Buttons->child(i);
      button->SetShown(true);
      if (auto* image = button->Get<engine::Image>())
        image->SetColor(level->texture_Colors[static_cast<std::size_t>(i)]);
    }
  }
  Listinilizing();
}

void WriteImageData::Listinilizing() {
  if (!level) return;
  // CurStage counts the stages begun, one ahead of the index being woven. With 3 stages, the calls
  // at 0, 1 and 2 each open one, and the call at 3 completes the picture.
  if (CurStage == totalstage) {
    completed_ = true;
    engine::Log::Info("Image Completed");
    if (changed) changed();
    return;
  }
  const int stage = CurStage;
  CurStage += 1;
  engine::Log::Info("Stage  : " + std::to_string(CurStage));
  pixelCount = 0;
  pixels = level->Slices[static_cast<std::size_t>(stage)];
  // `pixels` is a number of rows: 16 rows of a grid 32 wide make 512 pixels to weave.
  TotalStagePixels = pixels * gridWidth;
  const int first = level->StageFirstRow(stage) * gridWidth;
  // Pixels are queued row by row, so shares are woven in that order. Colour values must be below
  // the level's ColorCount, which sized the queues.
  for (int p = first; p < first + TotalStagePixels; ++p)
    PixelsIndex[level->texture_Data[static_cast<std::size_t>(p)]].push_back(p);
  std::string sizes;
  for (const auto& list : PixelsIndex) sizes += " " + std::to_string(list.size());
  engine::Log::Info(" i" + sizes);
  if (changed) changed();
}

void WriteImageData::SetPixels(int value) {
  // Several weaves may run at once; each adds to this shared count, so the stage ends only when
  // their pixels together fill it.
  pixelCount = value;
  if (pixelCount == TotalStagePixels) Listinilizing();
}

void WriteImageData::ColorSelection(int index) {
  if (!level || completed_ || index < 0 || index >= static_cast<int>(PixelsIndex.size())) return;
  std::vector<int>& list = PixelsIndex[static_cast<std::size_t>(index)];
  if (list.empty()) return;
  // The share leaves the list at the press, so a second press while this one weaves takes the
  // next share instead of weaving the same pixels twice.
  const auto take = std::min<std::size_t>(list.size(), kShare);
  std::vector<int> share(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(take));
  list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(take));
  StartRoutine(Weave(index, std::move(share)));
}

// The share is taken by value because the routine goes on after ColorSelection has returned.
engine::Routine WriteImageData::Weave(int index, std::vector<int> share) {
  const engine::Color color = level->texture_Colors[static_cast<std::size_t>(index)];
  for (int a : share) {
    ++woven_;
    if (BaseParent && a < BaseParent->childCount()) {
      engine::Node* px = BaseParent->child(a);
      if (auto* display = px->Get<engine::SpriteDisplay>()) display->SetColor(color);
      engine::Transform* t = &px->transform();
      engine::KillTweens(t, true);
      // Read only after the running tweens are killed, so that a scale in mid-pop is not taken for
      // the resting one.
      const engine::Vec3 rest = t->localScale();
      t->SetLocalScale(rest * kPopScale);
      engine::TweenScale(t, rest, kPopSeconds).Eased(engine::Ease::OutElastic);
    }
    // Counted even when the pixel has no node, so a stage can finish without BaseParent.
    SetPixels(pixelCount + 1);
    if (changed) changed();
    co_await engine::WaitSeconds(kPixelDelay);
  }
}

void WriteImageData::createTexture() {
  if (!level || width <= 0 || height <= 0) return;
  auto texture = engine::Texture::Create(width, height, "WriteImageData picture");
  texture->SetFilter(engine::TextureFilter::Nearest);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // Pixels are stored row by row: x 3, y 2 at width 16 is index 35. Indices past the data use
      // colour 0, and an id without a picColors entry sets no pixel.
      const std::size_t p = static_cast<std::size_t>(x + y * width);
      const int id = p < level->texture_Data.size() ? level->texture_Data[p] : 0;
      if (id < static_cast<int>(picColors.size())) texture->SetPixel(x, y, picColors[static_cast<std::size_t>(id)]);
    }
  sprite = engine::Sprite::Create(texture, 1, {0.5f, 0.5f});
  if (picture) picture->SetSprite(sprite);
  if (changed) changed();
}

}  // namespace loom
