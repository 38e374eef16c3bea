#pragma once
// Delayed calls of named operations: the scheduler behind Component::CallLater.
#include <string>
#include <string_view>

namespace engine {

class Component;

class DelayedCalls {
 public:
  // `interval` < 0: once.
  static void Add(Component* owner, std::string_view operation, float delay, float interval);
  static void Cancel(const Component* owner, std::string_view operation);
  static void CancelAll(const Component* owner);
  static bool IsPending(const Component* owner, std::string_view operation);
  static bool IsPending(const Component* owner);
  // Advances every call by the frame's game delta; runs the due ones.
  static void Advance();
  static void Clear();
};

}  // namespace engine
