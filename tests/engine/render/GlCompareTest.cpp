// The OpenGL ES 2 renderer against the offscreen one, the reference for screenshots: a frame
// like the game's board, one like its home screen and one like its win panel, each drawn by
// both from the same state, must agree within a small tolerance; then the board again after its
// pieces turned, moved, changed colour and shape under another light, which the GL side draws
// from the mesh buffers and orders it already holds. The GL context comes from
// SDL's offscreen video driver (EGL, Mesa's software rasteriser), so no display is needed.
#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "../ui/SamplePanel.h"
#include "engine/core/Loop.h"
#include "engine/core/Node.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/GlBackend.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshDisplay.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/PolylineDisplay.h"
#include "engine/render/Shading.h"
#include "engine/render/SpriteDisplay.h"
#include "engine/render/TiltedView.h"
#include "engine/render/WorldText.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/BoxTransform.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiShapes.h"

using namespace engine;

namespace {

constexpr int W = 540, H = 960;

// A burst of additive sparks every way from `node`, advanced `seconds`.
ParticleEffect* Sparks(Node* node, float speed, float size, Color color, int count, float seconds) {
  auto* effect = node->Add<ParticleEffect>();
  ParticleSettings ps;
  ps.autoPlay = false;
  ps.lifetime = {2};
  ps.speed = {speed};
  ps.size = {size};
  ps.spread = 180;
  ps.firstColor = color;
  ps.blend = BlendMode::Additive;
  effect->SetSettings(ps);
  effect->SetSeed(static_cast<std::uint32_t>(count));
  effect->EmitBurst(count);
  effect->Advance(seconds);
  return effect;
}

// A tilted board: tiles lying flat, lit pieces of two materials, a glowing one, a two-sided
// quad, a thread, world text and a burst of sparks; a top bar in the UI.
void BoardWorld() {
  Node* cam = Node::Create("Camera");
  cam->SetTag(Camera::kPrimaryTag);
  auto* camera = cam->Add<Camera>();
  camera->SetClearColor(Color::Hex(0x2B3A55));
  TiltedView{50, 40, 10}.Apply(*camera, {0, 0, -4});
  ShapeStyle tileStyle = ShapeStyle::Gradient(Color::Hex(0xF4E7D3), Color::Hex(0xD9C3A5));
  tileStyle.bevel = 0.4f;
  auto tile = Sprite::Create(Texture::FromImage(ProceduralTextures::RoundedRect(128, 128, 24, tileStyle)), 136);
  auto piece = MeshFactory::Cylinder(0.4f, 0.6f, 20);
  auto cap = MeshFactory::Sphere(0.25f, 12, 8);
  piece->Append(*cap, Mat4::Translation({0, 0.6f, 0}), 1);
  piece->MarkChanged();
  auto body = Material::Create("Body", Color::Hex(0x3D7DE0));
  auto top = Material::Create("Top", Color::Hex(0xF3E6D2));
  auto glow = Material::Create("Glow", Color::Hex(0xF39A2B));
  glow->SwitchOnKeyword(Material::kEmissionKeyword);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 5; ++x) {
      Node* t = Node::Create("Tile");
      t->transform().SetPosition({x * 1.1f - 2.2f, 0, -y * 1.1f});
      Node* v = Node::Create("Floor", t);
      v->transform().SetLocalAngles({90, 0, 0});
      v->Add<SpriteDisplay>()->SetSprite(tile);
      auto* m = Node::Create("Piece", t)->Add<MeshDisplay>();
      m->SetMesh(piece);
      m->SetMaterials({(x + y) % 3 == 0 ? glow : body, top});
    }
  auto* quad = Node::Create("Quad")->Add<MeshDisplay>();
  quad->node()->transform().SetPosition({0, 2, -7});
  quad->SetMesh(MeshFactory::Quad({3, 1.5f}));
  auto two = Material::Create("TwoSided", Color::Hex(0x57C7E8));
  two->SetDoubleSided(true);
  two->SetTexture(Texture::FromImage(ProceduralTextures::Checker(64, 8, Color::White(), Color::Hex(0x88AAFF))));
  quad->SetMaterial(two);
  auto* thread = Node::Create("Thread")->Add<PolylineDisplay>();
  std::vector<Vec3> pts;
  for (int k = 0; k < 16; ++k) pts.push_back({-3 + k * 0.4f, 0.6f + 0.3f * std::sin(k * 0.8f), -2.5f});
  thread->SetPoints(std::move(pts));
  thread->SetWidths(0.18f, 0.1f);
  thread->SetColors(Color::Hex(0xE8464E), Color::Hex(0xF39A2B));
  Node* label = Node::Create("Label");
  label->transform().SetPosition({0, 0.8f, 1.2f});
  auto* text = label->Add<WorldText>();
  text->SetFontSize(0.6f);
  text->SetOutlineWidth(0.05f);
  text->SetText("Stage 2 / 3");
  text->SetFacing(SpriteFacing::Camera);
  Node* sparks = Node::Create("Sparks");
  sparks->transform().SetPosition({1, 1, -3});
  Sparks(sparks, 1.5f, 0.9f, Color::Hex(0xFFD75A), 40, 0.3f);
}

Node* CanvasRoot() {
  Node* n = Node::CreateWith<BoxTransform>("Canvas");
  n->Add<Canvas>();
  return n;
}

void TopBar(Node* canvas) {
  Node* bar = ui::Rect("Bar", canvas, {0.5f, 1}, {0, -90}, {1000, 150});
  ShapeStyle st = ShapeStyle::Gradient(Color::Hex(0xFFFFFF), Color::Hex(0xE8EEF8));
  st.outline = 5;
  st.outlineColor = Color::Hex(0x9AA9C8);
  st.gloss = 0.6f;
  ui::NineSliced(bar, UiShapes::RoundedRect(50, st));
  ui::Label(bar, "Level", "Level 12", 64, Color::Hex(0x2C3E66), {0, 0}, {900, 130}, FontWeight::Black);
}

void Gameplay() {
  BoardWorld();
  TopBar(CanvasRoot());
}

void Home() { sample::Build(CanvasRoot()); }

// The board dimmed under a win panel with a glow, stars and sparks drawn among the UI.
void Win() {
  BoardWorld();
  Node* canvas = CanvasRoot();
  Node* dim = ui::Fill("Dim", canvas);
  dim->Add<Image>()->SetColor(Color{0, 0, 0, 0.55f});
  Node* glow = ui::Rect("Glow", canvas, {0.5f, 0.5f}, {0, 200}, {1100, 1100});
  auto* g = glow->Add<Image>();
  g->SetSprite(UiShapes::Glow(Color::Hex(0xFFD75A).WithAlpha(0.8f)));
  Node* panel = ui::Rect("Panel", canvas, {0.5f, 0.5f}, {0, 0}, {860, 900});
  ShapeStyle st = ShapeStyle::Gradient(Color::Hex(0xFFF8EC), Color::Hex(0xF6E3CF));
  st.outline = 6;
  st.outlineColor = Color::Hex(0xE2B98F);
  st.bevel = 0.35f;
  ui::NineSliced(panel, UiShapes::RoundedRect(60, st));
  ShapeStyle star = ShapeStyle::Gradient(Color::Hex(0xFFE36E), Color::Hex(0xF5A623));
  star.outline = 4;
  star.outlineColor = Color::Hex(0xB86E00);
  for (int i = 0; i < 3; ++i) {
    Node* s = ui::Rect("Star", panel, {0.5f, 0.5f}, {(i - 1) * 220.f, 220}, {180, 180});
    s->Add<Image>()->SetSprite(UiShapes::Circle(180, star));
  }
  ui::Label(panel, "Title", "Level complete!", 72, Color::Hex(0x8A1744), {0, -40}, {800, 120}, FontWeight::Black);
  Sparks(ui::Rect("Confetti", canvas, {0.5f, 0.5f}, {0, 300}, {10, 10}), 600, 110, Color::Hex(0x88CCFF), 60, 0.2f)
      ->SetScreenSpace(true);
}

// Everything a mesh display caches moves: pieces turn (a new order) or only move (the same
// order), a shared material and a private copy change colour, two pieces fade (see-through), a
// mesh changes shape (a new upload), the light changes.
void TurnMoveAndRecolour() {
  int k = 0;
  for (Display* d : Display::all()) {
    auto* m = dynamic_cast<MeshDisplay*>(d);
    if (!m) continue;
    if (m->baseMaterial()->name() == "TwoSided") {
      for (Vec3& p : m->mesh()->positions) p = p * 1.3f;
      m->mesh()->MarkChanged();
      continue;
    }
    Transform& t = m->node()->transform();
    if (k % 3 == 0) t.SetLocalAngles({25, 40.f * static_cast<float>(k), 0});
    else if (k % 3 == 1) t.SetLocalPosition(t.localPosition() + Vec3{0.2f, 0.3f, 0});
    if (k == 4) m->ownMaterial()->SetColor(Color::Hex(0xE8464E));
    if (k == 7 || k == 8) m->ownMaterial()->SetColor(Color::Hex(0xF39A2B).WithAlpha(0.55f));  // fading
    if (m->baseMaterial()->name() == "Body" && !m->HasOwnMaterial(0)) m->baseMaterial()->SetColor(Color::Hex(0x6BBF59));
    ++k;
  }
  LightSettings light;
  light.direction = Vec3{-0.5f, -0.7f, 0.4f}.Normalized();
  light.diffuse = 0.75f;
  Shading::SetLight(light);
}

struct Difference {
  double mean = 0;   // of the largest channel difference per pixel, 0..255
  double far = 0;    // fraction of pixels off by more than 48 in a channel
};

Difference Compare(const RgbaImage& a, const RgbaImage& b) {
  Difference d;
  long far = 0;
  const long n = static_cast<long>(a.width) * a.height;
  for (long i = 0; i < n; ++i) {
    int most = 0;
    for (int c = 0; c < 3; ++c) most = std::max(most, std::abs(int(a.pixels[i * 4 + c]) - int(b.pixels[i * 4 + c])));
    d.mean += most;
    if (most > 48) ++far;
  }
  d.mean /= static_cast<double>(n);
  d.far = static_cast<double>(far) / static_cast<double>(n);
  return d;
}

// Mesa's driver is loaded and unloaded with each context and leaves allocations behind that
// the leak checker cannot name (their library is gone by the end): what the GL side allocates
// is left out of the leak check.
struct GlLeaksIgnored {
#if defined(__SANITIZE_ADDRESS__)
  GlLeaksIgnored() { __lsan_disable(); }
  ~GlLeaksIgnored() { __lsan_enable(); }
#endif
};

std::unique_ptr<GlBackend> MakeGl() {
  auto gl = GlBackend::OpenHidden(W, H);
  return gl && gl->width() == W && gl->height() == H ? std::move(gl) : nullptr;
}

// Limits per frame, about 1.5 times what it measures: a mesh left unlit, misplaced or drawn
// out of order is beyond the board's, a broken clip or blend beyond every frame's.
struct Limits {
  double mean, far;
};

void ExpectClose(const std::string& name, const RgbaImage& reference, const RgbaImage& drawn, Limits limits) {
  // LOOM_GL_SHOTS=prefix keeps both pictures for a look.
  if (const char* keep = std::getenv("LOOM_GL_SHOTS")) {
    Png::Save(reference, std::string(keep) + "-" + name + "-offscreen.png");
    Png::Save(drawn, std::string(keep) + "-" + name + "-gl.png");
  }
  const Difference d = Compare(reference, drawn);
  // Texture sampling differs at edges (the software reference takes the nearest texel, GL
  // filters), most of all on text.
  EXPECT_LT(d.mean, limits.mean) << name;
  EXPECT_LT(d.far, limits.far) << name << ": " << d.far * 100 << " % of the pixels far off";
  std::printf("%s: mean difference %.2f / 255, %.3f %% of pixels off by more than 48\n", name.c_str(), d.mean,
              d.far * 100);
}

}  // namespace

TEST(GlCompare, GameplayHomeAndWinFramesMatchTheOffscreenReference) {
  if ([[maybe_unused]] GlLeaksIgnored ignored; !MakeGl()) GTEST_SKIP() << "no OpenGL ES 2 context could be made (SDL's offscreen driver with EGL)";
  struct Case {
    std::string name;
    std::function<void()> build, change;
    bool meshes;
    Limits limits;
  };
  const std::vector<Case> frames = {{"gameplay", Gameplay, TurnMoveAndRecolour, true, {3.2, 0.02}},
                                    {"home", Home, nullptr, false, {6.0, 0.035}},
                                    {"win", Win, nullptr, true, {1.0, 0.005}}};
  for (const auto& [name, build, change, meshes, limits] : frames) {
    Loop::Reset();
    UiShapes::Clear();
    Shading::ResetLight();
    ASSERT_TRUE(Graphics::OpenOffscreen({W, H, 1}));
    build();
    Loop::Step();
    const auto reference = Graphics::Capture();
    const int triangles = Graphics::lastFrame().triangles;
    EXPECT_EQ(Graphics::lastFrame().meshTriangles, 0) << name << ": the reference shades meshes itself";
    std::optional<RgbaImage> drawn, changedReference, changedDrawn;
    {
      [[maybe_unused]] GlLeaksIgnored ignored;
      auto gl = MakeGl();
      ASSERT_TRUE(gl) << name;
      Graphics::Open(std::move(gl));
      drawn = Graphics::Capture();
      EXPECT_EQ(Graphics::lastFrame().triangles, triangles) << name;
      // The meshes went to the GPU as they are, not as shaded screen triangles.
      EXPECT_EQ(Graphics::lastFrame().meshTriangles > 0, meshes) << name;
      if (change) {
        change();
        Loop::Step();
        changedDrawn = Graphics::Capture();
      }
      Graphics::Close();
    }
    ASSERT_TRUE(reference && drawn) << name;
    ExpectClose(name, *reference, *drawn, limits);
    if (change) {
      ASSERT_TRUE(Graphics::OpenOffscreen({W, H, 1}));
      changedReference = Graphics::Capture();
      ASSERT_TRUE(changedReference && changedDrawn) << name;
      ExpectClose(name + "-changed", *changedReference, *changedDrawn, limits);
    }
  }
  Shading::ResetLight();
  Loop::Reset();
}
