/*
 * Each event is appended to one public list that tests read back directly or through Names().
 * Events are recorded whether or not Initialize has run.
 */
#pragma once
// Records what the game sends, for tests.
#include <optional>
#include <string>
#include <vector>

#include "engine/services/Analytics.h"

namespace engine {

class FakeAnalytics : public Analytics {
 public:
  // The value is nullopt for an event sent without one, which keeps it distinct from an explicit
  // 0.
  struct Sent {
    std::string name;
    std::optional<double> value;
  };

  void Initialize() override {
    ++initializeCalls;
    initialized = true;
  }
  bool IsInitialized() const override { return initialized; }
  void DesignEvent(std::string_view name) override { events.push_back({std::string(name), std::nullopt}); }
  void DesignEvent(std::string_view name, double value) override {
    events.push_back({std::string(name), value});
  }

  // The names sent, in order.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& e : events) names.push_back(e.name);
    return names;
  }

  bool initialized = false;
  int initializeCalls = 0;
  std::vector<Sent> events;
};

}  // namespace engine
