// Frames of the real gameplay scene (managers and sound included, on the dummy audio driver):
// each benchmark plays a fresh level up to the one frame it names and reports that frame's wall
// time (manual time; the set-up and the other frames are not counted). The scene loads boot the
// game as the program does and time the frame of the load; the drawn frame times our side of a
// gameplay frame's draw (collecting, shading, sorting, writing the lists) on a backend that
// draws nothing, so it is the same on every renderer.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/GlBackend.h"
#include "engine/render/Graphics.h"
#include "bench/NoDrawBackend.h"
#include "engine/ui/UiShapes.h"
#include "engine/store/DataFolder.h"
#include "engine/store/Store.h"
#include "game/board/DeckGame.h"
#include "game/board/TilesController.h"
#include "game/core/GlobalValues.h"
#include "game/core/RC_Handler.h"
#include "engine/assets/Resources.h"
#include "game/home/ChallengesHandler.h"
#include "game/home/GalleryPanel.h"
#include "game/shell/GenericUI.h"
#include "game/home/GoLoading.h"
#include "game/level/GameController.h"
#include "game/scenes/AutoPlayer.h"
#include "game/scenes/GameBoot.h"
#include "game/scenes/GamePlayScene.h"
#include "game/scenes/Managers.h"
#include "tests/support/HeadlessEnvironment.h"
#include "tests/support/OpenCoils.h"

namespace fs = std::filesystem;
using namespace loom;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A fresh world and store in a folder of its own, removed afterwards: the game's runtime values
// and settings at their defaults, sound on the dummy driver, the shared generator seeded.
class FreshRun {
 public:
  explicit FreshRun(bool firstTime) {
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
    GoLoading::isFirstTime = firstTime;
    engine::Random::Seed(7);
  }
  ~FreshRun() {
    engine::Loop::Reset();
    engine::Store::Install(nullptr);
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }

 private:
  fs::path folder_;
};

// A fresh store, the managers and the gameplay scene on a level (1 unless told), settled for
// 1.5 s.
class Level {
 public:
  explicit Level(int number = 1) : fresh_(false) {
    GlobalValues::SetLevel(number);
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
  FreshRun fresh_;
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

// A fresh store and the game booted as the program boots it, on the home screen, with the UI's
// painted shapes forgotten (the first load of a scene in a process paints them).
class Booted {
 public:
  explicit Booted(int level = RC_Handler::winPanelStartLevel) : fresh_(true) {
    engine::UiShapes::Clear();
    // From level 4 on the boot opens the home screen (before it, the level itself).
    GlobalValues::SetLevel(level);
    engine::Input::Install();  // the bot taps through the input queue
    GameBoot::RegisterScenes();
    engine::Scenes::LoadNow("Loading");
    ok = Until([] { return engine::Scenes::Active().name() == "Home"; }, 60 * 20);
    if (ok) engine::Loop::StepSeconds(1.0f);
  }
  // Steps frames of 1/60 s until `done` holds after one (true) or `limit` frames ran (false).
  static bool Until(const std::function<bool()>& done, int limit) {
    for (int f = 0; f < limit; ++f) {
      engine::Loop::Step(kFrame);
      if (done()) return true;
    }
    return false;
  }
  // The frame in which the scene `name` loads, and the frame after it (its components start).
  // The UI's shapes are painted afresh, or with `ahead`, painted ahead from that record first
  // (as a later launch does on its worker while the window opens).
  std::pair<FrameTime, FrameTime> Load(const char* name, const std::string& ahead = {}) {
    engine::UiShapes::Clear();
    engine::UiShapes::PaintAhead(ahead, "bench");
    engine::UiShapes::FinishPaintingAhead();
    engine::Scenes::Load(name);
    FrameTime load = Timed([] { engine::Loop::Step(kFrame); });
    FrameTime next = Timed([] { engine::Loop::Step(kFrame); });
    if (engine::Scenes::Active().name() != name) ok = false;
    return {load, next};
  }
  bool ok = false;

 private:
  FreshRun fresh_;
};

void ReportLoad(benchmark::State& state, const std::pair<FrameTime, FrameTime>& frames) {
  Report(state, frames.first);
  state.counters["next_ms"] = frames.second.wall * 1e3;
}

// The record of the shapes a fresh load of `scene` paints (after the home screen, and after
// gameplay when the scene is the home screen).
std::string ShapesOf(const char* scene) {
  Booted game;
  if (std::string_view(scene) == "Home") game.Load("GamePlay");
  game.Load(scene);
  return engine::UiShapes::Record();
}

// The frame that loads the gameplay scene from the home screen (level 4); `ahead`: 0 the UI's
// shapes are painted in it, as on a first launch, 1 they were painted ahead from the record
// of that first launch. `next_ms` is the frame after it.
void BM_SceneLoadGameplay(benchmark::State& state) {
  Silence();
  const std::string ahead = state.range(0) ? ShapesOf("GamePlay") : "";
  for (auto _ : state) {
    Booted game;
    auto frames = game.Load("GamePlay", ahead);
    if (!game.ok) state.SkipWithError("the gameplay scene did not load");
    ReportLoad(state, frames);
  }
}

// The frame that loads the home screen again from gameplay, the same two ways.
void BM_SceneLoadHome(benchmark::State& state) {
  Silence();
  const std::string ahead = state.range(0) ? ShapesOf("Home") : "";
  for (auto _ : state) {
    Booted game;
    game.Load("GamePlay");
    engine::Loop::StepSeconds(1.0f);
    auto frames = game.Load("Home", ahead);
    if (!game.ok) state.SkipWithError("the home screen did not load");
    ReportLoad(state, frames);
  }
}

// The frame in which level 10's first stage is won, the bot playing it through the real scenes
// from the home screen; `worst_ms` is the slowest of that frame and the 60 after it (the next
// stage's board comes in). The bot hooks the loop once per process and a loop reset drops the
// hook, so this runs once per process: repeat the program for more runs.
void BM_StageChange(benchmark::State& state) {
  Silence();
  for (auto _ : state) {
    Booted game(10);
    AutoPlayer::Start(0);
    game.Load("GamePlay");
    FrameTime frame;
    bool changed = false;
    for (int f = 0; f < 60 * 600 && !changed; ++f) {
      frame = Timed([] { engine::Loop::Step(kFrame); });
      auto* controller = engine::FindFirst<GameController>();
      changed = controller && controller->CurStage() > 0;
    }
    if (!changed) {
      state.SkipWithError("level 10's stage did not change");
      break;
    }
    double worst = frame.wall;
    for (int f = 0; f < 60; ++f) worst = std::max(worst, Timed([] { engine::Loop::Step(kFrame); }).wall);
    Report(state, frame);
    state.counters["worst_ms"] = worst * 1e3;
  }
}

// One drawn frame of level 1 being played (a tap every 0.33 s), 2 s in: the step and its
// draw. `renderer`: 0 a backend that draws nothing (our side alone), 1 OpenGL ES 2 on a hidden
// 1080 × 1920 window (SDL's offscreen EGL driver; on this machine Mesa's software rasteriser,
// whose vertex work runs on the calling thread), 2 a backend that draws nothing but takes the
// meshes as the GPU's does (our side alone on the GL path).
void BM_DrawGameplayFrame(benchmark::State& state) {
  Silence();
  for (auto _ : state) {
    if (state.range(0) != 1) {
      engine::Graphics::Open(std::make_unique<NoDrawBackend>(state.range(0) == 2));
    } else {
      auto gl = engine::GlBackend::OpenHidden(1080, 1920);
      if (!gl) {
        state.SkipWithError("no OpenGL ES 2 context");
        break;
      }
      engine::Graphics::Open(std::move(gl));
    }
    engine::Graphics::SetDrawEveryFrame(true);
    {
      Level level;
      engine::Graphics::Install();
      FrameTime frame;
      int frames = 0;
      Play(level, true, 20, 120, [&] { return ++frames >= 120; }, [&](FrameTime f) { frame = f; });
      state.counters["triangles"] = engine::Graphics::lastFrame().triangles;
      state.counters["drawCalls"] = engine::Graphics::lastFrame().drawCalls;
      Report(state, frame);
    }
    engine::Graphics::Close();
  }
}

// What the challenge panel's first showing adds: the silhouettes of its 16 levels, each made
// from the level's data (loaded and parsed) into a texture.
void BM_ChallengeSilhouettes(benchmark::State& state) {
  Silence();
  const int levels[] = {6, 9, 13, 16, 19, 22, 25, 28, 11, 14, 18, 21, 24, 27, 29, 30};
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    for (int level : levels) benchmark::DoNotOptimize(loom::ChallengesHandler::LevelPicture(level, true));
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
}

// A hundred shipped levels for the gallery: 31 to 100 are copies of 1 to 30 in a folder of
// their own behind the game's assets, so a run measures the panel as it will ship.
class HundredLevels {
 public:
  HundredLevels() : roots_(engine::Resources::Roots()) {
    std::string tmpl = (fs::temp_directory_path() / "loom-bench-levels-XXXXXX").string();
    folder_ = mkdtemp(tmpl.data());
    fs::create_directories(folder_ / "Levels");
    for (int level = 31; level <= kLevels; ++level) {
      const auto source = engine::Resources::Find("Levels/" + std::to_string((level - 1) % 30 + 1), ".json");
      if (source) fs::copy_file(*source, folder_ / "Levels" / (std::to_string(level) + ".json"));
    }
    std::vector<fs::path> roots = roots_;
    roots.push_back(folder_);
    engine::Resources::SetRoots(roots);
  }
  ~HundredLevels() {
    engine::Resources::SetRoots(roots_);
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }
  static constexpr int kLevels = 100;

 private:
  std::vector<fs::path> roots_;
  fs::path folder_;
};

// The gallery of 100 levels on the home screen, drawn each frame on a backend that draws
// nothing (our side of the draw). `range(0)`: the stored level (4: three pictures woven, the
// rest to come; 101: every picture woven).
struct GalleryRun {
  explicit GalleryRun(int level) : game(level) {
    GlobalValues::totalLevels = HundredLevels::kLevels;
    engine::Graphics::Open(std::make_unique<NoDrawBackend>());
    engine::Graphics::SetDrawEveryFrame(true);
    engine::Graphics::Install();
  }
  ~GalleryRun() { engine::Graphics::Close(); }
  HundredLevels levels;
  Booted game;
};

// The gallery's first showing: the frame that opens it (its 100 frames are made then), and
// `worst_ms`, the slowest of the 60 after it, while its pop runs and the pictures near the
// view are painted a few a frame. `painted`: the pictures painted by then.
void BM_GalleryFirstShowing(benchmark::State& state) {
  Silence();
  for (auto _ : state) {
    GalleryRun run(static_cast<int>(state.range(0)));
    if (!run.game.ok) {
      state.SkipWithError("the home screen did not load");
      break;
    }
    const FrameTime open = Timed([] {
      GenericUI::showPanel(PanelType::Gallery);
      engine::Loop::Step(kFrame);
    });
    double worst = 0;
    for (int f = 0; f < 60; ++f) worst = std::max(worst, Timed([] { engine::Loop::Step(kFrame); }).wall);
    Report(state, open);
    state.counters["worst_ms"] = worst * 1e3;
    state.counters["painted"] = GalleryPanel::instance ? GalleryPanel::instance->paintedCount() : 0;
  }
}

// Scrolling the open gallery from one end to the other at 60 units a frame (3600 a second,
// a quick fling): the median and the slowest frame of the run, drawn.
void BM_GalleryScroll(benchmark::State& state) {
  Silence();
  for (auto _ : state) {
    GalleryRun run(static_cast<int>(state.range(0)));
    GenericUI::showPanel(PanelType::Gallery);
    engine::Loop::StepSeconds(1.0f);
    GalleryPanel* gallery = GalleryPanel::instance;
    if (!run.game.ok || !gallery || !gallery->scroll) {
      state.SkipWithError("the gallery did not open");
      break;
    }
    gallery->scroll->SetScrollY(1);
    engine::Loop::Step(kFrame);
    const float height = gallery->content->size().y;
    std::vector<FrameTime> frames;
    for (float y = 0; y < height; y += 60) {
      frames.push_back(Timed([&] {
        gallery->content->SetAnchoredPosition({gallery->content->anchoredPosition().x, y});
        engine::Loop::Step(kFrame);
      }));
    }
    std::sort(frames.begin(), frames.end(), [](FrameTime a, FrameTime b) { return a.wall < b.wall; });
    Report(state, frames[frames.size() / 2]);
    state.counters["worst_ms"] = frames.back().wall * 1e3;
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["painted"] = gallery->paintedCount();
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
BENCHMARK(BM_SceneLoadGameplay)->Apply(Frames)->Arg(0)->Arg(1)->ArgNames({"ahead"});
BENCHMARK(BM_SceneLoadHome)->Apply(Frames)->Arg(0)->Arg(1)->ArgNames({"ahead"});
BENCHMARK(BM_StageChange)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_DrawGameplayFrame)->Apply(Frames)->Arg(0)->Arg(1)->Arg(2)->ArgNames({"renderer"});
BENCHMARK(BM_ChallengeSilhouettes)->Apply(Frames);
BENCHMARK(BM_GalleryFirstShowing)->Apply(Frames)->Arg(4)->Arg(101)->ArgNames({"level"});
BENCHMARK(BM_GalleryScroll)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->Arg(4)->Arg(101)->ArgNames({"level"});

}  // namespace

int main(int argc, char** argv) {
  loomtest::UseHeadlessEnvironment();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
