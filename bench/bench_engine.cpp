// Engine benchmarks. Goals: a store write under 100 µs.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/store/Store.h"

namespace {

// One SetInt on a store in a fresh folder: one SQLite transaction in WAL mode.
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
    for (auto _ : state) store.SetInt("coin", ++value);
    state.SetItemsProcessed(state.iterations());
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_StoreWrite);

}  // namespace

BENCHMARK_MAIN();
