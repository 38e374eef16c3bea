#pragma once
// Shared by the fuzz targets: the input as text, and a silent log (a bad input is logged once
// per run, and millions of runs would spend their time writing to stderr).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/Log.h"

namespace loomfuzz {

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

inline void SilenceLog() {
  static const bool once = [] {
    // One above the highest level: nothing reaches the console; sinks would still see it.
    engine::Log::SetConsoleLevel(static_cast<engine::LogLevel>(static_cast<int>(engine::LogLevel::Error) + 1));
    return true;
  }();
  (void)once;
}

}  // namespace loomfuzz
