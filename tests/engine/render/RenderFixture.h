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
#include "tests/support/Pixels.h"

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
  // The pixel at (x, y), counted from the bottom-left.
  static void ExpectColor(const engine::RgbaImage& img, int x, int y, engine::Color want,
                          float tolerance = 0.06f) {
    EXPECT_TRUE(loomtest::Near(loomtest::PixelAt(img, x, y), want, tolerance)) << "at " << x << "," << y;
  }

  engine::Camera* camera = nullptr;
};
