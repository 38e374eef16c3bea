#pragma once

namespace loom {

// Panel kinds of the navigator; the value is also the panel's index in GenericUI::panelsList.
// 0 is a reserved slot that is never shown or hidden.
enum class PanelType : int {
  Skins = 1,
  Spin = 2,
  Challenge = 3,
  hourlyReward = 4,
  Shop = 5,
  Settings = 6,
  DailyReward = 7,
  Missions = 8,
  Rate = 9,
  Exit = 10,
  Gallery = 11,
};

inline constexpr int kPanelSlots = 12;

}  // namespace loom
