#pragma once
// A typed multicast event. Subscribing or unsubscribing while the event is being raised is
// safe: a handler added during a raise is first called on the next raise; one removed during a
// raise is not called again.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;
  using Id = std::uint64_t;

  Id Subscribe(Handler handler) {
    Id id = ++next_;
    slots_.push_back(std::make_shared<Slot>(Slot{id, std::move(handler), true}));
    return id;
  }
  void Unsubscribe(Id id) {
    for (auto& s : slots_)
      if (s->id == id) s->live = false;
    std::erase_if(slots_, [id](const auto& s) { return s->id == id; });
  }
  void Clear() {
    for (auto& s : slots_) s->live = false;
    slots_.clear();
  }
  void Raise(Args... args) {
    auto snapshot = slots_;
    for (auto& s : snapshot)
      if (s->live) s->handler(args...);
  }
  std::size_t Count() const { return slots_.size(); }

 private:
  struct Slot {
    Id id;
    Handler handler;
    bool live;
  };
  std::vector<std::shared_ptr<Slot>> slots_;
  Id next_ = 0;
};

}  // namespace engine
