#pragma once
// The colour symbols in a stage's hint: when the hint names palette colours ("Tap the red
// coil") and the "Colour symbols" setting is on, a badge per named colour (its shape on a
// token ringed in the colour) stands at the hint's left, and the text makes room for them.
// Colours are found in the hint's key, the English source, so every language gets the same
// badges.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace loom {

class HintSymbols : public engine::Component {
 public:
  ~HintSymbols() override;

  engine::Ref<engine::Text> text;  // the hint's text, beside which the badges stand

  // The palette items a hint key names, in the order they are named, each once.
  static std::vector<int> ColoursNamed(std::string_view key);

  // Shows the badges for hint `key` (or none), as the setting says now.
  void Mark(const std::string& key);
  int badgeCount() const { return shownBadges_; }
  static constexpr float kBadgeSize = 84, kBadgeGap = 10;

 protected:
  // Follows the stage being played, and the setting as it changes.
  void AfterUpdate() override;

 private:
  std::string key_;
  engine::Event<bool>::Id subscription_ = 0;
  bool symbolsOn_ = false;
  int shownBadges_ = 0;
  bool textPlaced_ = false;
  float textX_ = 0, textWidth_ = 0;
};

}  // namespace loom
