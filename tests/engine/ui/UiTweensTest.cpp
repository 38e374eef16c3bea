/*
 * Runs the tween shortcuts on one UI node, stepping the loop by seconds and reading the values
 * back. The same elements are then tweened again, to be killed by their target or to end with
 * their node.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"

using namespace engine;

class UiTweensTest : public UiFixture {};

TEST_F(UiTweensTest, ShortcutsMoveTheirElementAndDieWithIt) {
  Node* n = Ui("Panel");
  BoxTransform* rt = Rt(n);
  rt->SetAnchoredPosition({40, 0});
  auto* img = n->Add<Image>();
  img->SetMode(Image::Mode::Fill);
  img->SetFillAmount(0);
  auto* group = n->Add<UiGroup>();

  TweenAnchorPosY(rt, 500, 0.5f).Eased(Ease::Linear);
  TweenFill(img, 1, 0.5f).Eased(Ease::Linear);
  TweenFade(group, 0, 0.5f);
  Loop::StepSeconds(0.25f);
  // Halfway through a linear half second, Y is about 250; the margin of 20 allows for whole
  // frames.
  EXPECT_NEAR(rt->anchoredPosition().y, 250, 20);
  EXPECT_FLOAT_EQ(rt->anchoredPosition().x, 40);  // only its axis
  EXPECT_NEAR(img->fillAmount(), 0.5f, 0.05f);
  Loop::StepSeconds(0.3f);
  EXPECT_FLOAT_EQ(rt->anchoredPosition().y, 500);
  EXPECT_FLOAT_EQ(img->fillAmount(), 1);
  EXPECT_FLOAT_EQ(group->alpha(), 0);

  // Killed by the element they were made on.
  TweenSize(rt, {400, 400}, 1);
  TweenFade(img, 0, 1);
  Loop::StepSeconds(0.2f);
  // The count is 1: the earlier tweens on these elements have finished.
  EXPECT_EQ(KillTweens(rt), 1);
  EXPECT_EQ(KillTweens(img), 1);
  Vec2 size = rt->sizeOffset();
  Loop::StepSeconds(1);
  EXPECT_EQ(rt->sizeOffset(), size);
  // Ended silently with their node.
  TweenAnchorPos(rt, {0, 0}, 1);
  // Steps past the tween's full second, so it would run on a destroyed node if it survived.
  Destroy(n);
  Loop::StepSeconds(1.2f);
}
