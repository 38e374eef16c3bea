// Drawing and text benchmarks.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/text/GlyphAtlas.h"
#include "engine/text/TextLayouter.h"
#include "engine/text/Utf8.h"

namespace {

// Shaping and laying out one 60-character UI line with its glyphs already in the atlas: the
// cost a text pays each time its content changes (a counter, a timer, a translated label).
void BM_TextLayout(benchmark::State& state) {
  const std::string line = "Tap the coils to weave the picture, then finish level 12 now";
  if (engine::Utf8::Decode(line).size() != 60) {
    state.SkipWithError("the sample line must be 60 characters");
    return;
  }
  engine::GlyphAtlas atlas;
  engine::TextLayouter layouter(engine::FontChain::Shared(), &atlas);
  engine::TextStyle style;
  style.size = 42;
  style.align = engine::TextAlign::Center;
  const engine::TextBox box{0, 0, 2000, 100};
  engine::TextLayout layout;
  layouter.Layout(line, style, box, layout);  // warm: fonts open, glyphs rasterised
  for (auto _ : state) {
    layouter.Layout(line, style, box, layout);
    benchmark::DoNotOptimize(layout.glyphs.data());
  }
  state.SetItemsProcessed(state.iterations() * 60);
  state.counters["glyphs"] = static_cast<double>(layout.glyphs.size());
}
BENCHMARK(BM_TextLayout);

}  // namespace

BENCHMARK_MAIN();
