#pragma once
// The booster bar's scene content: the four booster buttons (icon, count badge, price badge,
// lock cover with its level text, unavailable cover) on their tray, the PerksController that
// drives them, and the unlock presentation panel with each booster's animated showcase.
#include "engine/core/Node.h"
#include "engine/render/Sprite.h"

namespace loom {

class GamePlayUI;
class PerksController;

struct PerkBarParts {
  engine::Node* bar = nullptr;  // the tray with the buttons (GamePlayUI::perksParent)
  PerksController* perks = nullptr;
};

// The bar inside `safe`; the controller on its own node under `root`, which stays active while
// the bar slides away (its booster lock and the revive's Extra space run there).
PerkBarParts BuildPerkBar(engine::Node* safe, engine::Node* root, GamePlayUI* gp);

// The unlock panel under `root` (above the panels' dim), wired into `perks`.
void BuildPerkUnlockPanel(engine::Node* root, PerksController* perks);

// The icon of booster `id` (0 Undo, 1 Extra space, 2 Shuffle, 3 Magnet) on its round badge.
engine::SpritePtr PerkIconSprite(int id);

}  // namespace loom
