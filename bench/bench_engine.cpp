// Engine benchmarks. Goals: one frame of 10,000 nodes under 1 ms; a store write under 100 µs;
// destroying nodes costs the same per node at any count.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Loop.h"
#include "engine/core/Node.h"
#include "engine/routine/Routine.h"
#include "engine/store/Store.h"
#include "engine/tween/Tweens.h"

namespace {

// A component with an update and a routine that waits on a condition every frame.
class Ticker : public engine::Component {
 public:
  int ticks = 0;
  bool go = false;
  engine::Routine Wait() {
    for (;;) co_await engine::WaitUntil([this] { return go; });
  }

 protected:
  void Update() override { ++ticks; }
};

// One engine frame without drawing: 10,000 nodes (a tree of 100 groups of 100), 2,000 running
// tweens and 1,000 waiting routines.
void BM_Frame10k(benchmark::State& state) {
  engine::Loop::Reset();
  std::vector<engine::Node*> nodes;
  for (int g = 0; g < 100; ++g) {
    engine::Node* group = engine::Node::Create("group");
    nodes.push_back(group);
    for (int i = 0; i < 99; ++i) nodes.push_back(engine::Node::Create("leaf", group));
  }
  for (int i = 0; i < 1000; ++i) {
    auto* t = nodes[i * 10]->Add<Ticker>();
    t->StartRoutine(t->Wait());
  }
  for (int i = 0; i < 2000; ++i)
    engine::TweenLocalMove(&nodes[i * 5]->transform(), {float(i % 7), 1, 0}, 1.0f)
        .Looping(-1, engine::LoopMode::Alternate);
  engine::Loop::Step();
  for (auto _ : state) engine::Loop::Step(1.0f / 60.0f);
  state.counters["nodes"] = static_cast<double>(engine::Loop::NodeCount());
  state.counters["tweens"] = static_cast<double>(engine::RunningTweenCount());
  engine::Loop::Reset();
}
BENCHMARK(BM_Frame10k)->Unit(benchmark::kMicrosecond);

// A component with no behaviour: what a destroy costs beyond the hooks.
class Blank : public engine::Component {};

// Destroys N nodes with one component each, then steps the frame that removes them: children
// of one parent (a list or a board cleared) when the second argument is 1, scene roots when 0.
// The nodes are built outside the timing.
void BM_DestroyNodes(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const bool underOneParent = state.range(1) != 0;
  engine::Loop::Reset();
  std::vector<engine::Node*> nodes(count);
  for (auto _ : state) {
    state.PauseTiming();
    engine::Node* parent = underOneParent ? engine::Node::Create("list") : nullptr;
    for (auto& n : nodes) {
      n = engine::Node::Create("item", parent);
      n->Add<Blank>();
    }
    engine::Loop::Step(1.0f / 60.0f);
    state.ResumeTiming();
    for (auto* n : nodes) engine::Destroy(n);
    engine::Loop::Step(1.0f / 60.0f);
    state.PauseTiming();
    if (parent) engine::Destroy(parent);
    engine::Loop::Step(1.0f / 60.0f);
    state.ResumeTiming();
  }
  state.counters["nodes"] = count;
  engine::Loop::Reset();
}
BENCHMARK(BM_DestroyNodes)
    ->ArgsProduct({{16384, 50000}, {1, 0}})
    ->ArgNames({"nodes", "oneParent"})
    ->Unit(benchmark::kMillisecond);

// One WriteInt on a store in a fresh folder: one SQLite transaction in WAL mode.
void BM_StoreWrite(benchmark::State& state) {
  std::string tmpl = (std::filesystem::temp_directory_path() / "loombench-XXXXXX").string();
  if (!mkdtemp(tmpl.data())) {
    state.SkipWithError("cannot create a temporary folder");
    return;
  }
  const std::filesystem::path dir = tmpl;
  {
    engine::Store store(dir / "store.db");
    int value = 0;
    for (auto _ : state) store.WriteInt("coin", ++value);
    state.SetItemsProcessed(state.iterations());
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_StoreWrite);

}  // namespace

BENCHMARK_MAIN();
