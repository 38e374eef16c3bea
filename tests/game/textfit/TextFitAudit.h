#pragma once
// What a player would see go wrong with the texts on screen now: glyphs outside their own box
// or off the screen, two texts drawn over each other, a text over an icon or half under a
// plate drawn after it, a text shrunk below its floor, and one row of texts mixing Western
// digits with the language's own. It walks the canvases as they draw (order, groups, clips),
// so a text under a panel's dim or a card drawn over it is not looked at.
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Image;
}

namespace loomtest {

struct TextFitRules {
  // A shrink keeps this share of the size the text was given, and never goes below `floorUnits`
  // (reference units) when it had to shrink at all.
  float floorShare = 0.7f;
  float floorUnits = 20;
  // Glyphs may stand this far (reference units) past their box: rounding to pixels.
  float slack = 1.5f;
  // Which images are icons: a text may not touch one unless a plate drawn after the icon lies
  // under the whole text.
  std::function<bool(const engine::Image&)> isIcon;
};

struct TextFitReport {
  std::vector<std::string> problems;
  int textsChecked = 0;
};

TextFitReport AuditTextFit(const TextFitRules& rules);

}  // namespace loomtest
