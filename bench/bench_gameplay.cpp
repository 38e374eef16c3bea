// Frames of the real gameplay scene (managers and sound included, on the dummy audio driver):
// each benchmark plays a fresh level up to the one frame it names and reports that frame's wall
// time (manual time; the set-up and the other frames are not counted).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/store/DataFolder.h"
#include "engine/store/Store.h"
#include "game/board/DeckGame.h"
#include "game/board/TilesController.h"
#include "game/core/GlobalValues.h"
#include "game/core/RC_Handler.h"
#include "game/home/GoLoading.h"
#include "game/level/GameController.h"
#include "game/scenes/GamePlayScene.h"
#include "game/scenes/Managers.h"
#include "tests/support/HeadlessEnvironment.h"
#include "tests/support/OpenCoils.h"

namespace fs = std::filesystem;
using namespace loom;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A fresh store, the managers and the gameplay scene on level 1, settled for 1.5 s.
class Level {
 public:
  Level() {
    std::string tmpl = (fs::temp_directory_path() / "loom-bench-XXXXXX").string();
    folder_ = mkdtemp(tmpl.data());
    engine::DataFolder::SetPath(folder_);
    engine::Store::Install(std::make_unique<engine::Store>(folder_ / "store.db"));
    engine::Loop::Reset();
    engine::AudioSettings audio;
    audio.driver = "dummy";
    engine::AudioDevice::Configure(audio);
    GlobalValues::ResetRuntime();
    RC_Handler::RestoreDefaults();
    GoLoading::isFirstTime = false;
    GlobalValues::SetLevel(1);
    engine::Random::Seed(7);
    // Built as a scene, as the game loads its scenes, so components are created once their
    // fields are wired.
    static GameController* built = nullptr;
    if (engine::Scenes::IndexOf("BenchGamePlay") < 0)
      engine::Scenes::Register("BenchGamePlay", [] {
        BuildManagers();
        built = BuildGamePlayScene();
      });
    engine::Scenes::LoadNow("BenchGamePlay");
    controller = built;
    engine::Loop::StepSeconds(1.5f);
  }
  ~Level() {
    engine::Loop::Reset();
    engine::Store::Install(nullptr);
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }

  // The open coil to tap next, null when none is open. `finish`: of the colour the deck holds
  // most of, as a player finishing colours would. Otherwise the deck is filled with pairs and
  // the seventh spool completes one, so merges come together: a colour the deck holds one of,
  // then a new one, then (with six spools in) one of a pair.
  TilesController* NextCoil(bool finish) {
    engine::Node* board = controller->CurrentStageBoard();
    if (!board) return nullptr;
    const std::vector<int>& deck = DeckGame::instance->_coilId;
    TilesController* best = nullptr;
    int bestScore = -1;
    for (const loomtest::OpenCoil& open : loomtest::OpenCoils(board)) {
      const int held = static_cast<int>(std::count(deck.begin(), deck.end(), open.color));
      int score = held;
      if (!finish) score = deck.size() >= 6 ? (held == 2 ? 3 : 0) : held == 1 ? 3 : held == 0 ? 2 : 1;
      if (score > bestScore) bestScore = score, best = open.coil;
    }
    return best;
  }

  GameController* controller = nullptr;

 private:
  fs::path folder_;
};

struct FrameTime {
  double wall = 0, cpu = 0;  // seconds; cpu: this thread's, which a preemption does not add to
};

double ThreadCpu() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

FrameTime Timed(const std::function<void()>& fn) {
  const double c0 = ThreadCpu();
  const auto t0 = std::chrono::steady_clock::now();
  fn();
  FrameTime f;
  f.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  f.cpu = ThreadCpu() - c0;
  return f;
}

int DeckCount() {
  return DeckGame::instance ? static_cast<int>(DeckGame::instance->_coilId.size()) : 0;
}

// Taps a coil every `gap` frames, each frame 1/60 s and timed, until `done` holds after a frame
// or `limit` frames have run; `watch` gets every frame's time.
void Play(Level& level, bool finish, int gap, int limit, const std::function<bool()>& done,
          const std::function<void(FrameTime)>& watch) {
  for (int f = 0; f < limit; ++f) {
    TilesController* tap = f % gap == 0 ? level.NextCoil(finish) : nullptr;
    watch(Timed([&] {
      if (tap) tap->OnTap();
      engine::Loop::Step(kFrame);
    }));
    if (done()) return;
  }
}

void Report(benchmark::State& state, FrameTime f) {
  state.SetIterationTime(f.wall);
  state.counters["cpu_ms"] = f.cpu * 1e3;
}

void Silence() {
  engine::Log::SetConsoleLevel(engine::LogLevel::Error);
}

// The busiest frame of level 1 played fast (a tap every 0.1 s, the deck filled with pairs so
// that merges come together): the frame that takes the most CPU time, reported by its wall
// time. Counters: the most spools the deck held, and that frame's CPU time.
void BM_BusiestFrame(benchmark::State& state) {
  Silence();
  int maxDeck = 0;
  for (auto _ : state) {
    Level level;
    FrameTime busiest;
    Play(level, false, 6, 60 * 120, [&] { return level.controller->completed; },
         [&](FrameTime f) {
           if (f.cpu > busiest.cpu) busiest = f;
           maxDeck = std::max(maxDeck, DeckCount());
         });
    if (!level.controller->completed) state.SkipWithError("level 1 was not won");
    Report(state, busiest);
  }
  state.counters["deck"] = maxDeck;
}

// The frame of a fresh level's first tap (the tap's handler and the frame it lands in).
void BM_FirstTap(benchmark::State& state) {
  Silence();
  for (auto _ : state) {
    Level level;
    TilesController* coil = level.NextCoil(true);
    Report(state, Timed([&] {
      coil->OnTap();
      engine::Loop::Step(kFrame);
    }));
  }
}

// The frame in which a fresh level's first three of a colour merge in the deck.
void BM_FirstMerge(benchmark::State& state) {
  Silence();
  for (auto _ : state) {
    Level level;
    FrameTime frame;
    bool merged = false;
    // The deck's merge point moves from 0 in the frame of its first merge (and its cue).
    Play(level, true, 20, 60 * 20, [&] { return merged; }, [&](FrameTime f) {
      merged = DeckGame::instance && DeckGame::instance->MergePoint != 0;
      frame = f;
    });
    if (!merged) state.SkipWithError("no merge");
    Report(state, frame);
  }
}

// The frame in which level 1's last stage is won: the win cue, the clip and the win panel.
void BM_LevelComplete(benchmark::State& state) {
  Silence();
  for (auto _ : state) {
    Level level;
    FrameTime frame;
    Play(level, true, 20, 60 * 600, [&] { return level.controller->completed; },
         [&](FrameTime f) { frame = f; });
    if (!level.controller->completed) state.SkipWithError("level 1 was not won");
    Report(state, frame);
  }
}

// One frame per run, many runs: the median is the figure to quote on a loaded machine.
void Frames(benchmark::internal::Benchmark* b) {
  b->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(15);
}
BENCHMARK(BM_BusiestFrame)->Apply(Frames);
BENCHMARK(BM_FirstTap)->Apply(Frames);
BENCHMARK(BM_FirstMerge)->Apply(Frames);
BENCHMARK(BM_LevelComplete)->Apply(Frames);

}  // namespace

int main(int argc, char** argv) {
  loomtest::UseHeadlessEnvironment();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
