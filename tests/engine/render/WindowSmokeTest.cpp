// The desktop window opens and draws without a display (the dummy video driver of tests). Its
// default, OpenGL ES 2, cannot be had there: it falls back to SDL's renderer and says so.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Loop.h"
#include "engine/core/Node.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/app/AppLoop.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Screen.h"

using namespace engine;

TEST(WindowSmokeTest, OpensDrawsAndCloses) {
  Loop::Reset();
  std::vector<std::string> warnings;
  const int sink = Log::AddSink([&](LogLevel level, const std::string& text) {
    if (level >= LogLevel::Warning) warnings.push_back(text);
  });
  const bool opened = Graphics::OpenWindow({"smoke", 540, 960});
  Log::RemoveSink(sink);
  ASSERT_TRUE(opened);
  ASSERT_EQ(WindowOptions{}.renderer, WindowRenderer::OpenGles2);
  ASSERT_FALSE(warnings.empty());
  EXPECT_NE(warnings.back().find("drawing with SDL's renderer instead"), std::string::npos) << warnings.back();
  EXPECT_FALSE(Graphics::backend()->drawsMeshes());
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
