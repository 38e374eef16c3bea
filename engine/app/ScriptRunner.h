#pragma once
// Plays a script of input, waits and checks, one command per line, as a person would play:
// taps go through the input system, so whatever covers a control takes the tap. See
// docs/scripts.md for the commands. The game adds its own commands and dump fields.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class ScriptRunner {
 public:
  using Args = std::vector<std::string>;
  // Runs a command; returns an error text, or "" when it went well.
  using Command = std::function<std::string(const Args& args)>;
  using Field = std::function<nlohmann::json()>;

  static void AddCommand(std::string name, Command command);
  static void AddField(std::string name, Field field);
  // Forgets every added command and field (tests).
  static void ClearAdded();
  // A snapshot of every field (and the built-in ones).
  static nlohmann::json Dump();
  // One field by name: a registered one, or "active:NODE", "text:NODE", "exists:NODE".
  static std::optional<nlohmann::json> FieldValue(std::string_view name);

  // Parses a script; false (with a line per problem) when a line is malformed.
  bool Load(std::string_view text, std::string name = "script");
  bool LoadFile(const std::filesystem::path& file);
  // Installs the per-frame hook (before the input pump, so injected taps land this frame).
  void Start();
  bool finished() const { return pc_ >= lines_.size() && !waiting_; }
  bool quitRequested() const { return quit_; }
  int failures() const { return failures_; }
  // A `screenshot` that could not be written: the run ends there, and the app exits 3 as it
  // does for --screenshot.
  bool screenshotFailed() const { return screenshotFailed_; }
  const std::vector<std::string>& errors() const { return errors_; }
  // Runs commands until one waits; called once per frame by the hook.
  void Tick();

 private:
  struct Line {
    int number;
    Args words;
  };
  void Fail(const Line& line, const std::string& message);
  bool Execute(const Line& line);  // false: wait before the next line
  std::string name_;
  std::vector<Line> lines_;
  std::size_t pc_ = 0;
  bool waiting_ = false;
  double waitUntilTime_ = 0;
  long long waitFrames_ = 0;
  std::function<bool()> waitCondition_;
  double waitDeadline_ = 0;
  const Line* waitLine_ = nullptr;
  std::string waitDescription_;
  bool quit_ = false;
  int failures_ = 0;
  bool screenshotFailed_ = false;
  // Filled by the capture's report, which comes in the frame after the line ran (and may come
  // after this runner is gone: hence shared).
  std::shared_ptr<std::vector<std::string>> unwritten_ = std::make_shared<std::vector<std::string>>();
  std::vector<std::string> errors_;
  int hook_ = 0;
};

}  // namespace engine
