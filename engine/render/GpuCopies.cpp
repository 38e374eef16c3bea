/*
 * Hands out object numbers counting up from 1 and moves a tracked id to the released list once, so
 * untracked or repeated releases are ignored.
 */
#include "engine/render/GpuCopies.h"

namespace engine {

std::uint64_t GpuCopies::NewId() {
  static std::uint64_t next = 0;
  return ++next;
}

void GpuCopies::Track(std::uint64_t id) { tracked_.insert(id); }

void GpuCopies::Released(std::uint64_t id) {
  if (tracked_.erase(id)) released_.push_back(id);
}

std::vector<std::uint64_t> GpuCopies::TakeReleased() {
  std::vector<std::uint64_t> out;
  out.swap(released_);
  return out;
}

void GpuCopies::Forget() {
  tracked_.clear();
  released_.clear();
}

}  // namespace engine
