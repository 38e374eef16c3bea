#include "game/level/GeneratingColorGrid.h"

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteDisplay.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"
#include "game/board/Rope.h"
#include "game/board/RopeController.h"

namespace loom {

using engine::Vec3;

namespace {

constexpr int kSequencedShare = 50;
constexpr float kPopScale = 2;
constexpr float kPopSeconds = 0.3f;

// One merge's weave, shared by the routine and the sequence's callbacks (which may outlive
// the routine's owner).
struct WeaveState {
  ColorGridHost* host = nullptr;
  std::vector<int> colorList;
  int loop = 0;
  engine::Color color;
  engine::Ref<Rope> thread;
  engine::Ref<engine::Node> baseParent;
  int colorId = 0;
  bool warnedMissingPixel = false;
  bool done = false;
};

void Step(WeaveState& s, int k) {
  s.host->SetPixels(s.host->GetPixels() + 1);
  const bool last = k == s.loop - 1;
  const int index = s.colorList[static_cast<std::size_t>(k)];
  engine::Node* pixel = nullptr;
  if (engine::Node* parent = s.baseParent.get(); parent && index >= 0 && index < parent->childCount())
    pixel = parent->child(index);

  if (pixel) {
    if (auto* sprite = pixel->Get<engine::SpriteDisplay>()) {
      sprite->SetColor(s.color);
      sprite->SetDrawOrder(1);  // a popping pixel draws over its blank neighbours
    }
    if (Rope* rope = s.thread.get()) rope->MoveToTarget(pixel->transform().position(), last);
    engine::Transform* t = &pixel->transform();
    engine::KillTweens(t, true);
    Vec3 rest = t->localScale();
    // Set the start size now: the tween only moves from the next frame on.
    t->SetLocalScale(Vec3::One() * kPopScale);
    engine::TweenScale(t, rest, kPopSeconds).Eased(engine::Ease::OutBack);
  } else {
    // Still counted, so the stage can end; only the picture misses it.
    if (!s.warnedMissingPixel)
      engine::Log::Warning("GeneratingColorGrid: no pixel object " + std::to_string(index) +
                           " under BaseParent (colour " + std::to_string(s.colorId) + ")");
    s.warnedMissingPixel = true;
    if (last)
      if (Rope* rope = s.thread.get()) rope->MoveToTarget(rope->currentTarget, true);
  }
  s.done = last;
}

// A weave cut short (its owner hidden or destroyed mid-share) gives its thread back to the
// pool, which would otherwise shrink by one rope for good.
struct ThreadGuard {
  std::shared_ptr<WeaveState> state;
  ~ThreadGuard() {
    if (state && !state->done)
      if (Rope* rope = state->thread.get()) rope->DeactiveRope();
  }
};

}  // namespace

ColorGridPace ColorGridPaceFor(int loop) {
  ColorGridPace pace;
  const float n = static_cast<float>(loop);
  if (loop >= kSequencedShare) {
    float t = engine::Clamp01((n - 50.f) / 250.f);
    pace.delay = engine::Lerp(0.01f, 0.003f, t);
    pace.coilSpeed = engine::Lerp(1.5f, 1.7f, t);
    pace.sequenced = true;
  } else {
    float t = engine::Clamp01((n - 10.f) / 40.f);
    pace.coilSpeed = engine::Lerp(2.0f, 1.6f, t);
    pace.delay = loop > 0 ? engine::Lerp(0.2f, 0.5f, t) / n : 0;
  }
  return pace;
}

int ColorGridShare(int pixels, int triples) {
  if (pixels <= 0 || triples <= 0) return 0;
  return pixels / triples;
}

engine::Routine GeneratingColorGrid(ColorGridHost& host, int colorindex, engine::Node* coil,
                                    std::function<void()> onComplete) {
  auto state = std::make_shared<WeaveState>();
  WeaveState& s = *state;
  s.host = &host;
  s.colorId = colorindex;
  s.done = false;

  auto& pixels = host.PixelsIndex();
  auto& pairs = host.ColorPairCount();
  const auto& colors = host.TextureColors();
  const auto c = static_cast<std::size_t>(colorindex);
  if (colorindex < 0 || c >= pixels.size() || c >= pairs.size() || c >= colors.size()) {
    engine::Log::Error("GeneratingColorGrid: colour " + std::to_string(colorindex) +
                       " is not a colour of this level");
    host.SetCoilSpeed(kColorGridIdleSpeed);
    co_await engine::NextFrame();
    if (onComplete) onComplete();
    co_return;
  }

  s.colorList = pixels[c];
  const int available = static_cast<int>(s.colorList.size());
  s.loop = ColorGridShare(available, pairs[c]);
  if (pairs[c] > 0) pairs[c] -= 1;  // the triple is spent even when its share is empty
  if (s.loop <= 0) {
    // Data outside the level rules (no triple counted, or fewer pixels than triples): nothing
    // to sew, but the merge must still finish so its spool leaves the deck.
    engine::Log::Warning("GeneratingColorGrid: colour " + std::to_string(colorindex) +
                         " has no pixels for this merge (" + std::to_string(available) +
                         " left)");
    host.SetCoilSpeed(kColorGridIdleSpeed);
    co_await engine::NextFrame();
    if (onComplete) onComplete();
    co_return;
  }
  pixels[c].erase(pixels[c].begin(), pixels[c].begin() + s.loop);
  s.color = colors[c];
  s.baseParent = host.BaseParent();

  Rope* rope = RopeController::instance ? RopeController::instance->GetAvailableRope() : nullptr;
  if (rope && coil) {
    rope->node()->SetShown(true);
    rope->InitRope(coil->transform().position(), s.color, false);
    s.thread = rope;
  } else if (!rope) {
    engine::Log::Warning("GeneratingColorGrid: no free rope; colour " +
                         std::to_string(colorindex) + " is sewn without a thread");
  }

  const ColorGridPace pace = ColorGridPaceFor(s.loop);
  host.SetCoilSpeed(pace.coilSpeed);

  if (!pace.sequenced) {
    ThreadGuard guard{state};
    for (int k = 0; k < s.loop; ++k) {
      Step(s, k);
      co_await engine::WaitSeconds(pace.delay);
    }
  } else {
    auto seq = engine::Sequence::Create(s.baseParent.get());
    for (int k = 0; k < s.loop; ++k) {
      seq.ThenCall([state, k] { Step(*state, k); });
      if (k < s.loop - 1) seq.ThenWait(pace.delay);
    }
  }

  auto isDone = [state] { return state->done; };
  co_await engine::WaitUntil(isDone);
  if (onComplete) onComplete();
}

}  // namespace loom
