/*
 * Holds the log's one shared state behind a mutex and fans each written line out to stderr and the
 * registered sinks. The console level filters only stderr. A LogCapture registers a sink on
 * construction and removes it by id on destruction, so its lines are gathered only in between.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {

struct LogState {
  std::mutex mutex;
  LogLevel console = LogLevel::Info;
  std::vector<std::pair<int, Log::Sink>> sinks;
  int nextId = 1;
};

LogState& State() {
  static LogState state;
  return state;
}

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
  auto& s = State();
  std::vector<Sink> sinks;
  {
    // The lock covers the stderr print and a copy of the sink list. The sinks run after it is
    // released, so a sink may log, add or remove sinks itself; under the non-recursive mutex that
    // would deadlock.
    std::lock_guard lock(s.mutex);
    if (level >= s.console)
      std::fprintf(stderr, "[%s] %.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
    for (auto& [id, sink] : s.sinks) sinks.push_back(sink);
  }
  std::string line(text);
  for (auto& sink : sinks) sink(level, line);
}

void Log::SetConsoleLevel(LogLevel level) {
  std::lock_guard lock(State().mutex);
  State().console = level;
}

int Log::AddSink(Sink sink) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  int id = s.nextId++;
  s.sinks.emplace_back(id, std::move(sink));
  return id;
}

void Log::RemoveSink(int id) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  std::erase_if(s.sinks, [id](const auto& p) { return p.first == id; });
}

LogCapture::LogCapture()
    : id_(Log::AddSink([this](LogLevel level, const std::string& text) {
        lines_.push_back({level, text});
      })) {}

LogCapture::~LogCapture() { Log::RemoveSink(id_); }

int LogCapture::Count(std::string_view needle, LogLevel level) const {
  int n = 0;
  for (const auto& l : lines_)
    if (l.level >= level && l.text.find(needle) != std::string::npos) ++n;
  return n;
}

}  // namespace engine
