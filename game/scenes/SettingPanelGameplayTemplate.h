#pragma once
// The level screen's settings panel and its gear button. The level screen keeps the panel
// (hidden) and shows it from its gear: the panel then pauses play and animates itself in, and
// hides itself again when closed.
#include <functional>

namespace engine { class Node; }

namespace loom {

// The panel, hidden, stretched over `canvas`.
engine::Node* BuildSettingPanelGameplay(engine::Node* canvas);
// The gear button at the top left of the level screen; a tap runs `open`.
engine::Node* BuildGameplaySettingsButton(engine::Node* canvas, std::function<void()> open);

}  // namespace loom
