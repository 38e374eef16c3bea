#pragma once
// Screenshot tests check what was drawn by sampling pixels, never by the size of a file.
//   auto img = engine::Graphics::Capture();
//   EXPECT_TRUE(loomtest::Near(loomtest::PixelAt(*img, 10, 10), backdrop));
//   EXPECT_TRUE(loomtest::SameHue(loomtest::PixelOf(*img, *camera, spool), red));
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <sstream>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/Png.h"

namespace loomtest {

// "(r, g, b)" in 0…255.
inline std::string Text(engine::Color c) {
  std::ostringstream os;
  os << "(" << std::lround(c.r * 255) << ", " << std::lround(c.g * 255) << ", "
     << std::lround(c.b * 255) << ")";
  return os.str();
}

// The pixel at (x, y) counted from the bottom-left, as screen coordinates are; a capture's
// rows run from the top. Outside the picture: transparent black.
inline engine::Color PixelAt(const engine::RgbaImage& img, int x, int yFromBottom) {
  const int y = img.height - 1 - yFromBottom;
  if (x < 0 || y < 0 || x >= img.width || y >= img.height) return {0, 0, 0, 0};
  const std::uint8_t* p = img.At(x, y);
  return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

// The pixel where the world point lands under `camera`.
inline engine::Color PixelOf(const engine::RgbaImage& img, const engine::Camera& camera,
                             engine::Vec3 world) {
  const engine::Vec3 p = camera.ToScreen(world);
  return PixelAt(img, static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)));
}

// Each channel within `tolerance` of the wanted colour's.
inline ::testing::AssertionResult Near(engine::Color got, engine::Color want,
                                       float tolerance = 0.04f) {
  const bool ok = std::fabs(got.r - want.r) <= tolerance && std::fabs(got.g - want.g) <= tolerance &&
                  std::fabs(got.b - want.b) <= tolerance;
  return (ok ? ::testing::AssertionSuccess() : ::testing::AssertionFailure())
         << "pixel " << Text(got) << (ok ? " is near " : " is not near ") << Text(want);
}

// The wanted colour up to light and shade: each channel over the brightest one within
// `tolerance` of the wanted colour's, and not near black.
inline ::testing::AssertionResult SameHue(engine::Color got, engine::Color want,
                                          float tolerance = 0.1f) {
  const float gm = std::max({got.r, got.g, got.b}), wm = std::max({want.r, want.g, want.b});
  bool ok = gm > 0.15f && wm > 0;
  if (ok)
    ok = std::fabs(got.r / gm - want.r / wm) <= tolerance &&
         std::fabs(got.g / gm - want.g / wm) <= tolerance &&
         std::fabs(got.b / gm - want.b / wm) <= tolerance;
  return (ok ? ::testing::AssertionSuccess() : ::testing::AssertionFailure())
         << "pixel " << Text(got) << (ok ? " has the hue of " : " does not have the hue of ")
         << Text(want);
}

}  // namespace loomtest
