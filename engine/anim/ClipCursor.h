#pragma once
// Plays one clip on a node: keeps the clip time, applies the pose of every track to the nodes
// its paths name (resolved once and again only after the node went away), and reports each
// event once per crossing of its time. The clip player and the animator are built on it.
#include <functional>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Object.h"

namespace engine {

class Node;

class ClipCursor {
 public:
  void Start(ClipPtr clip, float time = 0);
  void Clear();
  const AnimationClip* clip() const { return clip_.get(); }
  const ClipPtr& clipPtr() const { return clip_; }
  float time() const { return time_; }
  // Completed passes of a looping clip.
  int loops() const { return loops_; }
  // Time over length, passes included (1.5: halfway through the second pass).
  float progress() const;
  // A clip that does not loop (or that was told to stop at its end) reached it.
  bool finished() const { return finished_; }

  // Moves the time on by `dt` clip seconds. Each event crossed on the way is handed to `fire`
  // after the pose at its time was applied; when `fire` returns false the advance stops there
  // (the owner changed state or paused). With `stopAtEnd` a looping clip ends at its length.
  // Returns the time left over past the end when the clip finished in this advance, else −1.
  float Advance(float dt, Node& root, bool stopAtEnd, const std::function<bool(const AnimEvent&)>& fire);
  // Applies the pose at the current time.
  void Apply(Node& root);

  // Runs an event's named operation on every component of `node` that has it (a warning when
  // none has).
  static void Dispatch(Node& node, const AnimEvent& event, const AnimationClip& clip);

 private:
  Node* Resolve(std::size_t track, Node& root);

  ClipPtr clip_;
  float time_ = 0;
  int loops_ = 0;
  bool inclusive_ = true;  // events at exactly time_ have not fired yet
  bool finished_ = false;
  std::vector<Ref<Node>> bindings_;
  std::vector<bool> warned_;
  Ref<Node> boundRoot_;
};

}  // namespace engine
