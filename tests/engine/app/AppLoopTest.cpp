// The one frame loop: fixed steps and no waiting headless, real time and pacing in a window,
// the ways it ends, and the one frame-rate setting the Application service shares.
#include "engine/app/AppLoop.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string_view>
#include <thread>

#include "engine/core/Loop.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Screen.h"
#include "engine/services/DesktopApplication.h"
#include "engine/services/FakeApplication.h"
#include "engine/services/Services.h"

using namespace engine;

namespace {

// A window whose presents wait 5 ms for the display, as vsync does.
class VsyncBackend : public RenderBackend {
 public:
  bool headless() const override { return false; }
  bool pacedByDisplay() const override { return true; }
  int width() const override { return 108; }
  int height() const override { return 192; }
  void BeginFrame() override {}
  void Clear(const Rect&, const Color&) override {}
  void Draw(const DrawList&) override {}
  void EndFrame() override { std::this_thread::sleep_for(std::chrono::milliseconds(5)); }
  std::optional<RgbaImage> Readback() override { return std::nullopt; }
};

class AppLoopTest : public ::testing::Test {
 protected:
  static double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
  }
};

}  // namespace

TEST_F(AppLoopTest, HeadlessStepsAFixedSixtiethAndNeverWaits) {
  ASSERT_TRUE(Graphics::OpenOffscreen({108, 192, 1}));
  Graphics::Install();
  Time::SetTargetFrameRate(1);  // a pace it must not keep headless
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(AppLoop::Run({}, 120), 120);
  EXPECT_LT(Seconds(start), 1.0);
  EXPECT_EQ(Time::frames(), 120u);
  EXPECT_NEAR(Time::realTime(), 2.0, 1e-4);
  EXPECT_FLOAT_EQ(Time::realDelta(), AppLoop::kHeadlessStep);
}

TEST_F(AppLoopTest, StopEndsAfterTheCurrentFrameAndQuitBeforeTheNext) {
  ASSERT_TRUE(Graphics::OpenOffscreen({108, 192, 1}));
  long seen = 0;
  EXPECT_EQ(AppLoop::Run([&] {
              if (++seen == 5) AppLoop::Stop();
            }),
            5);
  // A stop left over from an earlier run does not end the next one.
  EXPECT_EQ(AppLoop::Run({}, 2), 2);
  Input::RequestQuit();
  EXPECT_EQ(AppLoop::Run({}, 10), 0);
}

TEST_F(AppLoopTest, AWindowWithoutVsyncIsPacedToTheTargetFrameRate) {
  // Vsync asked for, but the tests' dummy video driver has only the software renderer, which
  // claims vsync and presents without waiting: the loop must pace it.
  ASSERT_TRUE(Graphics::OpenWindow({"loop", 540, 960}));
  ASSERT_FALSE(AppLoop::PacedByDisplay());
  Input::Install();
  Graphics::Install();
  Services::Application().SetTargetFrameRate(20);  // the loop's own setting
  EXPECT_EQ(Time::targetFrameRate(), 20);
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(AppLoop::Run({}, 5), 5);
  // Five frames of about 50 ms: the first steps one frame of the target, the rest the real
  // time since the frame before, which the sleeps stretched to the target.
  EXPECT_GE(Seconds(start), 0.22);
  EXPECT_GE(Time::realTime(), 0.22);
}

TEST_F(AppLoopTest, AWindowPacedByTheDisplayDoesNotSleepOnTop) {
  Graphics::Open(std::make_unique<VsyncBackend>());
  ASSERT_TRUE(AppLoop::PacedByDisplay());
  Graphics::Install();
  Time::SetTargetFrameRate(10);  // a sleep to 100 ms a frame would show
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(AppLoop::Run({}, 10), 10);
  EXPECT_LT(Seconds(start), 0.5);  // ten 5 ms presents, no sleeps of 95 ms
  EXPECT_GE(Seconds(start), 0.05);
}

TEST(FrameRateSetting, IsOneSettingWhateverApplicationIsInstalled) {
  Loop::Reset();
  EXPECT_EQ(Time::targetFrameRate(), 60);
  DesktopApplication desktop;
  desktop.SetTargetFrameRate(30);
  EXPECT_EQ(Time::targetFrameRate(), 30);
  FakeApplication fake;
  EXPECT_EQ(fake.TargetFrameRate(), 30);
  fake.SetTargetFrameRate(0);  // the default again
  EXPECT_EQ(desktop.TargetFrameRate(), 60);
  Time::SetTargetFrameRate(5000);
  EXPECT_EQ(desktop.TargetFrameRate(), 1000);
  Time::SetTargetFrameRate(45);
  Loop::Reset();  // a reset restores it with the rest of time
  EXPECT_EQ(Time::targetFrameRate(), 60);
}
