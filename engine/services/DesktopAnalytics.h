#pragma once
// Desktop analytics: every design event becomes one line of JSON appended to a file in the
// data folder (analytics.jsonl): {"time":"2026-12-23T14:05:09+01:00","event":"LevelStart:3"},
// plus "value" when the event carries one. Events sent before Initialize are held and written
// when it runs, as the mobile SDKs do.
#include <optional>
#include <string>
#include <vector>

#include "engine/services/Analytics.h"

namespace engine {

class DesktopAnalytics : public Analytics {
 public:
  // `file` is relative to the data folder.
  explicit DesktopAnalytics(std::string file = "analytics.jsonl");
  ~DesktopAnalytics() override;
  DesktopAnalytics(const DesktopAnalytics&) = delete;
  DesktopAnalytics& operator=(const DesktopAnalytics&) = delete;

  void Initialize() override;
  bool IsInitialized() const override { return initialized_; }
  void DesignEvent(std::string_view name) override { Record(name, std::nullopt); }
  void DesignEvent(std::string_view name, double value) override { Record(name, value); }

 private:
  void Record(std::string_view name, std::optional<double> value);
  void Append(const std::string& line);
  // The file open for appending, opened at the first event and kept: an event costs one write.
  // Opened again when the data folder moves or the file was moved or deleted.
  int OpenFile(const std::string& path, std::string& error);

  std::string file_;
  bool initialized_ = false;
  bool failing_ = false;
  std::vector<std::string> held_;
  int fd_ = -1;
  std::string fdPath_;
};

}  // namespace engine
