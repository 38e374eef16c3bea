// The rules back end: the level checker's search over the shipped stages, one step of it
// (copy the model, take a coil) on its own, and Magnet's choice.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Random.h"
#include "game/leveldata/LevelAssets.h"
#include "game/rules/PlayModel.h"
#include "game/levelgen/StageSolver.h"

namespace {

struct Board {
  const loom::StageData* stage;
  std::vector<int> colours;
  std::vector<int> triples;
};

// Ten colour draws of every stage of the 30 shipped levels.
const std::vector<Board>& ShippedBoards() {
  static std::vector<std::unique_ptr<loom::LevelAssets>> levels;
  static std::vector<Board> boards;
  if (!boards.empty()) return boards;
  for (int n = 1; n <= 30; ++n) levels.push_back(loom::LevelAssets::Load(n));
  engine::Rng draw(1);
  for (const auto& level : levels) {
    if (!level) continue;
    for (int s = 0; s < level->StageCount(); ++s) {
      const loom::StageData& st = level->Stages[static_cast<std::size_t>(s)];
      for (int k = 0; k < 10; ++k)
        boards.push_back({&st, st.DrawColors(level->DisableRandom, [&](int a, int b) { return draw.Range(a, b); }).cell,
                          loom::StageSolver::TriplesOf(st, level->ColorCount())});
    }
  }
  return boards;
}

// Every board searched to its end (the checker's default budget).
void BM_SolveShippedBoards(benchmark::State& state) {
  const auto& boards = ShippedBoards();
  long nodes = 0;
  for (auto _ : state) {
    for (const Board& b : boards) {
      loom::StageSolver solver(*b.stage);
      auto result = solver.Solve(b.colours, b.triples, 200000);
      nodes += result.nodes;
      benchmark::DoNotOptimize(result.outcome);
    }
  }
  state.counters["boards"] = static_cast<double>(boards.size());
  state.counters["nodes/s"] = benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SolveShippedBoards)->Unit(benchmark::kMillisecond);

// One search step on a shipped board: copy the model into the next depth's and take a coil.
void BM_ModelStep(benchmark::State& state) {
  const Board& b = ShippedBoards()[ShippedBoards().size() - 1];
  loom::PlayModel start;
  start.SetUnlockAtOnce(true);
  start.StartStage(*b.stage, b.colours, b.triples);
  int cell = -1;
  for (int c = 0; c < start.Board().CellCount() && cell < 0; ++c)
    if (start.Board().Tappable(c)) cell = c;
  loom::PlayModel next = start;
  for (auto _ : state) {
    next = start;
    benchmark::DoNotOptimize(next.Take(cell));
  }
}
BENCHMARK(BM_ModelStep);

// Magnet's choice on the last shipped board at its start: the bar asks it on every announcement
// (a stage build announces once per coil placed).
void BM_MagnetPick(benchmark::State& state) {
  const Board& b = ShippedBoards()[ShippedBoards().size() - 1];
  loom::PlayModel model;
  model.StartStage(*b.stage, b.colours, b.triples);
  for (auto _ : state) benchmark::DoNotOptimize(model.PickMagnet().colour);
  state.counters["cells"] = model.Board().CellCount();
}
BENCHMARK(BM_MagnetPick);

}  // namespace

int main(int argc, char** argv) {
  engine::Resources::Configure(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
