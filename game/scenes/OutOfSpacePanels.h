#pragma once
// The out-of-space offer (revive for coins, revive for an advert, decline) and the level-failed
// panel (try again, skip the level for an advert, leave), wired into a GamePlayUI.
#include "engine/core/Node.h"

namespace loom {

class GamePlayUI;

// The offer goes under the cards' area `root` (its cover beside it, just below, spanning the
// screen), the fail panel under the gameplay canvas `root`; both above the panels' dim.
void BuildOutOfSpacePanel(engine::Node* root, GamePlayUI* gp);
void BuildFailPanel(engine::Node* root, GamePlayUI* gp);

}  // namespace loom
