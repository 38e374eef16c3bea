// The desktop window opens and draws without a display (the dummy video driver of tests).
#include <gtest/gtest.h>

#include <string_view>

#include "engine/core/Loop.h"
#include "engine/core/Node.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/app/AppLoop.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"

using namespace engine;

TEST(WindowSmokeTest, OpensDrawsAndCloses) {
  Loop::Reset();
  ASSERT_TRUE(Graphics::OpenWindow({"smoke", 540, 960}));
  EXPECT_FALSE(Graphics::headless());
  EXPECT_EQ(Screen::width(), 540 * static_cast<int>(Screen::pixelRatio()));
  Node* n = Node::Create("Camera");
  n->transform().SetPosition({0, 0, -10});
  auto* cam = n->Add<Camera>();
  cam->SetClearColor({0, 1, 0, 1});
  Input::Install();
  Graphics::Install();
  // A few frames: events pumped (the Input phase), frames drawn and presented (the Draw phase).
  Loop::StepFrames(3);
  auto img = Graphics::Capture();
  ASSERT_TRUE(img);
  EXPECT_EQ(img->width, Screen::width());
  const std::uint8_t* px = img->At(img->width / 2, img->height / 2);
  EXPECT_GT(px[1], 200);
  EXPECT_LT(px[0], 50);
  Input::Uninstall();
  Loop::Reset();
  Graphics::Close();
  EXPECT_FALSE(Graphics::isOpen());
}
