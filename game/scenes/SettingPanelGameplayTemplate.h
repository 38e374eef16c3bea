#pragma once
// The level screen's settings panel. The level screen keeps the panel
// (hidden) and shows it from its gear: the panel then pauses play and animates itself in, and
// hides itself again when closed.
namespace engine { class Node; }

namespace loom {

// The panel, hidden, stretched over `canvas`.
engine::Node* BuildSettingPanelGameplay(engine::Node* canvas);

}  // namespace loom
