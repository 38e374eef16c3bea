#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiLayout.h"

using namespace engine;

namespace {

class LayoutTest : public UiFixture {
 protected:
  // Bottom edge and left edge of a child in its parent's space.
  static Vec2 Corner(Node* n) {
    BoxTransform* rt = Rt(n);
    return rt->localPosition().xy() + Vec2{rt->rect().x, rt->rect().y};
  }
};

}  // namespace

TEST_F(LayoutTest, GridFromTheBottomWithABottomInset) {
  // A level-path column: one cell wide, first cell at the bottom, lifted by the inset; the
  // content grows with its cells.
  Node* content = Ui("Content");
  Rt(content)->SetAnchors({0, 0}, {1, 0});
  Rt(content)->SetPivot({0.5f, 0});
  Rt(content)->SetSizeOffset({0, 0});
  auto* grid = content->Add<GridLayout>();
  grid->SetCellSize({200, 100});
  grid->SetSpacing({0, 20});
  grid->SetLimit(GridLayout::Limit::Columns, 1);
  grid->SetFirstCorner(GridLayout::Corner::BottomLeft);
  grid->SetBlockAlignment(GridLayout::Alignment::BottomCenter);
  grid->SetPaddingBottom(400);
  grid->SetFit(GridLayout::Fit::Height);
  Node* cells[3];
  for (auto*& c : cells) c = Ui("Cell", content);

  Loop::Step();
  EXPECT_FLOAT_EQ(Rt(content)->rect().height, 400 + 3 * 100 + 2 * 20);
  float left = -100;  // centred in the 1080-wide content
  EXPECT_EQ(Corner(cells[0]), (Vec2{left, 400}));
  EXPECT_EQ(Corner(cells[1]), (Vec2{left, 520}));
  EXPECT_EQ(Corner(cells[2]), (Vec2{left, 640}));
  EXPECT_EQ(Rt(cells[0])->rect().size(), (Vec2{200, 100}));

  // Hidden cells leave the layout; new ones join it; both at the next rebuild.
  cells[0]->SetShown(false);
  Node* extra = Ui("Extra", content);
  Loop::Step();
  EXPECT_EQ(Corner(cells[1]), (Vec2{left, 400}));
  EXPECT_EQ(Corner(cells[2]), (Vec2{left, 520}));
  EXPECT_EQ(Corner(extra), (Vec2{left, 640}));

  // Without the inset the first cell sits on the bottom edge.
  grid->SetPaddingBottom(0);
  UiLayout::RebuildUnder(content);
  EXPECT_EQ(Corner(cells[1]), (Vec2{left, 0}));
}

TEST_F(LayoutTest, GridFillsRowsFromTheTopLeft) {
  Node* content = Ui("Content");
  Rt(content)->SetSizeOffset({320, 400});
  auto* grid = content->Add<GridLayout>();
  grid->SetCellSize({100, 50});
  grid->SetSpacing({10, 10});
  grid->SetPadding({5, 5, 5, 5});
  Node* cells[5];
  for (auto*& c : cells) c = Ui("Cell", content);
  UiLayout::RebuildUnder(content);
  // Two 100-wide cells with 10 between fit in 320 − 10 of padding; a third does not. The rect
  // is (−160, −200, 320, 400): the first cell's top-left corner is at (−155, 195).
  EXPECT_EQ(Corner(cells[0]), (Vec2{-155, 145}));
  EXPECT_EQ(Corner(cells[1]), (Vec2{-45, 145}));
  EXPECT_EQ(Corner(cells[2]), (Vec2{-155, 85}));
  EXPECT_EQ(Corner(cells[4]), (Vec2{-155, 25}));
}

TEST_F(LayoutTest, ScrollPositionAndContentPosition) {
  Node* view = Ui("View");
  Rt(view)->SetSizeOffset({400, 400});
  auto* scroll = view->Add<ScrollView>();
  Node* content = Ui("Content", view);
  Rt(content)->SetAnchors({0, 1}, {1, 1});
  Rt(content)->SetPivot({0.5f, 1});
  Rt(content)->SetSizeOffset({0, 1000});
  Rt(content)->SetAnchoredPosition({0, 0});
  scroll->SetContent(Rt(content));

  // Content top at the view's top: the top of the list shows.
  EXPECT_FLOAT_EQ(scroll->scrollY(), 1);
  Rt(content)->SetAnchoredPosition({0, 600});  // moved up by all it hides
  EXPECT_FLOAT_EQ(scroll->scrollY(), 0);
  Rt(content)->SetAnchoredPosition({0, 300});
  EXPECT_FLOAT_EQ(scroll->scrollY(), 0.5f);

  for (float v : {0.f, 0.25f, 1.f, 0.7f}) {
    scroll->SetScrollY(v);
    EXPECT_NEAR(Rt(content)->anchoredPosition().y, 600 * (1 - v), 1e-3f) << v;
    EXPECT_NEAR(scroll->scrollY(), v, 1e-5f);
  }
}

TEST_F(LayoutTest, DragWithInertiaAndElasticEdges) {
  Node* view = Ui("View");
  Rt(view)->SetSizeOffset({400, 400});
  auto* scroll = view->Add<ScrollView>();
  Node* content = Ui("Content", view);
  Rt(content)->Place({0.5f, 1}, {0, 0}, {400, 1000}, {0.5f, 1});
  scroll->SetContent(Rt(content));

  // Screen and canvas units agree at 1080 × 1920; the view's centre is (540, 960).
  PointerEvent e;
  auto drag = [&](float fromY, float toY, int steps) {
    e.position = {540, fromY};
    scroll->DragStarted(e);
    for (int i = 1; i <= steps; ++i) {
      e.position = {540, fromY + (toY - fromY) * i / steps};
      scroll->Dragged(e);
      scroll->Advance(1 / 60.f);
    }
    scroll->DragEnded(e);
  };

  // A quick upward fling keeps going after release, slows down and stops.
  drag(900, 1000, 5);
  float released = Rt(content)->anchoredPosition().y;
  EXPECT_NEAR(released, 100, 1e-3f);
  EXPECT_GT(scroll->velocity().y, 100);
  for (int i = 0; i < 30; ++i) scroll->Advance(1 / 60.f);
  EXPECT_GT(Rt(content)->anchoredPosition().y, released + 50);
  for (int i = 0; i < 600; ++i) scroll->Advance(1 / 60.f);
  EXPECT_EQ(scroll->velocity().y, 0);

  // Dragged past the top, the content gives less than the finger and springs back.
  scroll->SetScrollY(1);
  drag(900, 700, 4);
  float over = Rt(content)->anchoredPosition().y;
  EXPECT_LT(over, 0);
  EXPECT_GT(over, -200);
  for (int i = 0; i < 120; ++i) scroll->Advance(1 / 60.f);
  EXPECT_NEAR(Rt(content)->anchoredPosition().y, 0, 0.5f);

  // Disabled, it ignores drags.
  scroll->SetEnabled(false);
  drag(900, 1000, 3);
  EXPECT_NEAR(Rt(content)->anchoredPosition().y, 0, 0.5f);
}

TEST_F(LayoutTest, ListScaledToNothingHoldsStillAndBringsAnItemToTheCentre) {
  // A list on a card that pops in from a scale of 0: nothing on screen to measure by.
  Node* card = Ui("Card");
  Rt(card)->SetSizeOffset({400, 400});
  card->transform().SetLocalScale(Vec3::Zero());
  Node* view = Ui("View", card);
  Rt(view)->Stretch(0, 0, 0, 0);
  auto* scroll = view->Add<ScrollView>();
  Node* content = Ui("Content", view);
  Rt(content)->Place({0.5f, 1}, {0, 0}, {400, 1000}, {0.5f, 1});
  scroll->SetContent(Rt(content));
  Node* items[10];
  for (int i = 0; i < 10; ++i) {
    items[i] = Ui("Item", content);
    Rt(items[i])->Place({0.5f, 1}, {0, -100.f * i}, {400, 100}, {0.5f, 1});
  }

  for (int i = 0; i < 30; ++i) scroll->Advance(1 / 60.f);
  EXPECT_EQ(Rt(content)->anchoredPosition().y, 0) << "no spring from a scale of 0";

  struct Case { int item; float top; };  // the content's top above the view's
  for (Case c : {Case{5, 350}, Case{0, 0}, Case{9, 600}, Case{2, 50}}) {
    scroll->BringToCentre(*Rt(items[c.item]));
    EXPECT_NEAR(Rt(content)->anchoredPosition().y, c.top, 1e-3f) << c.item;
  }
  card->transform().SetLocalScale(Vec3::One());
  EXPECT_NEAR(scroll->scrollY(), 1 - 50.f / 600, 1e-5f);
  // Content shorter than the view stays put.
  Rt(content)->SetSizeOffset({400, 300});
  Rt(content)->SetAnchoredPosition({0, 0});
  scroll->BringToCentre(*Rt(items[2]));
  EXPECT_EQ(Rt(content)->anchoredPosition().y, 0);
}
