// The model against the running game: random boards built by the board builder, and random
// actions (taps on any cell, Undo, Extra space, returns from the extra row, Shuffle, Magnet) played on
// the scene's pieces (which show the rules of their play controller) and on a model of the
// test's own, side by side. After every action, once its animations have run, the cells' tags,
// open flags and coil colours, the coil count, the deck's spools, the extra row's spools and
// the Undo records must agree.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Loop.h"
#include "engine/core/Random.h"
#include "engine/render/Material.h"
#include "game/board/BoardTables.h"
#include "game/level/BoardTemplates.h"
#include "game/board/Coil.h"
#include "game/board/TilesController.h"
#include "game/core/GlobalValues.h"
#include "game/level/GameController.h"
#include "game/level/LevelController.h"
#include "game/rules/PlayModel.h"
#include "game/scenes/GameArt.h"
#include "tests/game/deck/DeckFixture.h"
#include "tests/game/rules/RulesBoard.h"
#include "tests/support/ToastText.h"

using namespace loom;
using engine::Node;

namespace {

// A board of up to 6 × 6 cells, colours from a list of whole triples.
StageData RandomStage(engine::Rng& rng) {
  using T = StageData::CellType;
  StageData s;
  s.Width = rng.Range(2, 7);
  s.Height = rng.Range(2, 7);
  int coils = 0;
  for (int i = 0; i < s.Width * s.Height; ++i) {
    StageData::CellData c;
    const int roll = rng.Range(0, 20);
    if (roll < 6) c.Type = T::Coil, c.isActive = true;
    else if (roll < 12) c.Type = T::Coil;
    else if (roll < 14) c.Type = T::CoilLocked;
    else if (roll < 15) c.Type = T::Wall;
    else if (roll < 16) c.Type = T::Tube;
    if (c.Type == T::Coil || c.Type == T::CoilLocked) ++coils;
    s.Data.push_back(c);
  }
  for (int i = 0; i < coils; ++i) s.RandomCoils += (i ? ", " : "") + std::to_string((i / 3) % 5);
  return s;
}

class SceneAgreement : public loomtest::DeckFixture {
 protected:
  void SetUp() override {
    DeckFixture::SetUp();
    host = BoardTables();  // a new level's play controller for every round
    GameArt::RegisterAll();
    for (int i = 0; i < 8; ++i) {
      host.CoilActiveMaterials.push_back(engine::Material::Create("open" + std::to_string(i)));
      host.CoilUnactiveMaterials.push_back(engine::Material::Create("closed" + std::to_string(i)));
      host.outlineInactiveColors.push_back(engine::Color{0.2f, 0.2f, 0.3f, 1});
    }
    host.wallsMaterials = {engine::Material::Create("wall0"), engine::Material::Create("wall1")};
    BoardHost::instance = &host;
    boards = Node::Create("Boards");
    builder = Node::Create("LevelController")->Add<LevelController>();
    BoardTemplates::Configure(*builder, {0, 0, 0});
    builder->ObjectParent = boards;
    builder->gameController = &host;
    // The play controller only for its Shuffle: hidden, so it never starts a level.
    Node* gcNode = Node::Create("GameController");
    gcNode->SetShown(false);
    game = gcNode->Add<GameController>();
    game->LevelStages = boards;
  }

  // The scene's cell `i` against the model's.
  void Compare(Node* board, const PlayModel& m, const std::string& when) {
    SCOPED_TRACE(when);
    const BoardModel& b = m.Board();
    ASSERT_EQ(board->childCount(), b.CellCount());
    for (int i = 0; i < b.CellCount(); ++i) {
      Node* cell = board->child(i);
      ASSERT_EQ(cell->tag(), CellTag(b.State(i))) << "cell " << i;
      if (auto* tile = cell->Get<TilesController>()) {
        EXPECT_EQ(tile->isActive, b.IsOpen(i)) << "cell " << i;
      }
      if (b.State(i) != CellState::Coil) continue;
      Coil* coil = nullptr;
      for (int k = 1; k < cell->childCount() && !coil; ++k)
        if (!cell->child(k)->IsDestroying()) coil = cell->child(k)->Get<Coil>();
      ASSERT_TRUE(coil) << "cell " << i;
      EXPECT_EQ(coil->id, b.Colour(i)) << "cell " << i;
    }
    EXPECT_EQ(GlobalValues::coilCount, b.CoilsOnBoard());
    EXPECT_EQ(deck->_coilId, m.Deck().Slots());
    std::vector<int> spools, parked, records;
    for (SewingCoilFX* fx : deck->_coilobj) spools.push_back(fx->id);
    EXPECT_EQ(spools, m.Deck().Slots());
    for (SewingCoilFX* fx : deck->Extra_CoilObj) parked.push_back(fx->id);
    for (const DeckModel::Record& r : m.Deck().Records()) records.push_back(r.index);
    EXPECT_EQ(parked, m.Deck().Extra());
    EXPECT_EQ(deck->UndoIDRecords, records);
  }

  BoardTables host;
  Node* boards = nullptr;
  LevelController* builder = nullptr;
  GameController* game = nullptr;
};

TEST_F(SceneAgreement, RandomPlayLeavesTheSceneAndTheModelAlike) {
  engine::Rng pick(2027);
  int left = 0, merges = 0, undone = 0, parked = 0, returned = 0, shuffled = 0, pulled = 0;
  auto shared = [](int a, int b) { return engine::Random::Range(a, b); };
  for (int round = 0; round < 30; ++round) {
    if (round > 0) {
      TearDown();
      SetUp();
    }
    const StageData stage = RandomStage(pick);
    const std::uint64_t seed = 500 + static_cast<std::uint64_t>(round);
    engine::Random::Seed(seed);
    Node* board = builder->initializingTiles(stage, false);
    engine::Loop::Step();
    PlayModel model;
    engine::Random::Seed(seed);
    model.StartStage(stage, false, shared);
    Compare(board, model, "built");
    for (int step = 0; step < 60 && !HasFailure(); ++step) {
      const int roll = pick.Range(0, 22);
      std::string what;
      if (roll < 13) {
        // A tap on any cell; the scene ignores it while the game is paused, so the model
        // is not asked either.
        const int cell = pick.Range(0, model.Board().CellCount());
        what = "tap " + std::to_string(cell);
        if (!GlobalValues::isGamePause) {
          if (auto* tile = board->child(cell)->Get<TilesController>()) tile->OnTap();
          const TapResult r = model.Tap(cell);
          left += r.kind == TapResult::Kind::Left;
          merges += r.arrival.merged;
        }
      } else if (roll < 15) {
        what = "undo";
        deck->Undo();
        if (model.Undo().cell >= 0) ++undone;
      } else if (roll < 17) {
        // The revive's way: the offer's pause and hint end, then the spools park.
        what = "extra space";
        GlobalValues::isGamePause = false;
        GlobalValues::SpaceOutAnim = false;
        deck->SetToExtraSpaceBtn(false);
        parked += static_cast<int>(model.ExtraSpace().size());
      } else if (roll < 19) {
        const int k = pick.Range(0, 7);
        what = "return " + std::to_string(k);
        deck->SetCoilBack(k);
        if (model.ReturnFromExtra(k).kind == PlayModel::Return::Kind::Returned) ++returned;
      } else if (roll < 20) {
        what = "shuffle";
        const std::uint64_t s = pick.Next();
        engine::Random::Seed(s);
        game->SwapsCoils();
        engine::Random::Seed(s);
        shuffled += static_cast<int>(model.Shuffle(shared).size());
      } else {
        what = "magnet";
        deck->Magnet();
        pulled += static_cast<int>(model.Magnet().pulls.size());
      }
      engine::Loop::StepSeconds(1.2f);  // unlocks, merges, parking and shuffle flights end
      for (int c = 0; c < model.Board().CellCount(); ++c) model.FinishUnlock(c);
      Compare(board, model, "round " + std::to_string(round) + " step " + std::to_string(step) + ": " + what);
    }
  }
  // The walk reached every kind of action.
  EXPECT_GT(left, 0);
  EXPECT_GT(merges, 0);
  EXPECT_GT(undone, 0);
  EXPECT_GT(parked, 0);
  EXPECT_GT(returned, 0);
  EXPECT_GT(shuffled, 0);
  EXPECT_GT(pulled, 0);
}

// Magnet on the scene: the red behind a closed coil leaves its tile, the closed coil opens, the
// three reds merge and weave, and Undo has nothing left; a lock still unlocking goes too and
// its tile stays vacated when the unlock ends.
TEST_F(SceneAgreement, MagnetPullsThroughTheTilesAsTapsDo) {
  Node* board = builder->initializingTiles(loomtest::MakeBoard({"a#a", "###", "bBA"}).stage, true);
  engine::Loop::Step();
  for (int cell : {0, 2}) board->child(cell)->Get<TilesController>()->OnTap();
  engine::Loop::StepSeconds(0.5f);
  EXPECT_EQ(deck->_coilId, (std::vector<int>{0, 0}));
  ASSERT_TRUE(deck->Magnet());
  EXPECT_TRUE(board->child(8)->HasTag("CoilMove"));
  EXPECT_TRUE(board->child(7)->Get<TilesController>()->isActive);
  engine::Loop::StepSeconds(1.5f);
  EXPECT_TRUE(deck->_coilobj.empty());
  EXPECT_EQ(controller.weaves, (std::vector<int>{0}));
  EXPECT_EQ(GlobalValues::coilCount, 2);
  deck->Undo();
  EXPECT_EQ(loomtest::ToastText(), "Undo Not Available");

  Node* locked = builder->initializingTiles(loomtest::MakeBoard({"aa0"}).stage, true);
  engine::Loop::Step();
  for (int cell : {0, 1}) locked->child(cell)->Get<TilesController>()->OnTap();
  ASSERT_TRUE(locked->child(2)->HasTag("CoilLocked"));  // unlocking
  ASSERT_TRUE(deck->Magnet());
  engine::Loop::StepSeconds(1.5f);
  EXPECT_TRUE(locked->child(2)->HasTag("CoilMove"));
  EXPECT_EQ(controller.weaves, (std::vector<int>{0, 0}));
  EXPECT_TRUE(deck->_coilobj.empty());
}

}  // namespace
