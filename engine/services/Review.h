#pragma once
// The platform's in-app review: request a review flow, then launch it. Each step reports once,
// on the main thread; a failed step says why, and callers fall back to the store page.
#include <functional>
#include <string>

namespace engine {

struct ReviewResult {
  bool ok = false;
  int errorCode = 0;
  std::string error;
};

class Review {
 public:
  using Callback = std::function<void(const ReviewResult&)>;
  virtual ~Review() = default;
  virtual void Prepare(Callback done) = 0;
  // Launches the flow the last successful request returned.
  virtual void Ask(Callback done) = 0;
};

}  // namespace engine
