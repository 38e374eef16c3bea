/*
 * Checks how a line of text is bent by shifting its glyph vertices up or down while their x stays
 * put. Several tests lay out the same string twice, once flat and once curved, and compare the
 * vertices index by index, so both labels need equal settings. The expected lift comes from circle
 * geometry or from OffsetAt, which is itself tested against fixed numbers. The bend has to hold
 * after a direct refresh, after a text change picked up on the next frame, and after a relayout.
 */
#include <cmath>
#include <vector>

#include "FxFixture.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/ui/fx/CurvedWordline.h"

using namespace engine;
using namespace loom;
using Mode = CurvedWordline::CurveMode;

namespace {

struct Vertex {
  float x, y;
};

// Every glyph vertex (fill and outline) in glyph order.
std::vector<Vertex> Vertices(Text* t) {
  // The positions are copied out, so a list taken earlier stays as it was when the mesh is bent or
  // laid out again. Invisible glyphs are skipped, for flat and curved text alike, which keeps the
  // indices matched.
  std::vector<Vertex> out;
  TextMesh& m = t->glyphMesh();
  for (int i = 0; i < static_cast<int>(m.glyphs.size()); ++i)
    if (m.glyphs[static_cast<size_t>(i)].visible)
      m.ForEachVertex(i, [&](TextVertex& v) { out.push_back({v.x, v.y}); });
  return out;
}

class CurvedWordlineTest : public FxFixture {
 protected:
  // Curved and flat labels both come from here, so that font, box and outline cannot differ and
  // each height difference is due to the bend.
  Text* MakeText(const char* name, const std::string& s) {
    Text* t = ui::Label(canvasNode, name, s, 64, Color::White(), {0, 0}, {900, 120}, FontWeight::Black);
    ui::Outlined(t, Color::Black(), 4, false);
    return t;
  }
  // A flat twin of the curved text, laid out the same.
  Text* Flat(const std::string& s) { return MakeText("Flat", s); }
  // The component is added while the node is hidden, so the node is shown again only once it is in
  // place.
  CurvedWordline* Curve(Text* t) {
    t->node()->SetShown(false);
    auto* c = t->node()->Add<CurvedWordline>();
    t->node()->SetShown(true);
    return c;
  }
};

// Radius mode puts each vertex on a circle of |R| whose lowest (or highest) point is the
// text's centre: positive radii lift the ends, negative ones lower them; |R| ≤ 0.1 is flat.
TEST_F(CurvedWordlineTest, RadiusPutsTheGlyphsOnTheArc) {
  const std::string s = "CURVED TITLE";
  Text* flatText = Flat(s);
  const std::vector<Vertex> flat = Vertices(flatText);
  // The arc is centred on the middle of the glyph bounds, not of the label's box.
  const float cx = (flatText->glyphMesh().bounds.x0 + flatText->glyphMesh().bounds.x1) / 2;
  const float halfWidth = flatText->glyphMesh().bounds.Width() / 2;
  // Below 400, the smallest radius in the table that bends, each glyph lies within the circle's
  // reach and the equation below holds. Above 150 the bend is plain to see: at radius 400 a vertex
  // 150 from the centre rises by 400 - sqrt(400² - 150²), about 29.
  ASSERT_GT(halfWidth, 150);
  ASSERT_LT(halfWidth, 400);

  struct Case {
    // The two rows with radius 400 differ only in arcAngle and must pass the same check. The last
    // two rows test the flat range at its limit, 0.1, and inside it with a negative radius.
    float radius, arcAngle;
  } cases[] = {{400, 30}, {400, 90}, {1500, 30}, {-400, 30}, {-1500, 10}, {0.1f, 30}, {-0.05f, 30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "radius " << c.radius << " arc " << c.arcAngle);
    Text* t = MakeText("Curved", s);
    CurvedWordline* curve = Curve(t);
    curve->curveRadius = c.radius;
    curve->arcAngle = c.arcAngle;  // does not take part in the bend
    curve->RefreshCurve();
    const std::vector<Vertex> bent = Vertices(t);
    ASSERT_EQ(bent.size(), flat.size());
    for (size_t i = 0; i < bent.size(); ++i) {
      ASSERT_FLOAT_EQ(bent[i].x, flat[i].x);
      float dy = bent[i].y - flat[i].y, dx = bent[i].x - cx;
      if (std::fabs(c.radius) <= 0.1f) {
        EXPECT_EQ(dy, 0.f);
        continue;
      }
      // On the circle through (cx, flat y) with its centre |R| above (R > 0) or below.
      float R = c.radius;
      // With R = 400 and dx = 240 the lift is 80, since 240² + (80 - 400)² = 400². The tolerance
      // applies to squared lengths, so 0.05 R allows about 0.025 units of distance from the
      // circle.
      EXPECT_NEAR(dx * dx + (dy - R) * (dy - R), R * R, std::fabs(R) * 0.05f);
      EXPECT_TRUE(R > 0 ? dy >= 0 : dy <= 0);
    }
    Destroy(t->node());
    Loop::Step(0);
  }
}

// Narrower than the text, the circle cannot reach the outer glyphs: they hold the height of
// the circle's end, continuous with the arc.
TEST_F(CurvedWordlineTest, RadiusSmallerThanTheTextHoldsTheOuterGlyphsAtTheArcsEnd) {
  Text* t = MakeText("Curved", "CURVED TITLE");
  CurvedWordline* curve = Curve(t);
  curve->curveRadius = 100;
  curve->RefreshCurve();
  const TextRect b = t->glyphMesh().bounds;
  // The text's ends lie more than 100 from its centre, where R² - dx² would be negative and its
  // root not a number. Holding dx at 100 gives 100 - 0 = 100, the same lift as at cx + 100 below.
  EXPECT_FLOAT_EQ(curve->OffsetAt(b.x0, b.x0, b.x1), 100);
  EXPECT_FLOAT_EQ(curve->OffsetAt(b.x1, b.x0, b.x1), 100);
  float cx = (b.x0 + b.x1) / 2;
  EXPECT_FLOAT_EQ(curve->OffsetAt(cx + 100, b.x0, b.x1), 100);
  EXPECT_FLOAT_EQ(curve->OffsetAt(cx, b.x0, b.x1), 0);
  for (const Vertex& v : Vertices(t)) EXPECT_TRUE(std::isfinite(v.y));
}

TEST_F(CurvedWordlineTest, BezierAndSineProfilesAcrossTheWidth) {
  CurvedWordline c;
  struct Case {
    Mode mode;
    float a, b, amplitude, frequency;
    float t;       // place across the width
    // The Bézier rows agree with 100 times the blend of the two control heights: 0.5 and -0.5 give
    // 50 at the start, 0 halfway and -50 at the end. The sine rows agree with amplitude * sin(2π *
    // frequency * t): 10, 0.5 and t = 0.5 give 10. Mode 7 is no known mode and must give 0
    // whatever the settings.
    float offset;  // expected
  } cases[] = {
      {Mode::Bézier, 0.5f, -0.5f, 0, 0, 0, 50},      {Mode::Bézier, 0.5f, -0.5f, 0, 0, 1, -50},
      {Mode::Bézier, 0.5f, -0.5f, 0, 0, 0.5f, 0},    {Mode::Bézier, 0.2f, 0.2f, 0, 0, 0.3f, 20},
      {Mode::Bézier, 1, 0, 0, 0, 0.5f, 50},          {Mode::SineWave, 0, 0, 10, 0.5f, 0.5f, 10},
      {Mode::SineWave, 0, 0, 10, 0.5f, 1, 0},        {Mode::SineWave, 0, 0, 8, 1, 0.25f, 8},
      {Mode::SineWave, 0, 0, 8, 1, 0.75f, -8},       {static_cast<Mode>(7), 1, 1, 10, 1, 0.25f, 0},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(::testing::Message() << "mode " << static_cast<int>(k.mode) << " t " << k.t);
    c.mode = k.mode;
    c.bézierControl1 = {0.9f, k.a};  // x is not used
    c.bézierControl2 = {0.1f, k.b};
    c.sineAmplitude = k.amplitude;
    c.sineFrequency = k.frequency;
    // The line runs from 100 to 400, so t = 0.25 stands for x = 175.
    EXPECT_NEAR(c.OffsetAt(100 + 300 * k.t, 100, 400), k.offset, 1e-3f);
    // A text of no width bends everything as if it stood halfway.
    float half = c.OffsetAt(250, 100, 400);
    // With both ends at 7 there is no width to divide by, so the place counts as t = 0.5, wherever
    // x lies.
    EXPECT_NEAR(c.OffsetAt(-40, 7, 7), k.mode == Mode::Radius ? 0 : half, 1e-4f);
  }
}

TEST_F(CurvedWordlineTest, ReBendsAChangedTextNextFrameAndIgnoresTheSameText) {
  Text* t = MakeText("Curved", "LEVEL");
  CurvedWordline* curve = Curve(t);
  curve->mode = Mode::SineWave;
  curve->sineAmplitude = 30;
  curve->RefreshCurve();
  Loop::Step();
  // _previousText holds the text last bent; a difference from the label's text is what calls for a
  // new bend.
  EXPECT_EQ(curve->_previousText, "LEVEL");

  t->SetText("LEVEL COMPLETE");
  Loop::Step();
  EXPECT_EQ(curve->_previousText, "LEVEL COMPLETE");
  Text* flatText = Flat("LEVEL COMPLETE");
  const std::vector<Vertex> flat = Vertices(flatText);
  const TextRect b = flatText->glyphMesh().bounds;
  std::vector<Vertex> bent = Vertices(t);
  ASSERT_EQ(bent.size(), flat.size());
  // Guards against an empty pass: at least one vertex must have shifted by more than 1.
  bool moved = false;
  for (size_t i = 0; i < bent.size(); ++i) {
    EXPECT_NEAR(bent[i].y - flat[i].y, curve->OffsetAt(flat[i].x, b.x0, b.x1), 1e-3f);
    moved = moved || std::fabs(bent[i].y - flat[i].y) > 1;
  }
  EXPECT_TRUE(moved);

  const uint64_t version = t->glyphMesh().version;
  t->SetText("LEVEL COMPLETE");
  Loop::Step();
  EXPECT_EQ(t->glyphMesh().version, version);  // nothing was rebuilt or rewritten

  // Refreshing again never bends twice.
  curve->RefreshCurve();
  curve->RefreshCurve();
  bent = Vertices(t);
  for (size_t i = 0; i < bent.size(); ++i)
    EXPECT_NEAR(bent[i].y - flat[i].y, curve->OffsetAt(flat[i].x, b.x0, b.x1), 1e-3f);
}

TEST_F(CurvedWordlineTest, ABendSurvivesARelayoutItDidNotAskFor) {
  Text* t = MakeText("Curved", "SPIN WHEEL");
  CurvedWordline* curve = Curve(t);
  const std::vector<Vertex> flatBefore = Vertices(Flat("SPIN WHEEL"));
  // Neither the text nor a curve setting changes and no frame is stepped, so the bend has to be
  // put back as part of the layout itself.
  t->node()->transformAs<BoxTransform>()->SetSizeOffset({1000, 140});  // a new rect: relaid out
  Text* flatText = Flat("SPIN WHEEL");
  flatText->node()->transformAs<BoxTransform>()->SetSizeOffset({1000, 140});
  const std::vector<Vertex> flat = Vertices(flatText);
  const TextRect b = flatText->glyphMesh().bounds;
  const std::vector<Vertex> bent = Vertices(t);
  ASSERT_EQ(bent.size(), flat.size());
  for (size_t i = 0; i < bent.size(); ++i)
    EXPECT_NEAR(bent[i].y - flat[i].y, curve->OffsetAt(flat[i].x, b.x0, b.x1), 1e-3f);
  EXPECT_EQ(flatBefore.size(), flat.size());
}

TEST_F(CurvedWordlineTest, ResetRestoresTheInitialSettingsAndEmptyTextIsHarmless) {
  Text* t = MakeText("Curved", "");
  CurvedWordline* curve = Curve(t);
  curve->RefreshCurve();
  EXPECT_TRUE(Vertices(t).empty());
  // Each setting is moved off its initial value first, so a field that ResetCurve missed would
  // show up below.
  curve->mode = Mode::SineWave;
  curve->curveRadius = -3;
  curve->arcAngle = 1;
  curve->bézierControl1 = {0, 0};
  curve->bézierControl2 = {0, 0};
  curve->sineAmplitude = 1;
  curve->sineFrequency = 4;
  curve->ResetCurve();
  EXPECT_EQ(curve->mode, Mode::Radius);
  EXPECT_EQ(curve->curveRadius, 100);
  EXPECT_EQ(curve->arcAngle, 30);
  EXPECT_EQ(curve->bézierControl1, Vec2(0.25f, 0.5f));
  EXPECT_EQ(curve->bézierControl2, Vec2(0.75f, -0.5f));
  EXPECT_EQ(curve->sineAmplitude, 10);
  EXPECT_EQ(curve->sineFrequency, 0.5f);

  // Without any text element it does nothing.
  Node* bare = Node::CreateWith<BoxTransform>("Bare", canvasNode);
  // With no Text on the node there is no mesh to bend; both the direct refresh and the frame
  // update must cope with that.
  auto* lone = bare->Add<CurvedWordline>();
  lone->RefreshCurve();
  Loop::Step();
}

}  // namespace
