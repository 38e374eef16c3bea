// UI shapes: painted once per look, recorded, and painted ahead from a record with the same
// pixels as when painted on demand.
#include "engine/ui/UiShapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"

using namespace engine;

namespace {

ShapeStyle Panel() {
  ShapeStyle s = ShapeStyle::Gradient(Color::Hex(0xFFD75A), Color::Hex(0xF39A2B));
  s.outline = 3;
  s.gloss = 0.5f;
  s.bevel = 0.333333343f;  // not short in decimal: the record must keep it exactly
  return s;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// Every kind of shape once.
std::vector<SpritePtr> AskForAll() {
  return {UiShapes::RoundedRect(24, Panel()), UiShapes::Circle(40, Panel()),
          UiShapes::Ring(40, 5.5f, Panel()), UiShapes::Glow(Color::Hex(0x88CCFF), 0.3f),
          UiShapes::SoftShadow(20, 8)};
}

}  // namespace

TEST(UiShapes, PaintedAheadFromARecordTheyMatchThoseOnDemand) {
  UiShapes::Clear();
  const auto onDemand = AskForAll();
  EXPECT_EQ(UiShapes::RoundedRect(24, Panel()), onDemand[0]);  // cached: painted once
  const std::string record = UiShapes::Record();
  EXPECT_EQ(std::count(record.begin(), record.end(), '\n'), 5);

  UiShapes::Clear();
  EXPECT_EQ(UiShapes::Record(), "");
  EXPECT_EQ(UiShapes::PaintAhead(record, "shapes.txt"), 5);
  UiShapes::FinishPaintingAhead();
  const auto ahead = AskForAll();
  for (std::size_t i = 0; i < ahead.size(); ++i) {
    const RgbaImage& want = onDemand[i]->texture()->image();
    const RgbaImage& got = ahead[i]->texture()->image();
    ASSERT_EQ(got.width, want.width) << i;
    EXPECT_EQ(got.pixels, want.pixels) << i;
    EXPECT_EQ(ahead[i]->border(), onDemand[i]->border()) << i;
  }
  // This run's shapes are the record again, once each.
  EXPECT_EQ(UiShapes::Record(), record);
  UiShapes::Clear();
}

TEST(UiShapes, AShortRunKeepsTheRecordsOtherShapesAndBadLinesAreNamed) {
  UiShapes::Clear();
  AskForAll();
  const std::string record = UiShapes::Record();
  UiShapes::Clear();

  LogCapture log;
  const std::string damaged = record + "rrect 12 0 1 1\nstar 1 2\n";
  EXPECT_EQ(UiShapes::PaintAhead(damaged, "data/shapes.txt"), 5);
  EXPECT_TRUE(log.Contains("data/shapes.txt:6: not a shape, skipped: rrect 12 0 1 1", LogLevel::Warning));
  EXPECT_TRUE(log.Contains("data/shapes.txt:7: not a shape, skipped: star 1 2", LogLevel::Warning));
  // Asked for meanwhile (painted ahead or not, the same sprite comes back).
  UiShapes::Circle(40, Panel());
  UiShapes::FinishPaintingAhead();
  // The circle this run asked for first, then the record's others in their order.
  auto lines = Lines(record);
  std::swap(lines[0], lines[1]);
  EXPECT_EQ(Lines(UiShapes::Record()), lines);
  UiShapes::Clear();
}
