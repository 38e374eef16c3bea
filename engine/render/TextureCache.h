#pragma once
// Internal: which textures a backend holds GPU copies of, so a texture destroyed at any time
// has its copies freed by the backend at its next frame (no backend pointer in Texture).
#include <cstdint>
#include <unordered_set>
#include <vector>

namespace engine {

class TextureCache {
 public:
  // A backend made a GPU copy of texture `id`.
  static void Track(std::uint64_t id);
  // The texture is gone (its destructor).
  static void Released(std::uint64_t id);
  // The ids released since the last call, for the backend to free.
  static std::vector<std::uint64_t> TakeReleased();
  // The backend closed: it freed everything.
  static void Forget();

 private:
  static inline std::unordered_set<std::uint64_t> tracked_;
  static inline std::vector<std::uint64_t> released_;
};

}  // namespace engine
