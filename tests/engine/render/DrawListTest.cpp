/*
 * Checks how a draw list batches rectangles into commands, and how clips nest and survive being
 * appended to another list. Texture, blend mode and clip are the state that splits commands.
 */
#include <gtest/gtest.h>

#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"

using namespace engine;

TEST(DrawListTest, RunsWithTheSameStateShareOneCommand) {
  Texture a(4, 4), b(4, 4);
  DrawList list;
  list.AddRect({0, 0, 10, 10}, Color::White(), &a);
  list.AddRect({10, 0, 10, 10}, Color::White(), &a);
  list.AddRect({20, 0, 10, 10}, Color::White(), &b);
  list.AddRect({30, 0, 10, 10}, Color::White(), &b, {0, 0, 1, 1}, BlendMode::Additive);
  list.PushClip({0, 0, 50, 50});
  list.AddRect({40, 0, 10, 10}, Color::White(), &b, {0, 0, 1, 1}, BlendMode::Additive);
  list.PopClip();
  // Both rects with texture a merge into 2 × 6 = 12 indices; the new texture, the blend mode and
  // the clip then start one command each.
  ASSERT_EQ(list.commands().size(), 4u);
  EXPECT_EQ(list.commands()[0].indexCount, 12u);
  EXPECT_EQ(list.commands()[1].texture, &b);
  EXPECT_TRUE(list.commands()[3].clipped);
  EXPECT_EQ(list.triangleCount(), 10u);
}

TEST(DrawListTest, NestedClipsIntersectAndAppendKeepsGeometry) {
  DrawList inner;
  inner.PushClip({0, 0, 100, 100});
  inner.PushClip({50, 50, 100, 100});
  // 0 to 100 and 50 to 150 overlap from 50 to 100 on both axes.
  EXPECT_EQ(inner.currentClip(), (Rect{50, 50, 50, 50}));
  inner.AddRect({60, 60, 5, 5}, {1, 0, 0, 1});
  inner.PopClip();
  inner.PopClip();
  EXPECT_FALSE(inner.clipping());

  DrawList outer;
  outer.AddRect({0, 0, 1, 1}, Color::White());
  outer.Append(inner);
  ASSERT_EQ(outer.commands().size(), 2u);
  EXPECT_EQ(outer.commands()[1].clip, (Rect{50, 50, 50, 50}));
  // Indices of the appended quad point at its own vertices.
  const auto& c = outer.commands()[1];
  // The outer quad ends at x = 1, so an index not shifted past its vertices would fail here.
  for (std::uint32_t i = 0; i < c.indexCount; ++i) {
    const DrawVertex& v = outer.vertices()[outer.indices()[c.firstIndex + i]];
    EXPECT_GE(v.x, 60);
    EXPECT_EQ(v.color, (Color32{255, 0, 0, 255}));
  }
}
