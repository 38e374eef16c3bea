#pragma once

namespace loom {

// Wall shapes by the cell's wall value: a lone block, a straight run along x, an end (open to
// +x), a corner (+x and +z), a T (−x, +x and +z) and a cross.
enum class WallShape { Block = 0, Straight = 1, End = 2, Corner = 3, Tee = 4, Cross = 5 };

}  // namespace loom
