#pragma once
// Weaving one merge into the picture: a share of the colour's unwoven pixels in the current
// band changes from blank to the colour one after the other, a thread runs from the merged
// coil to each pixel as it is filled, each pixel pops in from double size, and every pixel
// counts once towards the stage total.
//
// The play controller owns the picture state; it exposes it through ColorGridHost and its own
// GeneratingColorGrid(colorindex, coil, onComplete) forwards here:
//
//   engine::Routine GameController::GeneratingColorGrid(int c, engine::Node* coil,
//                                                       std::function<void()> done) {
//     return loom::GeneratingColorGrid(*this, c, coil, std::move(done));
//   }
//   // the deck: StartRoutine(controller->GeneratingColorGrid(id, kept, onWoven));
//   //           kept->Unwinding(DeckGame::CoilSpeed);   // already set by the weave's first part
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/routine/Routine.h"

namespace engine {
class Node;
}

namespace loom {

// What the weave reads and writes on the play controller.
class ColorGridHost {
 public:
  virtual ~ColorGridHost() = default;
  // Per colour id, the pixel indices not yet taken by a merge (ascending within a band).
  virtual std::vector<std::vector<int>>& PixelsIndex() = 0;
  // Per colour id, the triples still to merge in the current stage.
  virtual std::vector<int>& ColorPairCount() = 0;
  // The level's picture colours (texture_Colors).
  virtual const std::vector<engine::Color>& TextureColors() const = 0;
  // Parent of the pixel objects: child p is pixel p, with a SpriteDisplay.
  virtual engine::Node* BaseParent() const = 0;
  // The SetPixels property: woven pixels so far; setting it may schedule the next stage.
  virtual int GetPixels() const = 0;
  virtual void SetPixels(int value) = 0;
  // The deck's shared unwinding speed (DeckGame::CoilSpeed) for this merge's kept spool.
  virtual void SetCoilSpeed(float speed) = 0;
};

// How fast a share of `loop` pixels is woven.
struct ColorGridPace {
  float delay = 0;      // seconds between two pixels
  float coilSpeed = 0;  // unwinding speed of the merged spool
  bool sequenced = false;  // 50 or more: driven by a tween sequence, several pixels a frame
};
ColorGridPace ColorGridPaceFor(int loop);

// The share a merge takes of `pixels` pixels with `triples` triples left: even shares in
// integer division, the last triple taking the rest; 0 when there is nothing to take.
int ColorGridShare(int pixels, int triples);

// Speed the deck reads for a merge that weaves nothing (the short-share speed).
inline constexpr float kColorGridIdleSpeed = 2.0f;

// The weave of one merge of colour `colorindex`, the thread starting at `coil`'s world
// position. Runs its first part (share, thread, pace, and for a share below 50 the first
// pixel) at once when started. `onComplete` (may be empty) is called exactly once, after the
// last pixel of the share, or on the next frame when there is nothing to weave.
engine::Routine GeneratingColorGrid(ColorGridHost& host, int colorindex, engine::Node* coil,
                                    std::function<void()> onComplete);

}  // namespace loom
