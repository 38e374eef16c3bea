// Coils as drawn: every palette colour's coil with its colour symbol, read back from the pixels
// under simulated colour-vision deficiencies and in grey; and the closed look keeping each
// colour's hue. Also the setting itself: off at first, kept across a restart, followed live.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Loop.h"
#include "engine/core/Transform.h"
#include "engine/render/ArtRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Png.h"
#include "engine/render/SpriteDisplay.h"
#include "game/board/BoardTables.h"
#include "game/board/BoardView.h"
#include "game/board/Coil.h"
#include "game/board/CoilShades.h"
#include "game/board/ColourSymbols.h"
#include "game/board/SewingCoilFX.h"
#include "game/core/GlobalValues.h"
#include "game/level/BoardTemplates.h"
#include "game/leveldata/PaletteAsset.h"
#include "game/scenes/GameArt.h"
#include "game/settings/SettingToggles.h"
#include "tests/support/GameFixture.h"
#include "tests/support/Pixels.h"

using namespace loom;
using engine::Color;
using engine::Node;
using engine::Vec3;

namespace {

// Colour-vision simulation on linear RGB: the full-severity matrices of Machado, Oliveira and
// Fernandes (2009) for the three dichromacies, and plain luminance for grey.
using Matrix = std::array<std::array<float, 3>, 3>;
struct Sight {
  const char* name;
  Matrix m;
};
constexpr float kY[3] = {0.2126f, 0.7152f, 0.0722f};
const Sight kSights[] = {
    {"normal", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"protanopia", {{{0.152286f, 1.052583f, -0.204868f}, {0.114503f, 0.786281f, 0.099216f},
                     {-0.003882f, -0.048116f, 1.051998f}}}},
    {"deuteranopia", {{{0.367322f, 0.860646f, -0.227968f}, {0.280085f, 0.672501f, 0.047413f},
                       {-0.011820f, 0.042940f, 0.968881f}}}},
    {"tritanopia", {{{1.255528f, -0.076749f, -0.178779f}, {-0.078411f, 0.930809f, 0.147602f},
                     {0.004733f, 0.691367f, 0.303900f}}}},
    {"greyscale", {{{kY[0], kY[1], kY[2]}, {kY[0], kY[1], kY[2]}, {kY[0], kY[1], kY[2]}}}},
};

float Linear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }

// What an eye of that sight takes in of a drawn pixel, as relative luminance.
float SeenLuminance(const Sight& s, Color c) {
  const float rgb[3] = {Linear(c.r), Linear(c.g), Linear(c.b)};
  float out = 0;
  for (int i = 0; i < 3; ++i) {
    float v = 0;
    for (int j = 0; j < 3; ++j) v += s.m[i][j] * rgb[j];
    out += kY[i] * std::clamp(v, 0.f, 1.f);
  }
  return out;
}

constexpr int kGrid = 24;  // samples across the token's ink area

class ColourSymbolsTest : public loomtest::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    GameArt::RegisterAll();
    palette = PaletteAsset::LoadResource();
    ASSERT_TRUE(palette);
    for (std::size_t i = 0; i < palette->Items.size(); ++i) {
      const auto& it = palette->Items[i];
      host.CoilActiveMaterials.push_back(engine::ArtRegistry::GetMaterial(it.Material));
      host.CoilUnactiveMaterials.push_back(engine::ArtRegistry::GetMaterial(it.InActiveMaterial));
      host.outlineInactiveColors.push_back(it.Outline_InActiveColor);
      host.paletteItems.push_back(static_cast<int>(i));
    }
    BoardHost::instance = &host;
    ASSERT_TRUE(engine::Graphics::OpenOffscreen({240, 240, 2}));
    Node* camNode = Node::Create("Main Camera");
    camNode->SetTag(engine::Camera::kPrimaryTag);
    cam = camNode->Add<engine::Camera>();
    cam->SetClearColor(Color::Hex(0xF3DDB8));
  }
  void TearDown() override {
    BoardHost::instance = nullptr;
    GameFixture::TearDown();
  }

  // Palette item `item`'s coil, open or closed, alone under a camera close on it.
  Coil* Draw(int item, bool open, std::unique_ptr<engine::RgbaImage>& img) {
    if (piece) engine::Destroy(piece);
    piece = BoardTemplates::CoilPiece()(nullptr);
    Coil* coil = piece->Get<Coil>();
    coil->Init(item, open);
    engine::Loop::StepSeconds(0.6f);  // the flex settles
    BoardView::Apply(*cam, {0, 0.45f, 0}, 0.55f);
    auto shot = engine::Graphics::Capture();
    img = shot ? std::make_unique<engine::RgbaImage>(std::move(*shot)) : nullptr;
    return coil;
  }

  // The token's ink area read from the picture: per grid cell, the luminance `sight` sees.
  std::vector<float> ReadToken(const engine::RgbaImage& img, const Coil& coil, const Sight& sight) {
    const engine::Transform& t = coil._symbol->transform();
    const Vec3 centre = t.position();
    const float half = 0.3f * ColourSymbols::kTokenUnits * t.worldScale().x;  // the ink area
    std::vector<float> seen;
    for (int gy = 0; gy < kGrid; ++gy)
      for (int gx = 0; gx < kGrid; ++gx) {
        const float u = (gx + 0.5f) / kGrid * 2 - 1, v = 1 - (gy + 0.5f) / kGrid * 2;
        // Flat on top: the shape's up is the board's far side (+z).
        seen.push_back(SeenLuminance(sight, loomtest::PixelOf(img, *cam, centre + Vec3{u * half, 0, v * half})));
      }
    return seen;
  }

  // Ink or not, split halfway between the darkest and the lightest sample.
  static std::vector<bool> Ink(const std::vector<float>& seen) {
    const auto [lo, hi] = std::minmax_element(seen.begin(), seen.end());
    const float cut = (*lo + *hi) / 2;
    std::vector<bool> ink;
    for (float s : seen) ink.push_back(s < cut);
    return ink;
  }

  // The share of the two shapes' union that only one of them covers.
  static float Apart(const std::vector<bool>& a, const std::vector<bool>& b) {
    int either = 0, one = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
      either += a[i] || b[i];
      one += a[i] != b[i];
    }
    return either ? static_cast<float>(one) / either : 0.f;
  }

  // How well the drawn luminance matches a shape's coverage: 1 a perfect match (dark where it
  // covers), 0 none.
  static float Match(const std::vector<float>& seen, const std::vector<float>& cover) {
    const float n = static_cast<float>(seen.size());
    float ms = 0, mc = 0;
    for (std::size_t i = 0; i < seen.size(); ++i) ms += seen[i] / n, mc += cover[i] / n;
    float sc = 0, ss = 0, cc = 0;
    for (std::size_t i = 0; i < seen.size(); ++i) {
      const float a = ms - seen[i], b = cover[i] - mc;  // darkness against coverage
      sc += a * b, ss += a * a, cc += b * b;
    }
    return ss > 0 && cc > 0 ? sc / std::sqrt(ss * cc) : 0.f;
  }

  // The thread's colour on the coil's front (lit, between the bands), averaged in OKLab.
  Oklab Thread(const engine::RgbaImage& img, const Coil& coil) {
    const engine::Transform& body = coil.node()->child(0)->transform();
    const Vec3 s = body.worldScale();
    Oklab sum;
    int n = 0;
    for (float x = -0.2f; x <= 0.2f; x += 0.05f)
      for (float y = 0.12f; y <= 0.45f; y += 0.03f) {
        const float z = -std::sqrt(std::max(0.f, 0.39f * 0.39f - x * x));
        const Oklab p = CoilShades::ToOklab(loomtest::PixelOf(img, *cam, body.position() + Vec3{x * s.x, y * s.y, z * s.z}));
        sum.L += p.L, sum.a += p.a, sum.b += p.b, ++n;
      }
    return {sum.L / n, sum.a / n, sum.b / n};
  }

  std::unique_ptr<PaletteAsset> palette;
  BoardTables host;
  engine::Camera* cam = nullptr;
  Node* piece = nullptr;
};

TEST_F(ColourSymbolsTest, EveryColourKeepsAShapeOfItsOwnInEverySight) {
  GlobalValues::SetColourSymbols(true);
  const int n = static_cast<int>(palette->Items.size());
  ASSERT_LE(n, ColourSymbols::kShapeCount) << "more palette colours than shapes";
  const char* keep = std::getenv("LOOM_SYMBOLS_SHOT");  // a sheet of the drawn coils
  engine::RgbaImage sheet(240 * 6, 240 * ((2 * n + 5) / 6));
  for (bool open : {true, false}) {
    std::vector<std::vector<std::vector<bool>>> shapes(std::size(kSights));  // sight, item
    for (int item = 0; item < n; ++item) {
      std::unique_ptr<engine::RgbaImage> img;
      Coil* coil = Draw(item, open, img);
      ASSERT_TRUE(img);
      ASSERT_TRUE(coil->_symbol && coil->_symbol->shown()) << "item " << item;
      if (keep) {
        const int k = item + (open ? 0 : n);
        for (int y = 0; y < 240; ++y)
          std::memcpy(sheet.At((k % 6) * 240, (k / 6) * 240 + y), img->At(0, y), 240 * 4);
      }
      for (std::size_t s = 0; s < std::size(kSights); ++s) shapes[s].push_back(Ink(ReadToken(*img, *coil, kSights[s])));
      // What was read is the colour's own shape: it matches that shape better than any other
      // (correlation of the drawn darkness with each shape's coverage, blind to a soft edge).
      const std::vector<float> seen = ReadToken(*img, *coil, kSights[0]);
      std::vector<float> apart;
      for (int k = 0; k < ColourSymbols::kShapeCount; ++k)
        apart.push_back(-Match(seen, ColourSymbols::Coverage(static_cast<SymbolShape>(k), kGrid)));
      const auto nearest = static_cast<SymbolShape>(std::min_element(apart.begin(), apart.end()) - apart.begin());
      EXPECT_EQ(nearest, ColourSymbols::ShapeOf(item))
          << palette->Items[static_cast<std::size_t>(item)].Material << " shows a " << ColourSymbols::Name(nearest)
          << ", not its " << ColourSymbols::Name(ColourSymbols::ShapeOf(item));
    }
    for (std::size_t s = 0; s < std::size(kSights); ++s)
      for (int a = 0; a < n; ++a)
        for (int b = a + 1; b < n; ++b)
          EXPECT_GT(Apart(shapes[s][a], shapes[s][b]), 0.25f)
              << kSights[s].name << (open ? ", open: " : ", closed: ")
              << palette->Items[static_cast<std::size_t>(a)].Material << " and "
              << palette->Items[static_cast<std::size_t>(b)].Material << " look alike";
  }
  if (keep) engine::Png::Save(sheet, keep);
}

TEST_F(ColourSymbolsTest, AClosedCoilKeepsItsColoursHue) {
  const int n = static_cast<int>(palette->Items.size());
  std::vector<Oklab> open, closed;
  for (int item = 0; item < n; ++item) {
    std::unique_ptr<engine::RgbaImage> img;
    const Coil* c = Draw(item, true, img);
    ASSERT_TRUE(img);
    open.push_back(Thread(*img, *c));
    c = Draw(item, false, img);
    closed.push_back(Thread(*img, *c));
  }
  constexpr float kNeutral = 0.035f;  // below this chroma a colour is a grey
  std::vector<int> chromatic;
  for (int i = 0; i < n; ++i) {
    const std::string& name = palette->Items[static_cast<std::size_t>(i)].Material;
    if (open[i].Chroma() < kNeutral) {
      EXPECT_LT(closed[i].Chroma(), kNeutral * 1.5f) << name << " closed takes on a colour";
      continue;
    }
    chromatic.push_back(i);
    float dh = std::fabs(open[i].HueDegrees() - closed[i].HueDegrees());
    dh = std::min(dh, 360 - dh);
    EXPECT_LT(dh, 12.f) << name << ": hue " << open[i].HueDegrees() << " open, " << closed[i].HueDegrees() << " closed";
    EXPECT_GT(closed[i].Chroma(), 0.6f * open[i].Chroma()) << name << " closed is greyed";
    EXPECT_LT(closed[i].L, open[i].L) << name << " closed is not darker than open";
  }
  // Round the colour wheel the colours come in the same order closed as open.
  auto order = [&](const std::vector<Oklab>& look) {
    std::vector<int> v = chromatic;
    std::sort(v.begin(), v.end(), [&](int a, int b) { return look[a].HueDegrees() < look[b].HueDegrees(); });
    return v;
  };
  std::vector<int> o = order(open), c = order(closed);
  auto start = std::find(c.begin(), c.end(), o.front());
  std::rotate(c.begin(), start, c.end());
  EXPECT_EQ(o, c) << "the hue order changes when the coils close";
  // Closed, every two colours stay about as far apart as open.
  for (int a = 0; a < n; ++a)
    for (int b = a + 1; b < n; ++b) {
      auto dist = [](Oklab p, Oklab q) { return std::hypot(p.L - q.L, p.a - q.a, p.b - q.b); };
      EXPECT_GT(dist(closed[a], closed[b]), 0.6f * dist(open[a], open[b]))
          << palette->Items[static_cast<std::size_t>(a)].Material << " and "
          << palette->Items[static_cast<std::size_t>(b)].Material << " come together closed";
    }
}

TEST_F(ColourSymbolsTest, TheSettingIsOffAtFirstKeptAcrossARestartAndFollowedLive) {
  EXPECT_FALSE(GlobalValues::ColourSymbols());
  std::unique_ptr<engine::RgbaImage> img;
  Coil* coil = Draw(6, false, img);
  SewingCoilFX* spool = SewingCoilFX::Create(Node::Create("Deck"));
  spool->Init(13);
  EXPECT_FALSE(coil->_symbol->shown());
  EXPECT_FALSE(spool->symbol->shown());

  EXPECT_TRUE(SettingToggles::ToggleColourSymbols());
  EXPECT_TRUE(coil->_symbol->shown());
  EXPECT_TRUE(spool->symbol->shown());
  EXPECT_EQ(coil->_symbol->node()->Get<engine::SpriteDisplay>()->sprite(), ColourSymbols::Sprite(6));
  EXPECT_EQ(spool->symbol->item(), 13);

  ReopenStore();  // as a restart would
  EXPECT_TRUE(GlobalValues::ColourSymbols());
  EXPECT_FALSE(SettingToggles::ToggleColourSymbols());
  EXPECT_FALSE(coil->_symbol->shown());
  EXPECT_FALSE(spool->symbol->shown());
  ReopenStore();
  EXPECT_FALSE(GlobalValues::ColourSymbols());
}

TEST_F(ColourSymbolsTest, ATokenThatWasNeverShownLetsGoOfTheSettingWhenDestroyed) {
  const std::size_t before = GlobalValues::ColourSymbolsChanged.Count();
  Node* pool = Node::Create("Pool");
  pool->SetShown(false);
  SewingCoilFX* spool = SewingCoilFX::Create(pool);
  spool->Init(2);  // dressed while hidden, as the deck's pool does
  EXPECT_EQ(GlobalValues::ColourSymbolsChanged.Count(), before + 1);
  engine::Destroy(pool);
  engine::Loop::Step();
  EXPECT_EQ(GlobalValues::ColourSymbolsChanged.Count(), before);
  SettingToggles::ToggleColourSymbols();  // reaches no dead token
}

TEST(ColourSymbolsNames, AColourWordNamesItsPaletteItem) {
  EXPECT_EQ(ColourSymbols::ItemNamed("red"), 6);
  EXPECT_EQ(ColourSymbols::ItemNamed("Sky"), 14);
  EXPECT_EQ(ColourSymbols::ItemNamed("coil"), -1);
}

}  // namespace
