/*
 * Moves texture ids from the tracked set to a release list when textures die; ids that were never
 * tracked are ignored.
 */
#include "engine/render/TextureCache.h"

namespace engine {

void TextureCache::Track(std::uint64_t id) { tracked_.insert(id); }

void TextureCache::Released(std::uint64_t id) {
  if (tracked_.erase(id)) released_.push_back(id);
}

std::vector<std::uint64_t> TextureCache::TakeReleased() {
  std::vector<std::uint64_t> out;
  out.swap(released_);
  return out;
}

void TextureCache::Forget() {
  tracked_.clear();
  released_.clear();
}

}  // namespace engine
