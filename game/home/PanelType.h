#pragma once

namespace loom {

// Panel kinds of the navigator; the value is also the panel's index in GenericUI::panelsList.
// 0, 7 and 8 are reserved slots that are never shown or hidden.
enum class PanelType : int {
  Skins = 1,
  Spin = 2,
  Challenge = 3,
  hourlyReward = 4,
  Shop = 5,
  Settings = 6,
  Rate = 9,
  Exit = 10,
};

inline constexpr int kPanelSlots = 11;

}  // namespace loom
