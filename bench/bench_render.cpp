// Drawing benchmarks: an offscreen 1080 × 1920 frame (500 sprites, 50 polylines of 20 points,
// 200 glyphs), a game-like board, the window frame when a display is there, text layout.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Loop.h"
#include "engine/core/Node.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshDisplay.h"
#include "engine/render/PolylineDisplay.h"
#include "engine/render/ProceduralTextures.h"
#include "bench/NoDrawBackend.h"
#include "engine/render/SpriteDisplay.h"
#include "engine/render/WorldText.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/TextLayouter.h"
#include "engine/text/Utf8.h"
#include "game/board/BoardView.h"
#include "game/board/GameMeshes.h"
using namespace engine;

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

// Painting one 256 × 256 UI panel (gradient, outline, gloss and bevel): what a scene's first
// use of a shape costs.
void BM_PaintPanel(benchmark::State& state) {
  ShapeStyle style = ShapeStyle::Gradient(Color::Hex(0xFFD75A), Color::Hex(0xF39A2B));
  style.outline = 4;
  style.gloss = 0.6f;
  style.bevel = 0.5f;
  for (auto _ : state) {
    RgbaImage image = ProceduralTextures::RoundedRect(256, 256, 40, style);
    benchmark::DoNotOptimize(image.pixels.data());
  }
  state.SetItemsProcessed(state.iterations() * 256 * 256);
}
BENCHMARK(BM_PaintPanel)->Unit(benchmark::kMicrosecond);



// 500 sprites, 50 waving polylines of 20 points and 200 glyphs of world text, under the tilted
// board camera.
void BuildDrawScene() {
  Loop::Reset();
  Node* cam = Node::Create("Main Camera");
  cam->SetTag(Camera::kPrimaryTag);
  loom::BoardView::Apply(*cam->Add<Camera>(), {0, 0, -4});
  ShapeStyle style = ShapeStyle::Gradient(Color::White(), Color::Hex(0xDDE3F0));
  style.outline = 3;
  style.bevel = 0.4f;
  // Picture-pixel sized squares (0.4 units) side by side, as a woven picture and a board are.
  auto sprite = Sprite::Create(Texture::FromImage(ProceduralTextures::RoundedRect(48, 48, 10, style)), 120);
  for (int i = 0; i < 500; ++i) {
    Node* n = Node::Create("Sprite");
    n->transform().SetPosition({(i % 25) * 0.45f - 5.4f, 0, -(i / 25) * 0.45f + 1});
    n->transform().SetAngles({90, 0, 0});
    auto* s = n->Add<SpriteDisplay>();
    s->SetSprite(sprite);
    s->SetColor(Color{0.5f + 0.5f * std::sin(i * 0.3f), 0.7f, 0.9f, 1});
  }
  for (int i = 0; i < 50; ++i) {
    auto* line = Node::Create("Line")->Add<PolylineDisplay>();
    std::vector<Vec3> pts;
    for (int k = 0; k < 20; ++k)
      pts.push_back({-5 + k * 0.5f, 0.5f + 0.3f * std::sin(k * 0.7f + i), -i * 0.16f});
    line->SetPoints(std::move(pts));
    line->SetWidths(0.16f, 0.1f);
    line->SetColors(Color::Hex(0xE8464E), Color::Hex(0xF39A2B));
  }
  for (int i = 0; i < 4; ++i) {
    Node* n = Node::Create("Text");
    n->transform().SetPosition({0, 1, -2.0f * i});
    auto* t = n->Add<WorldText>();
    t->SetFontSize(0.4f);
    t->SetOutlineWidth(0.04f);
    t->SetText("Thread by thread, the picture comes alive - level 12!");  // 50 glyphs
    t->SetFacing(SpriteFacing::Camera);
  }
}

void BM_OffscreenFrame(benchmark::State& state) {
  if (!Graphics::OpenOffscreen({1080, 1920, 1})) {
    state.SkipWithError("no offscreen surface");
    return;
  }
  BuildDrawScene();
  Graphics::RenderFrame();  // warm: textures uploaded, glyphs rasterised
  for (auto _ : state) Graphics::RenderFrame();
  const FrameStats& s = Graphics::lastFrame();
  state.counters["triangles"] = s.triangles;
  state.counters["drawCalls"] = s.drawCalls;
  Loop::Reset();
  Graphics::Close();
}
BENCHMARK(BM_OffscreenFrame)->Unit(benchmark::kMillisecond);

// The game's kind of frame: a 7 × 8 board of tiles with lit coils, a deck of spools and threads.
void BuildBoardScene() {
  Loop::Reset();
  Node* cam = Node::Create("Main Camera");
  cam->SetTag(Camera::kPrimaryTag);
  loom::BoardView::Apply(*cam->Add<Camera>(), {0, 0, -4});
  auto tile = Sprite::Create(Texture::FromImage(ProceduralTextures::RoundedRect(128, 128, 26)), 136);
  auto coil = loom::GameMeshes::CoilBody();
  auto core = loom::GameMeshes::SpoolCore();
  auto spool = loom::GameMeshes::Spool();
  auto thread = Material::Create("Thread", Color::Hex(0x3D7DE0));
  auto wood = Material::Create("Spool", Color::Hex(0xF3E6D2));
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 7; ++x) {
      Node* t = Node::Create("Tile");
      t->transform().SetPosition({x - 3.0f, 0, -static_cast<float>(y)});
      Node* v = Node::Create("Visual", t);
      v->transform().SetLocalAngles({90, 0, 0});
      v->Add<SpriteDisplay>()->SetSprite(tile);
      Node* c = Node::Create("Coil", t);
      auto* d = c->Add<MeshDisplay>();
      d->SetMesh(coil);
      d->SetMaterial(thread);
      auto* k = Node::Create("Spool", c)->Add<MeshDisplay>();
      k->SetMesh(core);
      k->SetMaterial(wood);
    }
  for (int i = 0; i < 7; ++i) {
    Node* s = Node::Create("Deck");
    s->transform().SetPosition({i - 3.0f, 0, -9.5f});
    auto* d = s->Add<MeshDisplay>();
    d->SetMesh(spool);
    d->SetMaterials({thread, wood});
  }
}

void BM_OffscreenBoardFrame(benchmark::State& state) {
  if (!Graphics::OpenOffscreen({1080, 1920, 1})) {
    state.SkipWithError("no offscreen surface");
    return;
  }
  BuildBoardScene();
  Graphics::RenderFrame();
  for (auto _ : state) Graphics::RenderFrame();
  state.counters["triangles"] = Graphics::lastFrame().triangles;
  Loop::Reset();
  Graphics::Close();
}
BENCHMARK(BM_OffscreenBoardFrame)->Unit(benchmark::kMillisecond);

// The board frame's CPU on our side, nothing moving (the usual gameplay frame) and with every
// coil turning a little each frame (nothing can be kept); `meshes`: for the GPU's backend (the
// meshes as they are: only a turned one is ordered again).
void BM_BoardFrameCollect(benchmark::State& state) {
  const bool moving = state.range(0) != 0;
  Graphics::Open(std::make_unique<NoDrawBackend>(state.range(1) != 0));
  BuildBoardScene();
  std::vector<Node*> coils;
  for (Node* n : AllNodes())
    if (n->name() == "Coil") coils.push_back(n);
  Graphics::RenderFrame();
  float angle = 0;
  for (auto _ : state) {
    if (moving) {
      angle += 1;
      for (Node* c : coils) c->transform().SetLocalAngles({0, angle, 0});
    }
    Graphics::RenderFrame();
  }
  state.counters["triangles"] = Graphics::lastFrame().triangles;
  Loop::Reset();
  Graphics::Close();
}
BENCHMARK(BM_BoardFrameCollect)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"moving", "meshes"})
    ->Unit(benchmark::kMicrosecond);

// One presented window frame of the same scene; needs a real display.
void BM_WindowFrame(benchmark::State& state) {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0)) {
    state.SkipWithError("no display (SDL_VIDEODRIVER is a dummy)");
    return;
  }
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    state.SkipWithError("no display");
    return;
  }
  WindowOptions options;
  options.vsync = false;  // measure the work, not the display's refresh
  if (!Graphics::OpenWindow(options)) {
    state.SkipWithError("no window could be opened");
    return;
  }
  BuildDrawScene();
  Graphics::RenderFrame();
  for (auto _ : state) Graphics::RenderFrame();
  Loop::Reset();
  Graphics::Close();
}
BENCHMARK(BM_WindowFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
