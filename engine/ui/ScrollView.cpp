/*
 * Moves a content box behind a viewport by drag, by coasting and by code, and holds its ends to
 * the view's edges as the edge mode asks. All measuring is done in the viewport's space: Ready
 * lays the content out, then UpdateBounds refreshes view_ and contentBounds_, which
 * CalculateOffset and Normalized read without checking that they are current. A drag places the
 * content relative to where it began, while Advance derives a velocity from that movement and,
 * after release, uses it to coast or spring back. Moves made here raise scrolled_ with both
 * normalized positions.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/ui/BoxTransform.h"
#include "engine/ui/UiLayout.h"

namespace engine {

namespace {

// How far the content may show past its end for a given overstretch. It grows ever more slowly and
// stays below viewSize: pulling 100 past the end of a 550 view gives 550 * (1 - 1 / 1.1) = 50.
float RubberDelta(float overStretch, float viewSize) {
  if (viewSize <= 0) return 0;
  return (1 - 1 / (std::fabs(overStretch) * 0.55f / viewSize + 1)) * viewSize *
         (overStretch < 0 ? -1.f : 1.f);
}

// Critically damped spring towards `target` (the usual smooth-damp).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2 / smoothTime;
  float x = omega * dt;
  // Approximates exp(-x) by a polynomial, so one long step still lands near the target instead of
  // blowing up.
  float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * e;
  float out = target + (change + temp) * e;
  // Never overshoot the target.
  if ((target - current > 0) == (out > target)) {
    out = target;
    // out equals target here, so this stops the motion. It divides by dt, which Advance guarantees
    // to be above zero.
    velocity = (out - target) / dt;
  }
  return out;
}

float Axis(Vec2 v, int a) { return a == 0 ? v.x : v.y; }
void SetAxis(Vec2& v, int a, float x) { (a == 0 ? v.x : v.y) = x; }

}  // namespace

BoxTransform* ScrollView::viewport() const {
  if (viewport_) return viewport_.get();
  return node()->transformAs<BoxTransform>();
}

// Has to come before any measuring: it rebuilds the layout under the content, so that the bounds
// reflect its present items. False means there is nothing to scroll or nothing to scroll in.
bool ScrollView::Ready() {
  if (!content_ || !viewport()) return false;
  UiLayout::RebuildUnder(content_->node());
  return true;
}

Mat4 ScrollView::ToViewport(const Transform& t) const {
  // Through the local placements up to the viewport, so the measure holds however the list is
  // scaled on screen: a panel popping in from a scale of 0 has no world-to-local inverse.
  const Transform* vp = viewport();
  Mat4 m = Mat4::Identity();
  for (const Transform* n = &t; n; n = n->parent()) {
    if (n == vp) return m;
    m = Mat4::Compose(n->localPosition(), n->localRotation(), n->localScale()) * m;
  }
  // Reached only when the viewport is not among the ancestors of `t`; the measure then has to go
  // through world space.
  return viewport()->worldToLocal() * t.localToWorld();
}

ScrollView::Bounds ScrollView::BoundsInView(const BoxTransform& box) const {
  Mat4 toView = ToViewport(box);
  Vec2 mn{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
  Vec2 mx{-mn.x, -mn.y};
  // All the corners are taken, since a rotated box can have its extremes at any of them.
  for (auto& c : box.localCorners()) {
    Vec3 p = toView.ApplyToPoint(c);
    mn = {std::min(mn.x, p.x), std::min(mn.y, p.y)};
    mx = {std::max(mx.x, p.x), std::max(mx.y, p.y)};
  }
  return {mn, mx};
}

void ScrollView::UpdateBounds() {
  BoxTransform* vp = viewport();
  Rect vr = vp->rect();
  view_ = {{vr.x, vr.y}, {vr.right(), vr.top()}};
  auto [mn, mx] = BoundsInView(*content_);
  // Content smaller than the view counts as view-sized, placed by its pivot.
  Vec2 pivot = content_->pivot();
  // Example: content 100 tall in a 300 view with pivot.y = 1 has an excess of 200, all of it added
  // below, so the content stays at its top edge. After this step the content is never smaller than
  // the view.
  Vec2 excess = view_.size() - (mx - mn);
  if (excess.x > 0) {
    mn.x -= excess.x * pivot.x;
    mx.x += excess.x * (1 - pivot.x);
  }
  if (excess.y > 0) {
    mn.y -= excess.y * pivot.y;
    mx.y += excess.y * (1 - pivot.y);
  }
  contentBounds_ = {mn, mx};
}

// The further shift that closes a gap at the view's edge once the content has moved by `delta`;
// zero when there is none. With a view of 0 to 100 and content of 10 to 210, the left gap gives x
// = -10. An axis that doesn't scroll, and the Free mode, report no offset.
Vec2 ScrollView::CalculateOffset(Vec2 delta) const {
  Vec2 offset;
  if (edges_ == Edges::Free) return offset;
  Vec2 mn = contentBounds_.min + delta, mx = contentBounds_.max + delta;
  if (horizontal_) {
    float minOff = view_.min.x - mn.x, maxOff = view_.max.x - mx.x;
    if (minOff < -0.001f) offset.x = minOff;
    else if (maxOff > 0.001f) offset.x = maxOff;
  }
  if (vertical_) {
    float minOff = view_.min.y - mn.y, maxOff = view_.max.y - mx.y;
    if (maxOff > 0.001f) offset.y = maxOff;
    else if (minOff < -0.001f) offset.y = minOff;
  }
  return offset;
}

void ScrollView::SetContentPosition(Vec2 p) {
  Vec2 cur = content_->anchoredPosition();
  // A locked axis keeps its present position, whatever the caller worked out for it.
  if (!horizontal_) p.x = cur.x;
  if (!vertical_) p.y = cur.y;
  if (p == cur) return;
  content_->SetAnchoredPosition(p);
  // Normalized reads contentBounds_, so the bounds must follow the move before listeners are told.
  UpdateBounds();
  scrolled_.Raise({Normalized(0), Normalized(1)});
}

// 0 with the content's left or bottom end at the view's, 1 with its right or top end there. A 300
// wide content starting at -50 in a view of 0 to 100 gives 50 / 200 = 0.25.
float ScrollView::Normalized(int axis) {
  float contentSize = Axis(contentBounds_.size(), axis), viewSize = Axis(view_.size(), axis);
  float viewMin = Axis(view_.min, axis), contentMin = Axis(contentBounds_.min, axis);
  // Nothing is hidden here, and the division below would be by about zero, so the answer is simply
  // one end or the other.
  if (contentSize <= viewSize + 0.001f) return viewMin > contentMin + 0.001f ? 1.f : 0.f;
  return (viewMin - contentMin) / (contentSize - viewSize);
}

void ScrollView::SetNormalized(float value, int axis) {
  if (!Ready()) return;
  UpdateBounds();
  float hidden = Axis(contentBounds_.size(), axis) - Axis(view_.size(), axis);
  // The reverse of Normalized: with 200 hidden, a value of 0.25 wants the content to start 50
  // before the view's lower edge.
  float wantMin = Axis(view_.min, axis) - value * hidden;
  Vec2 pos = content_->anchoredPosition();
  float next = Axis(pos, axis) + wantMin - Axis(contentBounds_.min, axis);
  if (std::fabs(next - Axis(pos, axis)) <= 0.01f) return;
  SetAxis(pos, axis, next);
  content_->SetAnchoredPosition(pos);
  // A jump ends any coasting, which would otherwise carry the content away from the position just
  // set.
  velocity_ = {};
  UpdateBounds();
  scrolled_.Raise({Normalized(0), Normalized(1)});
}

void ScrollView::BringToCentre(const BoxTransform& item) {
  if (!Ready() || !item.IsBelow(content_.get())) return;
  UpdateBounds();
  const Bounds at = BoundsInView(item);
  Vec2 pos = content_->anchoredPosition();
  for (int axis = 0; axis < 2; ++axis) {
    if (!(axis == 0 ? horizontal_ : vertical_)) continue;
    const float viewMin = Axis(view_.min, axis), viewMax = Axis(view_.max, axis);
    float shift = (viewMin + viewMax) / 2 - (Axis(at.min, axis) + Axis(at.max, axis)) / 2;
    // No further than the content's ends: content shorter than the view keeps its place.
    const float lowest = viewMax - Axis(contentBounds_.max, axis);
    // lowest brings the content's far end to the view's, highest its near end. With a view of 0 to
    // 100 and content of -50 to 250 they are -150 and 50, so an item centred at 240, which asks
    // for -190, moves by -150. std::clamp needs them in order, hence the test below.
    const float highest = viewMin - Axis(contentBounds_.min, axis);
    shift = lowest <= highest ? std::clamp(shift, lowest, highest) : 0;
    SetAxis(pos, axis, Axis(pos, axis) + shift);
  }
  // Cleared even if the item is already in place, so that coasting doesn't carry it off again.
  velocity_ = {};
  if (pos == content_->anchoredPosition()) return;
  content_->SetAnchoredPosition(pos);
  UpdateBounds();
  scrolled_.Raise({Normalized(0), Normalized(1)});
}

float ScrollView::scrollX() {
  if (!Ready()) return 0;
  UpdateBounds();
  return Normalized(0);
}
void ScrollView::SetScrollX(float v) { SetNormalized(v, 0); }

float ScrollView::scrollY() {
  if (!Ready()) return 0;
  UpdateBounds();
  return Normalized(1);
}
void ScrollView::SetScrollY(float v) { SetNormalized(v, 1); }

void ScrollView::PointerPressed(const PointerEvent&) {
  // A press catches content that is still coasting, before any drag begins.
  if (IsUpdating()) velocity_ = {};
}

void ScrollView::DragStarted(const PointerEvent& e) {
  if (!IsUpdating() || !Ready()) return;
  Vec2 local;
  if (!viewport()->ScreenToLocal(e.position, local)) return;
  UpdateBounds();
  pointerStart_ = local;
  // Later moves are measured from these two starting points rather than from the last event, so
  // the edge corrections made during a drag don't add up.
  contentStart_ = content_->anchoredPosition();
  velocity_ = {};
  dragging_ = true;
}

void ScrollView::Dragged(const PointerEvent& e) {
  if (!dragging_ || !IsUpdating() || !Ready()) return;
  Vec2 local;
  if (!viewport()->ScreenToLocal(e.position, local)) return;
  UpdateBounds();
  Vec2 position = contentStart_ + (local - pointerStart_);
  Vec2 offset = CalculateOffset(position - content_->anchoredPosition());
  // First pulled back to the edge, then, in Springy mode, let out again by the damped share of the
  // overstretch.
  position += offset;
  if (edges_ == Edges::Springy) {
    if (offset.x != 0) position.x -= RubberDelta(offset.x, view_.size().x);
    if (offset.y != 0) position.y -= RubberDelta(offset.y, view_.size().y);
  }
  SetContentPosition(position);
}

void ScrollView::DragEnded(const PointerEvent&) { dragging_ = false; }

void ScrollView::Disabled() {
  dragging_ = false;
  velocity_ = {};
  // Without this, the first drag after enabling could take its speed from a position stored before
  // the pause.
  havePrev_ = false;
}

void ScrollView::AfterUpdate() { Advance(Time::realDelta()); }

void ScrollView::Advance(float dt) {
  if (dt <= 0 || !Ready()) return;
  UpdateBounds();
  // With no delta this is the present overstretch, which is what the spring has to undo.
  Vec2 offset = CalculateOffset({});
  if (!dragging_ && (offset != Vec2{} || velocity_ != Vec2{})) {
    Vec2 position = content_->anchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
      float v = Axis(velocity_, axis);
      float off = Axis(offset, axis);
      float p = Axis(position, axis);
      // The spring takes over an axis as soon as it is past its end and starts from the coasting
      // velocity, so a fast fling runs a little over the edge before it returns.
      if (edges_ == Edges::Springy && off != 0) {
        p = SmoothDamp(p, p + off, v, springTime_, dt);
        if (std::fabs(v) < 1) v = 0;
      } else if (coasts_) {
        // deceleration_ is the share of speed left after one second. The power makes that
        // independent of the frame rate: at 0.5, a speed of 800 is 400 a second later, however
        // many steps it took.
        v *= std::pow(deceleration_, dt);
        // The decay alone would never reach zero; below one unit per second the motion ends, and
        // with it the scrolled_ events.
        if (std::fabs(v) < 1) v = 0;
        p += v * dt;
      } else {
        v = 0;
      }
      SetAxis(velocity_, axis, v);
      SetAxis(position, axis, p);
    }
    // Checked again at the new position, since coasting may have crossed the end within this step.
    if (edges_ == Edges::Hard) position += CalculateOffset(position - content_->anchoredPosition());
    SetContentPosition(position);
  }
  Vec2 now = content_->anchoredPosition();
  if (dragging_ && coasts_ && havePrev_) {
    Vec2 fresh = (now - prevPosition_) / dt;
    // Blends in the speed of the latest frame so that one jerky frame doesn't decide the fling: a
    // dt of 0.02 takes 20% of it, and 0.1 or more takes all.
    velocity_ = Lerp(velocity_, fresh, std::min(1.f, dt * 10));
  }
  // Stored outside of drags too, so the first frame of a drag already has a position to measure
  // from.
  prevPosition_ = now;
  havePrev_ = true;
}

}  // namespace engine
