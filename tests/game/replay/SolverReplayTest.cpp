// The rules, proved twice: the level checker's solver and the running game hold the board rules
// in two places. For every stage of every shipped level, the solver's winning moves for the
// board the game drew are played as real taps on the running game (the `tapcell` command of
// the scripts: a tap injected at the cell's screen point under the main camera), headless and
// stepped by hand. Each stage must end exactly when its last merge weaves (never before its
// last tap, never with a spool or coil left), and the level must reach its completion step
// (`levelComplete` in the state dump) with an empty board and deck.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/app/ScriptRunner.h"
#include "engine/core/Loop.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/tween/TweenSystem.h"
#include "game/board/TilesController.h"
#include "game/ui/gameplay/PerksController.h"
#include "game/core/GlobalValues.h"
#include "engine/store/Store.h"
#include "game/home/GoLoading.h"
#include "game/level/GameController.h"
#include "game/leveldata/LevelAssets.h"
#include "game/leveldata/StageData.h"
#include "game/scenes/GameBoot.h"
#include "game/scenes/GamePlayScene.h"
#include "game/levelgen/StageSolver.h"
#include "tests/support/GameFixture.h"

using namespace loom;

namespace {

// Frames of 1/30 s by default (the game runs at any frame rate; the headless game steps 1/60),
// and a tap every 0.15 s, a quick player's pace.
constexpr float kFastFrame = 1.0f / 30;
constexpr float kTapGap = 0.15f;
constexpr long kSolverBudget = 2000000;
constexpr int kSeedsToTry = 5;

class SolverReplay : public loomtest::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    GoLoading::isFirstTime = false;  // straight into the level, as after the loading screen
    // The boosters are unlocked already, so no unlock panel pauses levels 5, 10, 15 and 20.
    for (int id = 0; id < kBoosterCount; ++id) engine::Store::Get().WriteInt(PerksController::UnlockKey(id), 1);
    GameBoot::RegisterScriptHooks();
    engine::Input::Install();
  }

  // A field of the state dump (docs/scripts.md).
  static nlohmann::json Field(const std::string& name) {
    return engine::ScriptRunner::FieldValue(name).value_or(nlohmann::json());
  }
  static int Int(const std::string& name) {
    auto j = Field(name);
    return j.is_number() ? j.get<int>() : -999;
  }
  static bool Bool(const std::string& name) {
    auto j = Field(name);
    return j.is_boolean() && j.get<bool>();
  }
  // One script line run as a script would run it; its error, or "".
  static std::string Command(const std::string& line) {
    engine::ScriptRunner runner;
    if (!runner.Load(line, "replay")) return "does not parse: " + line;
    runner.Tick();
    return runner.failures() ? runner.errors().back() : std::string();
  }
  // The stage board being played (what `tapcell` aims at).
  static engine::Node* Board() {
    GameController* c = GameController::instance;
    return c ? c->CurrentStageBoard() : nullptr;
  }
  // Steps until `done` (true) or `seconds` pass (false); `each` runs after every frame.
  bool StepUntil(const std::function<bool()>& done, float seconds,
                 const std::function<void()>& each = {}) const {
    for (float t = 0; t < seconds; t += frame_) {
      if (done()) return true;
      engine::Loop::Step(frame_);
      if (each) each();
    }
    return done();
  }
  void StepFor(float seconds, const std::function<void()>& each = {}) const {
    StepUntil([] { return false; }, seconds, each);
  }

  // Coils and locked coils still on the board.
  static int CoilsOnBoard(engine::Node* board) {
    int n = 0;
    for (int i = 0; board && i < board->childCount(); ++i)
      n += board->child(i)->HasTag("Coil") || board->child(i)->HasTag("CoilLocked");
    return n;
  }

  // The colour of each cell's coil as the game drew it (−1 for cells without one): the coil
  // on a tile is named by its colour id.
  static std::vector<int> DrawnColours(engine::Node* board, const StageData& stage) {
    std::vector<int> colours(stage.Data.size(), -1);
    for (int i = 0; i < static_cast<int>(stage.Data.size()); ++i) {
      auto type = stage.Data[static_cast<std::size_t>(i)].Type;
      if (type != StageData::CellType::Coil && type != StageData::CellType::CoilLocked) continue;
      engine::Node* tile = board->child(i);
      if (tile->childCount() > 1) colours[static_cast<std::size_t>(i)] = std::stoi(tile->child(1)->name());
    }
    return colours;
  }

  static std::string Describe(const StageData& stage, const std::vector<int>& colours) {
    std::ostringstream os;
    for (int y = 0; y < stage.Height; ++y) {
      for (int x = 0; x < stage.Width; ++x) {
        const auto& cell = stage.Cell(x, y);
        int c = colours[static_cast<std::size_t>(x + y * stage.Width)];
        switch (cell.Type) {
          case StageData::CellType::Coil: os << (cell.isActive ? 'o' : 'c') << c; break;
          case StageData::CellType::CoilLocked: os << 'L' << c; break;
          case StageData::CellType::Wall: os << "##"; break;
          case StageData::CellType::Tube: os << "TT"; break;
          default: os << ".."; break;
        }
        os << ' ';
      }
      os << '\n';
    }
    return os.str();
  }

  enum class Replay { Won, NotWinnable };

  // Plays level `n` from seed `seed` by the solver's moves. NotWinnable when the solver finds a
  // drawn stage lost (another seed may then be tried); failures are reported as they happen.
  Replay Play(int n, std::uint64_t seed) {
    auto level = LevelAssets::Load(n);  // the solver's copy of the level data
    EXPECT_TRUE(level) << "level " << n << " does not load";
    if (!level) return Replay::Won;
    GlobalValues::SetLevel(n);
    engine::Random::Seed(seed);
    GameController* game = BuildGamePlayScene();
    EXPECT_TRUE(game && game->levelAssets) << "level " << n << " does not start";
    if (!game || !game->levelAssets) return Replay::Won;

    int wovenBefore = 0;  // the stage totals are cumulative
    for (int s = 0; s < level->StageCount(); ++s) {
      SCOPED_TRACE(::testing::Message() << "level " << n << " seed " << seed << " stage " << s);
      const StageData& stage = level->Stages[static_cast<std::size_t>(s)];
      // The stage has started and its board has slid into place.
      const bool started = StepUntil(
          [&] {
            engine::Node* b = Board();
            return Int("stage") == s && b && b->childCount() == static_cast<int>(stage.Data.size()) &&
                   !engine::IsTweening(&b->transform());
          },
          5);
      EXPECT_TRUE(started) << "the stage did not start";
      if (!started) return Replay::Won;
      engine::Node* board = Board();
      const int total = Int("stageTotal");
      EXPECT_EQ(Int("wovenPixels"), wovenBefore);
      EXPECT_EQ(Int("deckCount"), 0);

      const std::vector<int> colours = DrawnColours(board, stage);
      StageSolver solver(stage);
      const auto result =
          solver.Solve(colours, StageSolver::TriplesOf(stage, level->ColorCount()), kSolverBudget);
      if (result.outcome != StageSolver::Outcome::Won) {
        EXPECT_NE(result.outcome, StageSolver::Outcome::Undecided)
            << "the solver gave up on\n" << Describe(stage, colours);
        return result.outcome == StageSolver::Outcome::Lost ? Replay::NotWinnable : Replay::Won;
      }
      EXPECT_EQ(static_cast<int>(result.moves.size()), CoilsOnBoard(board))
          << "a win that leaves coils on the board:\n" << Describe(stage, colours);

      // Every frame: never more woven than the stage's total, never a stage change early.
      bool overshot = false, leftEarly = false;
      auto invariants = [&] {
        overshot |= Int("wovenPixels") > total;
        leftEarly |= Int("stage") != s;
      };
      for (std::size_t k = 0; k < result.moves.size(); ++k) {
        const int cell = result.moves[k];
        const int x = cell % stage.Width, y = cell / stage.Width;
        engine::Node* tile = board->child(cell);
        SCOPED_TRACE(::testing::Message() << "move " << k << " cell (" << x << ", " << y << ")");
        EXPECT_LT(Int("wovenPixels"), total) << "the stage's weave is complete before its last tap";
        // A coil freed from its lock takes a moment before it can leave.
        const bool open = StepUntil(
            [&] {
              auto* t = tile->Get<TilesController>();
              return tile->HasTag("Coil") && t && t->isActive;
            },
            2, invariants);
        EXPECT_TRUE(open) << "the solver's move is not an open coil in the game (tag " << tile->tag()
                          << ")\n" << Describe(stage, colours);
        if (!open) return Replay::Won;
        const std::string error = Command("tapcell " + std::to_string(x) + " " + std::to_string(y));
        EXPECT_EQ(error, "");
        engine::Loop::Step(frame_);  // the tap lands
        invariants();
        EXPECT_TRUE(tile->HasTag("CoilMove")) << "the tap did not take the coil (tag " << tile->tag() << ")";
        if (!tile->HasTag("CoilMove")) return Replay::Won;
        EXPECT_FALSE(Bool("paused")) << "the deck filled up";
        StepFor(kTapGap - frame_, invariants);
      }
      EXPECT_FALSE(overshot) << "more pixels woven than the stage holds";
      EXPECT_FALSE(leftEarly) << "the stage ended before its last merge";

      // The last merge weaves the stage's last pixel; then nothing is left anywhere.
      const bool woven = StepUntil([&] { return Int("wovenPixels") >= total; }, 15, invariants);
      EXPECT_TRUE(woven) << "the stage's weave stopped at " << Int("wovenPixels") << " of " << total;
      EXPECT_EQ(Int("wovenPixels"), total);
      EXPECT_FALSE(overshot) << "more pixels woven than the stage holds";
      EXPECT_EQ(Int("stage"), s);
      EXPECT_EQ(Int("deckCount"), 0) << "spools stranded in the deck";
      EXPECT_EQ(CoilsOnBoard(board), 0) << "coils stranded on the board";
      wovenBefore = total;

      // One second later the next stage starts, or the level completes.
      const double wovenAt = engine::Time::time();
      if (s + 1 < level->StageCount()) {
        EXPECT_TRUE(StepUntil([&] { return Int("stage") == s + 1; }, 2)) << "the next stage did not start";
      } else {
        EXPECT_TRUE(StepUntil([] { return Bool("levelComplete"); }, 2)) << "the level did not complete";
      }
      EXPECT_GE(engine::Time::time() - wovenAt, 1.0 - 1e-3) << "the stage ended before its weave";
    }
    EXPECT_TRUE(Bool("levelComplete"));
    EXPECT_EQ(Int("stage"), level->StageCount() - 1);
    EXPECT_EQ(Int("deckCount"), 0);
    EXPECT_EQ(CoilsOnBoard(Board()), 0);
    EXPECT_EQ(Int("wovenPixels"), static_cast<int>(level->texture_Data.size()));
    StepFor(2);  // the win's own steps run without a fault
    EXPECT_TRUE(Bool("levelComplete"));
    return Replay::Won;
  }

  // Plays level `n` from seed series `series`, from the next seed when a drawn board cannot
  // be won.
  void PlayToItsWin(int n, int series = 0) {
    for (int attempt = 0; attempt < kSeedsToTry; ++attempt) {
      const std::uint64_t seed = static_cast<std::uint64_t>(n) * 100000 +
                                 static_cast<std::uint64_t>(series) * 10 + static_cast<std::uint64_t>(attempt);
      if (attempt > 0) {
        TearDown();
        SetUp();
      }
      if (Play(n, seed) == Replay::Won) return;
      if (HasFailure()) return;
      RecordProperty("seed " + std::to_string(seed), "a drawn stage the solver finds lost");
    }
    ADD_FAILURE() << "level " << n << ": no winnable draw in " << kSeedsToTry << " seeds";
  }

  float frame_ = kFastFrame;
};

class ShippedLevel : public SolverReplay, public ::testing::WithParamInterface<int> {};

// LOOM_REPLAY_SEEDS=N plays each level from N seeds in a row (a longer soak than CI's one).
TEST_P(ShippedLevel, SolverMovesPlayedAsTapsWinEveryStage) {
  const char* soak = std::getenv("LOOM_REPLAY_SEEDS");
  const int runs = soak ? std::max(1, std::atoi(soak)) : 1;
  for (int r = 0; r < runs && !HasFailure(); ++r) {
    if (r > 0) {
      TearDown();
      SetUp();
    }
    PlayToItsWin(GetParam(), r);
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevel, ::testing::Range(1, GlobalValues::shippedLevels + 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Level" + std::to_string(info.param);
                         });

// The levels whose 50-pixel shares once wove 51 (a sequence step just past a frame's time ran
// in that frame and the next): at the game's own 1/60 s frames, on several seeds, every stage
// weaves exactly its total.
TEST_F(SolverReplay, Levels14And25WeaveExactlyTheirStageTotalsAtSixtyFrames) {
  frame_ = 1.0f / 60;
  for (int n : {14, 25})
    for (std::uint64_t seed : {1u, 2u, 7u}) {
      TearDown();
      SetUp();
      frame_ = 1.0f / 60;
      EXPECT_EQ(Play(n, seed), Replay::Won) << "level " << n << " seed " << seed;
    }
}

}  // namespace
