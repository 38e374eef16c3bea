#pragma once
// Base of nodes and components: an identity and a liveness token that weak references share.
#include <cstdint>
#include <memory>

namespace engine {

class Object {
 public:
  struct Life {
    bool alive = true;       // false once the object is gone (end of the frame it was destroyed)
    bool destroying = false; // Destroy() was called; still alive until the end of the frame
  };

  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  std::uint64_t objectId() const { return id_; }
  // True from Destroy() on (the object stays usable until the end of the frame).
  bool IsDestroying() const { return life_->destroying; }
  const std::shared_ptr<Life>& life() const { return life_; }

 private:
  std::shared_ptr<Life> life_;
  std::uint64_t id_;
};

// A weak reference to a node or component: reads null once its target is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) { Reset(p); }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) { Reset(o.get()); }

  Ref& operator=(T* p) { Reset(p); return *this; }
  Ref& operator=(std::nullptr_t) { Reset(nullptr); return *this; }

  T* get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  operator T*() const { return get(); }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }

 private:
  void Reset(T* p) {
    ptr_ = p;
    life_ = p ? static_cast<const Object*>(p)->life() : nullptr;
  }
  T* ptr_ = nullptr;
  std::shared_ptr<Object::Life> life_;
};

}  // namespace engine
