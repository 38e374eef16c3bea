#pragma once
// Internal: which textures, meshes and cached mesh orders a backend holds GPU copies of, so
// one destroyed at any time has its copies freed by the backend at its next frame (no backend
// pointer in them). Every such object takes its number from NewId, so numbers never clash.
#include <cstdint>
#include <unordered_set>
#include <vector>

namespace engine {

class GpuCopies {
 public:
  // A number no other texture, mesh or order has had.
  static std::uint64_t NewId();
  // A backend made a GPU copy of object `id`.
  static void Track(std::uint64_t id);
  // The object is gone (its destructor).
  static void Released(std::uint64_t id);
  // The ids released since the last call, for the backend to free.
  static std::vector<std::uint64_t> TakeReleased();
  // The backend closed: it freed everything.
  static void Forget();

 private:
  static inline std::unordered_set<std::uint64_t> tracked_;
  static inline std::vector<std::uint64_t> released_;
};

// An object's number for GpuCopies: a copy gets a number of its own, and the end of it
// releases its GPU copies.
class GpuId {
 public:
  GpuId() : id_(GpuCopies::NewId()) {}
  GpuId(const GpuId&) : id_(GpuCopies::NewId()) {}
  GpuId& operator=(const GpuId&) { return *this; }  // keeps its own number
  ~GpuId() { GpuCopies::Released(id_); }
  std::uint64_t value() const { return id_; }

 private:
  std::uint64_t id_;
};

}  // namespace engine
