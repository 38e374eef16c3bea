#pragma once
// A scrolling area: a content rect moved inside a viewport rect by drags, coasting after
// the finger lifts and elastic edges that pull the content back when dragged past its ends.
// The normalized position runs 0..1 on each axis: vertically 0 shows the bottom of the content
// and 1 its top. A disabled scroll view ignores drags and leaves its content where it is.
// Motion runs in real time, so lists scroll while the game is paused.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/Pointer.h"
#include "engine/ui/BoxTransform.h"

namespace engine {

class ScrollView : public Component, public PointerHandler {
 public:
  enum class Edges { Free, Springy, Hard };

  BoxTransform* content() const { return content_.get(); }
  void SetContent(BoxTransform* content) { content_ = content; }
  // The visible area (the node's own rect when not set). The content is its child.
  BoxTransform* viewport() const;
  void SetViewport(BoxTransform* viewport) { viewport_ = viewport; }

  bool horizontal() const { return horizontal_; }
  void SetHorizontal(bool on) { horizontal_ = on; }
  bool vertical() const { return vertical_; }
  void SetVertical(bool on) { vertical_ = on; }
  Edges edges() const { return edges_; }
  void SetEdges(Edges e) { edges_ = e; }
  float springTime() const { return springTime_; }
  void SetSpringTime(float seconds) { springTime_ = seconds; }
  bool coasts() const { return coasts_; }
  void SetCoasts(bool on) { coasts_ = on; }
  // Share of the velocity left after one second of coasting.
  float coastRetention() const { return deceleration_; }
  void SetCoastRetention(float r) { deceleration_ = Clamp01(r); }

  Vec2 velocity() const { return velocity_; }
  void SetVelocity(Vec2 v) { velocity_ = v; }
  void Halt() { velocity_ = {}; }
  bool dragging() const { return dragging_; }

  float scrollX();
  void SetScrollX(float v);
  float scrollY();
  void SetScrollY(float v);
  Vec2 scrollPosition() { return {scrollX(), scrollY()}; }
  // Moves the content so `item` (a rect below it) stands in the middle of the view, as far as
  // the content's ends allow; measured in the list's own units, so it works before the list
  // has a size on screen (a panel about to pop in).
  void BringToCentre(const BoxTransform& item);

  // Raised with the normalized position whenever the content moves through the scroll view.
  Event<Vec2>& scrolled() { return scrolled_; }

  bool HandlesDrag() const override { return true; }
  void PointerPressed(const PointerEvent& e) override;
  void DragStarted(const PointerEvent& e) override;
  void Dragged(const PointerEvent& e) override;
  void DragEnded(const PointerEvent& e) override;

  // One step of the coasting and elastic return (AfterUpdate calls it with the real delta).
  void Advance(float dt);

 protected:
  void Disabled() override;
  void AfterUpdate() override;

 private:
  struct Bounds {
    Vec2 min, max;
    Vec2 size() const { return max - min; }
  };
  bool Ready();
  // From `t`'s local space to the viewport's.
  Mat4 ToViewport(const Transform& t) const;
  Bounds BoundsInView(const BoxTransform& box) const;
  void UpdateBounds();
  Vec2 CalculateOffset(Vec2 delta) const;
  void SetContentPosition(Vec2 p);
  void SetNormalized(float value, int axis);
  float Normalized(int axis);

  Ref<BoxTransform> content_;
  Ref<BoxTransform> viewport_;
  bool horizontal_ = false;
  bool vertical_ = true;
  Edges edges_ = Edges::Springy;
  float springTime_ = 0.1f;
  bool coasts_ = true;
  float deceleration_ = 0.135f;

  Bounds view_, contentBounds_;
  Vec2 velocity_;
  bool dragging_ = false;
  Vec2 pointerStart_;   // in viewport space
  Vec2 contentStart_;   // content anchored position at the drag start
  Vec2 prevPosition_;
  bool havePrev_ = false;
  Event<Vec2> scrolled_;
};

}  // namespace engine
