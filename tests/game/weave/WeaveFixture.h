#pragma once
// A picture of pixel sprites, a rope pool and a stand-in for the play controller's state, so
// weaves run exactly as the deck starts them.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Loop.h"
#include "engine/core/Node.h"
#include "engine/render/SpriteDisplay.h"
#include "engine/routine/Routine.h"
#include "game/level/GeneratingColorGrid.h"
#include "game/board/Rope.h"
#include "game/board/RopeController.h"
#include "tests/support/GameFixture.h"

namespace loomtest {

inline const engine::Color kBlank{0.9f, 0.9f, 0.9f, 1};

// Counts pixels like the controller's SetPixels: the stage ends when the count equals the total.
class FakeController : public loom::ColorGridHost {
 public:
  std::vector<std::vector<int>> pixelsIndex;
  std::vector<int> colorPairCount;
  std::vector<engine::Color> colors;
  engine::Node* baseParent = nullptr;
  int stagePixelCount = 0;
  int totalStagePixels = -1;
  int setCalls = 0;
  int stageCompletions = 0;
  float coilSpeed = 1;

  std::vector<std::vector<int>>& PixelsIndex() override { return pixelsIndex; }
  std::vector<int>& ColorPairCount() override { return colorPairCount; }
  const std::vector<engine::Color>& TextureColors() const override { return colors; }
  engine::Node* BaseParent() const override { return baseParent; }
  int GetPixels() const override { return stagePixelCount; }
  void SetPixels(int value) override {
    ++setCalls;
    stagePixelCount = value;
    if (stagePixelCount == totalStagePixels) ++stageCompletions;
  }
  void SetCoilSpeed(float speed) override { coilSpeed = speed; }
};

// Owns the weave routines, as the deck does.
class RoutineOwner : public engine::Component {};

class WeaveFixture : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    ropes = loom::RopeController::Create(nullptr, 4);
    owner = engine::Node::Create("Deck")->Add<RoutineOwner>();
    coil = engine::Node::Create("Coil");
    coil->transform().SetPosition({-3, -6, 0});
  }

  // `pixels` pixel objects 0.3125 apart, 32 to a row, each a blank sprite.
  void MakePicture(int pixels) {
    host.baseParent = engine::Node::Create("BaseParent");
    for (int p = 0; p < pixels; ++p) {
      engine::Node* px = engine::Node::Create("Pixel", host.baseParent);
      px->transform().SetLocalPosition({(p % 32) * 0.3125f, -(p / 32) * 0.3125f, 0});
      px->Add<engine::SpriteDisplay>()->SetColor(kBlank);
    }
  }
  // Colour c gets `pixels` (ascending indices from `first`) and `triples` triples.
  void SetColor(int c, int first, int pixels, int triples, engine::Color color) {
    if (static_cast<int>(host.pixelsIndex.size()) <= c) {
      host.pixelsIndex.resize(c + 1);
      host.colorPairCount.resize(c + 1);
      host.colors.resize(c + 1);
    }
    for (int p = first; p < first + pixels; ++p) host.pixelsIndex[c].push_back(p);
    host.colorPairCount[c] = triples;
    host.colors[c] = color;
  }
  engine::RoutineHandle Weave(int c, std::function<void()> done = {}) {
    return owner->StartRoutine(loom::GeneratingColorGrid(host, c, coil, std::move(done)));
  }
  engine::Color PixelColor(int p) const {
    return host.baseParent->child(p)->Get<engine::SpriteDisplay>()->color();
  }
  int ColoredCount(const engine::Color& color) const {
    int n = 0;
    for (int p = 0; p < host.baseParent->childCount(); ++p)
      if (PixelColor(p) == color) ++n;
    return n;
  }

  FakeController host;
  loom::RopeController* ropes = nullptr;
  RoutineOwner* owner = nullptr;
  engine::Node* coil = nullptr;
};

}  // namespace loomtest
