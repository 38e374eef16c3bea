#pragma once
// The home screen's level path: a scroll view of path cells between the title and the bottom
// bar, with the glow and the overlays the advance animation moves about.
namespace engine { class Node; }

namespace loom {

class LevelScroller;

LevelScroller* BuildLevelPath(engine::Node* parent);

}  // namespace loom
