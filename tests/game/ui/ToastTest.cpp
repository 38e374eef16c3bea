/*
 * Checks the life of the one shared toast: shown with a text and a delay, counted down while the
 * loop is stepped, then hidden. The times step to just before and just after the delay, so a
 * changed delay or a countdown that fails to restart is noticed. Two scenes each build a toast,
 * which lets a scene load bring in a duplicate while the first is still counting.
 */
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/scenes/ToastTemplate.h"
#include "game/shell/Toast.h"
#include "tests/support/GameFixture.h"

using namespace loom;

namespace {

class ToastTest : public loomtest::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    engine::Scenes::Register("A", [] { BuildToast(nullptr); });
    engine::Scenes::Register("B", [] { BuildToast(nullptr); });
    engine::Scenes::LoadNow("A");
    engine::Loop::Step();
    toast = Toast::instance;
  }
  Toast* toast = nullptr;
};

TEST_F(ToastTest, StartsHiddenAndShowsForItsDelay) {
  ASSERT_NE(toast, nullptr);
  EXPECT_FALSE(toast->IsVisible());
  toast->Show("Not Enough Coins", 1.5f);
  EXPECT_TRUE(toast->IsVisible());
  EXPECT_EQ(toast->_text->text(), "Not Enough Coins");
  engine::Loop::StepSeconds(1.45f);
  EXPECT_TRUE(toast->IsVisible());
  engine::Loop::StepSeconds(0.1f);
  EXPECT_FALSE(toast->IsVisible());
}

TEST_F(ToastTest, SecondShowReplacesTextAndRestartsTheCountdown) {
  toast->Show("first", 1.5f);
  engine::Loop::StepSeconds(1.0f);
  toast->Show("second", 1.5f);
  EXPECT_EQ(toast->_text->text(), "second");
  // This is 2.0 s after the first call and 1.0 s after the second, whose own end comes at 2.5 s.
  engine::Loop::StepSeconds(1.0f);  // the first countdown would have ended here
  EXPECT_TRUE(toast->IsVisible());
  engine::Loop::StepSeconds(0.55f);
  EXPECT_FALSE(toast->IsVisible());
}

TEST_F(ToastTest, HidesOnTimeWhileTheGameIsPaused) {
  // With the time scale at 0 the toast can only expire if its countdown ignores the scale.
  engine::Time::SetScale(0);
  toast->Show("Level Failed!", 1.5f);
  engine::Loop::StepSeconds(1.55f);
  EXPECT_FALSE(toast->IsVisible());
}

TEST_F(ToastTest, SurvivesASceneLoadAndStillHides) {
  toast->Show("Undo Not Available", 1.5f);
  engine::Scenes::Load("B");
  engine::Loop::Step();
  // Scene B has built a toast of its own, yet the shared pointer must stay with the first.
  EXPECT_EQ(Toast::instance, toast);
  EXPECT_TRUE(toast->IsVisible());
  engine::Loop::StepSeconds(1.5f);
  EXPECT_FALSE(toast->IsVisible());
}

TEST_F(ToastTest, DelayOfZeroHidesOnTheNextFrame) {
  toast->Show("", 0);
  EXPECT_TRUE(toast->IsVisible());
  engine::Loop::Step();
  EXPECT_FALSE(toast->IsVisible());
}

}  // namespace
