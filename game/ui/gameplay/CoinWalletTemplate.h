#pragma once
// Builders for the wallet's scene pieces: the long-lived wallet with its coin burst, a coin
// label (pill, coin icon, number) for a screen to hand to the wallet, and a coin flight.
#include "engine/core/Node.h"
#include "engine/render/Sprite.h"
#include "engine/ui/BoxTransform.h"
#include "engine/ui/Text.h"

namespace loom {

class CoinAnimation;

// The gold coin picture, drawn once.
engine::SpritePtr CoinSprite();

// The wallet on a canvas of its own above the navigator's, so its burst draws over the label.
engine::Node* BuildCoinsManager(engine::Node* parent);

struct CoinLabelParts {
  engine::Node* root = nullptr;
  engine::Text* text = nullptr;
  engine::BoxTransform* icon = nullptr;  // the target of coin flights
};
// A coin pill placed at `pos` from `anchor` of `parent` (a UI node).
CoinLabelParts BuildCoinLabel(engine::Node* parent, engine::Vec2 anchor, engine::Vec2 pos);

// `count` coins resting at `from` (anchored, centre of `canvasRoot`) that fly over a lifted
// middle way-point to `target`. `canvasRoot` carries the canvas they are drawn on.
CoinAnimation* BuildCoinFlight(engine::Node* canvasRoot, engine::BoxTransform* target,
                               engine::Vec2 from, int count);

}  // namespace loom
