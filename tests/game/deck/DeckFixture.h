/*
 * Builds the world the deck tests play in and records what the deck asks of its controller. SetUp
 * runs the base fixture first, then makes the materials, toast, ropes and deck, and connects the
 * fake controller before a spool arrives. Tests feed spools in with Arrive and move time with Run.
 * A merge calls back into the controller, which logs the colour and the kept spool and ends the
 * weave after weaveSeconds.
 */
#pragma once
// A deck with a rope pool, a toast and a stand-in play controller whose weave takes a set time.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/Loop.h"
#include "engine/core/Node.h"
#include "engine/render/Material.h"
#include "game/board/DeckController.h"
#include "game/board/DeckGame.h"
#include "game/core/GlobalValues.h"
#include "game/board/RopeController.h"
#include "game/board/SewingCoilFX.h"
#include "game/scenes/ToastTemplate.h"
#include "game/shell/Toast.h"
#include "tests/support/GameFixture.h"

namespace loomtest {

class FakeDeckController : public loom::DeckController {
 public:
  // The index is the colour id. Eight colours against seven deck slots let a test fill the deck
  // without repeating a parked spool's colour.
  std::vector<engine::Color> colors{engine::Color::Hex(0xE04848), engine::Color::Hex(0x3E7BE0),
                                    engine::Color::Hex(0x4CC463), engine::Color::Hex(0xF2C230),
                                    engine::Color::Hex(0x9B59D0), engine::Color::Hex(0xF08A3C),
                                    engine::Color::Hex(0x40C8C8), engine::Color::Hex(0xE070B0)};
  std::vector<int> weaves;                 // colour of each weave started
  std::vector<engine::Node*> weaveCoils;   // the kept spool of each
  float weaveSeconds = 0.5f;
  int failPanels = 0;

  const std::vector<engine::Color>& textureColor() const override { return colors; }
  engine::Routine GeneratingColorGrid(int c, engine::Node* coil,
                                      std::function<void()> done) override {
    // This method is no coroutine, so both lists grow together at the call, before the returned
    // routine has run.
    weaves.push_back(c);
    weaveCoils.push_back(coil);
    loom::DeckGame::CoilSpeed = 1.7f;  // the weave's first part sets the pace at once
    return Weave(weaveSeconds, std::move(done));
  }
  void ShowFailPanel() override { ++failPanels; }

 private:
  // The callback is taken by value because it must live in the coroutine's frame until the wait is
  // over.
  static engine::Routine Weave(float seconds, std::function<void()> done) {
    co_await engine::WaitSeconds(seconds);
    if (done) done();
  }
};

class DeckFixture : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    outOfMoves = 0;
    // Cleared because a test may run SetUp again on the same object; material i must stay colour
    // i.
    materials.clear();
    for (const engine::Color& c : controller.colors)
      materials.push_back(engine::Material::Create("coil.open", c));
    loom::SewingCoilFX::activeMaterials = &materials;
    loom::BuildToast(nullptr);
    ropes = loom::RopeController::Create(nullptr, 24);
    deck = loom::DeckGame::Create(nullptr);
    deck->gameController = &controller;
    coil = engine::Node::Create("Coil");
    coil->transform().SetPosition({0, -6, 0});
    outOfMovesId = loom::DeckGame::outOfMoves.Subscribe([this] { ++outOfMoves; });
  }
  void Arrive(int id) { deck->SetinToDeck(id, coil, false, {}); }
  void ArriveAll(const std::vector<int>& ids) {
    for (int id : ids) Arrive(id);
  }
  static void Run(float seconds) { engine::Loop::StepSeconds(seconds); }
  // Counts the spools free in the pool; one in use hangs elsewhere, so each one taken lowers it.
  int PoolCount() const { return deck->CoilParent->childCount(); }

  FakeDeckController controller;
  loom::RopeController* ropes = nullptr;
  loom::DeckGame* deck = nullptr;
  engine::Node* coil = nullptr;
  std::vector<engine::MaterialPtr> materials;
  int outOfMoves = 0;
  engine::Event<>::Id outOfMovesId = 0;
};

}  // namespace loomtest
