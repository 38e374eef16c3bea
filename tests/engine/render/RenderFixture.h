#pragma once
// A small offscreen surface and a straight-on camera: world (x, y, 0) lands on pixel
// (W/2 + 10x, H/2 + 10y), pixel rows counted from the bottom.
#include <gtest/gtest.h>

#include <string_view>

#include "engine/core/Loop.h"
#include "engine/core/Node.h"
#include "engine/render/ArtRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Png.h"
#include "engine/render/Screen.h"

class RenderFixture : public ::testing::Test {
 protected:
  static constexpr int W = 120, H = 100;

  void SetUp() override {
    ASSERT_TRUE(engine::Graphics::OpenOffscreen({W, H, 1}));
    engine::Node* n = engine::Node::Create("Camera");
    n->SetTag(engine::Camera::kPrimaryTag);
    n->transform().SetPosition({0, 0, -10});
    camera = n->Add<engine::Camera>();
    camera->SetSize(H / 20.0f);
    camera->SetClearColor(engine::Color::Black());
  }
  engine::RgbaImage Frame() {
    auto img = engine::Graphics::Capture();
    EXPECT_TRUE(img.has_value());
    return img ? *img : engine::RgbaImage(W, H);
  }
  // The pixel at (x, y) counted from the bottom-left.
  static engine::Color At(const engine::RgbaImage& img, int x, int y) {
    const std::uint8_t* p = img.At(x, img.height - 1 - y);
    return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
  }
  static void ExpectColor(const engine::RgbaImage& img, int x, int y, engine::Color want,
                          float tolerance = 0.06f) {
    engine::Color c = At(img, x, y);
    EXPECT_NEAR(c.r, want.r, tolerance) << "red at " << x << "," << y;
    EXPECT_NEAR(c.g, want.g, tolerance) << "green at " << x << "," << y;
    EXPECT_NEAR(c.b, want.b, tolerance) << "blue at " << x << "," << y;
  }

  engine::Camera* camera = nullptr;
};
