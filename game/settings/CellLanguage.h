#pragma once
// One row of the language list: its background, its badge and the language's name in its own
// script. The settings panel changes only the background and the name's colour.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"

namespace loom {

class CellLanguage : public engine::Component {
 public:
  engine::Ref<engine::Image> CellBG;
  engine::Ref<engine::Image> flag;
  engine::Ref<engine::Text> cellText;
  engine::Ref<engine::Outline> cellTxtOutline;
  engine::Color unSelectedTextClr = engine::Color::Hex(0x4A2E7A);
  engine::Color selectedOutlineColor = engine::Color::Hex(0x2C1A66);
};

}  // namespace loom
