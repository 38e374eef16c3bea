/*
 * Runs an advert as a clock that only counts down: Setup stores the view and the callback, Update
 * feeds real time to Advance, and Refresh redraws whichever parts the view has. Close and Dismiss
 * both finish through End, which sets closed_ so that the clock stops and neither can end it
 * twice.
 */
#include "engine/ui/HouseAdScreen.h"

#include <cmath>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {

void HouseAdScreen::Setup(AdKind kind, double seconds, View view, std::function<void(bool)> onClosed) {
  kind_ = kind;
  total_ = seconds > 0 ? seconds : 0;
  left_ = total_;
  view_ = std::move(view);
  onClosed_ = std::move(onClosed);
  closed_ = false;
  shownSeconds_ = -1;
  if (view_.close) view_.close->clicked().Subscribe([this] { Close(); });
  Refresh();
}

bool HouseAdScreen::canClose() const { return !closed_ && (IsRewarded(kind_) || left_ <= 0); }

bool HouseAdScreen::Close() {
  if (!canClose()) return false;
  End();
  return true;
}

void HouseAdScreen::Dismiss() {
  if (!closed_) End();
}

// The result is read and the callback moved to a local before the root node is destroyed, so the
// final call needs nothing from this object.
void HouseAdScreen::End() {
  closed_ = true;
  bool watched = left_ <= 0;
  auto done = std::move(onClosed_);
  onClosed_ = nullptr;
  Destroy(node()->transform().root()->node());
  if (done) done(watched);
}

void HouseAdScreen::Advance(double seconds) {
  if (closed_ || left_ <= 0) return;
  left_ = std::max(0.0, left_ - seconds);
  Refresh();
}

void HouseAdScreen::Update() { Advance(Time::realDelta()); }

void HouseAdScreen::Refresh() {
  bool done = left_ <= 0;
  if (Image* ring = view_.ring.get()) ring->SetFillAmount(total_ > 0 ? static_cast<float>(left_ / total_) : 0);
  // Rounded up, so 4.2 seconds left reads 5 and 0 appears only once the time is up.
  int secs = static_cast<int>(std::ceil(left_));
  if (secs != shownSeconds_) {
    shownSeconds_ = secs;
    if (Text* t = view_.seconds.get()) t->SetText(std::to_string(secs));
    if (Text* s = view_.status.get(); s && view_.statusText) s->SetText(view_.statusText(secs));
  }
  if (Node* c = view_.countdown.get()) c->SetShown(!done);
  if (Button* b = view_.close.get()) b->node()->SetShown(canClose() || done);
}

}  // namespace engine
