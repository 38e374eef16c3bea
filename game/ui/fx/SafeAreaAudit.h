#pragma once
// The controls a player could see but not reach: every shown button whose screen rectangle
// (clipped by the scroll views around it) leaves the safe area or the screen. Tests and
// scripts read it to hold every scene and panel clear of notches and edges.
#include <string>
#include <vector>

namespace loom {

struct OutsideControl {
  std::string name;  // the button's node
  float x, y, width, height;  // its rectangle, screen pixels from the bottom left
};

// `slack` pixels of overhang are forgiven (rounding of scaled rectangles); `checked`, when
// given, receives how many shown buttons were looked at.
std::vector<OutsideControl> ControlsOutsideSafeArea(float slack = 1, int* checked = nullptr);
// "none", or "Name (x y w h), …" in screenshot pixels (from the top left).
std::string DescribeControlsOutsideSafeArea();

}  // namespace loom
