#pragma once
// The analytics service: started once, then receives design events (a colon-separated text
// identifier, optionally with a number).
#include <string_view>

namespace engine {

class Analytics {
 public:
  virtual ~Analytics() = default;
  virtual void Initialize() = 0;
  virtual bool IsInitialized() const = 0;
  virtual void DesignEvent(std::string_view name) = 0;
  virtual void DesignEvent(std::string_view name, double value) = 0;
};

}  // namespace engine
