/*
 * Steps a time through one clip, posing the nodes its tracks name and reporting the events passed.
 * Advance works in segments that end at the target time or the clip's end, and a looping clip
 * starts another segment with what remains. The position is time_ plus inclusive_, which tells
 * whether events exactly at time_ are still due. Node lookups are cached per track and dropped
 * when the clip or the root changes.
 */
#include "engine/anim/ClipCursor.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace engine {

void ClipCursor::Start(ClipPtr clip, float time) {
  // Restarting the same clip keeps its resolved nodes and does not repeat warnings about missing
  // ones.
  if (clip != clip_) {
    bindings_.clear();
    warned_.clear();
  }
  clip_ = std::move(clip);
  float len = clip_ ? clip_->length() : 0;
  time_ = time < 0 ? 0 : (len > 0 && time > len ? len : time);
  loops_ = 0;
  inclusive_ = true;
  finished_ = false;
}

void ClipCursor::Clear() {
  clip_.reset();
  bindings_.clear();
  warned_.clear();
  time_ = 0;
  finished_ = false;
}

float ClipCursor::progress() const {
  float len = clip_ ? clip_->length() : 0;
  if (len <= 0) return finished_ ? 1.f : 0.f;
  return loops_ + time_ / len;
}

Node* ClipCursor::Resolve(std::size_t i, Node& root) {
  if (boundRoot_.get() != &root) {
    bindings_.clear();
    warned_.clear();
    boundRoot_ = &root;
  }
  if (bindings_.size() != clip_->tracks().size()) {
    bindings_.assign(clip_->tracks().size(), nullptr);
    warned_.assign(clip_->tracks().size(), false);
  }
  // An empty entry is looked up again on each call, so a node added later is still found; warned_
  // limits the warning to one per track.
  if (Node* n = bindings_[i].get()) return n;
  const std::string& path = clip_->tracks()[i].path();
  Node* n = nullptr;
  if (path.empty()) n = &root;
  else if (Transform* t = root.transform().FindChild(path)) n = t->node();
  if (!n && !warned_[i]) {
    warned_[i] = true;
    Log::Warning("Animation '" + clip_->name() + "': no node at path '" + path + "' under '" +
                 root.name() + "'");
  }
  bindings_[i] = n;
  return n;
}

void ClipCursor::Apply(Node& root) {
  if (!clip_) return;
  const auto& tracks = clip_->tracks();
  for (std::size_t i = 0; i < tracks.size(); ++i)
    if (Node* target = Resolve(i, root)) tracks[i].Apply(*target, tracks[i].Sample(time_));
}

void ClipCursor::Dispatch(Node& node, const AnimEvent& event, const AnimationClip& clip) {
  bool handled = false;
  // Handlers may add components; walk a snapshot.
  std::vector<Ref<Component>> comps;
  for (auto& c : node.components()) comps.emplace_back(c.get());
  for (auto& c : comps)
    if (c && c->CallOperation(event.operation)) handled = true;
  if (!handled)
    Log::Warning("Animation '" + clip.name() + "': no operation '" + event.operation + "' on '" +
                 node.name() + "'");
}

float ClipCursor::Advance(float dt, Node& root, bool stopAtEnd,
                          const std::function<bool(const AnimEvent&)>& fire) {
  if (!clip_ || finished_) return -1;
  ClipPtr keep = clip_;  // a handler may start another clip on us
  const float len = keep->length();
  // A looping clip without length counts as not looping, since its passes would use up no time.
  const bool loop = keep->loops() && !stopAtEnd && len > 0;
  float remaining = dt > 0 ? dt : 0;
  // With length 1, time 0.8 and dt 0.5, the first pass ends at 1 with 0.3 remaining and the second
  // stops at 0.3. The cap bounds a huge step over a tiny clip.
  for (int pass = 0; pass < 10000; ++pass) {
    float end = time_ + remaining;
    float segEnd = end < len ? end : len;
    if (!loop && len <= 0) segEnd = 0;
    for (const AnimEvent& e : keep->events()) {
      bool after = e.time > time_ || (inclusive_ && e.time >= time_);
      if (!after || e.time > segEnd) continue;
      // The position moves to the event before its handler runs, so stopping here does not fire it
      // again on the next advance.
      time_ = e.time;
      inclusive_ = false;
      Apply(root);
      if (fire && !fire(e)) return -1;
      if (clip_ != keep) return -1;
    }
    remaining = end - segEnd;
    time_ = segEnd;
    inclusive_ = false;
    if (end < len) {
      Apply(root);
      return -1;
    }
    if (!loop) {
      finished_ = true;
      time_ = len > 0 ? len : 0;
      Apply(root);
      // Landing exactly on the end returns 0, which still means finished; only negative values
      // mean otherwise.
      return remaining;
    }
    // Wrap to the next pass; events at time 0 belong to it.
    ++loops_;
    time_ = 0;
    inclusive_ = true;
  }
  Apply(root);
  return -1;
}

}  // namespace engine
