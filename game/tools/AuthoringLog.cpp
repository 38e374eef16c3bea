/*
 * Keeps the newest log lines in a bounded queue and copies them to a text component. The sink
 * wraps each line and stores its rows under the mutex, on whichever thread wrote the line; Update
 * later sets the text, and only if something new has arrived.
 */
#include "game/tools/AuthoringLog.h"

#include <vector>

#include "engine/core/Log.h"

namespace loom {
namespace {

// Rows of at most `columns` bytes, broken after a space where one is near, never inside a
// UTF-8 sequence.
std::vector<std::string> Wrap(const std::string& line, std::size_t columns) {
  std::vector<std::string> rows;
  std::size_t start = 0;
  while (line.size() - start > columns) {
    // The cut moves back over UTF-8 continuation bytes (10xxxxxx) until it stands at the start of
    // a character.
    std::size_t cut = start + columns;
    while (cut > start && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
    const std::size_t space = line.rfind(' ', cut);
    // A space counts only in the second half of the row: with 58 columns it must lie more than 29
    // bytes in. Otherwise the word is split, which avoids very short rows.
    if (space != std::string::npos && space > start + columns / 2) cut = space + 1;
    rows.push_back(line.substr(start, cut - start));
    start = cut;
  }
  rows.push_back(line.substr(start));
  for (std::size_t i = 1; i < rows.size(); ++i) rows[i] = "  " + rows[i];  // continued
  return rows;
}

}  // namespace

AuthoringLog::AuthoringLog() {
  // The sink captures `this`, so it has to be removed before the component goes; Destroyed does
  // that.
  sink_ = engine::Log::AddSink([this](engine::LogLevel level, const std::string& line) {
    if (level == engine::LogLevel::Debug) return;
    std::string shown = level == engine::LogLevel::Error     ? "error: " + line
                        : level == engine::LogLevel::Warning ? "warning: " + line
                                                             : line;
    std::lock_guard lock(mutex_);
    for (std::string& row : Wrap(shown, static_cast<std::size_t>(maxColumns)))
      lines_.push_back(std::move(row));
    while (static_cast<int>(lines_.size()) > maxLines) lines_.pop_front();
    dirty_ = true;
  });
}

void AuthoringLog::Destroyed() {
  if (sink_ >= 0) engine::Log::RemoveSink(sink_);
  sink_ = -1;
}

std::string AuthoringLog::Shown() const {
  std::lock_guard lock(mutex_);
  std::string all;
  for (const std::string& line : lines_) all += (all.empty() ? "" : "\n") + line;
  return all;
}

void AuthoringLog::Update() {
  {
    // The lock ends with this block because Shown takes the same mutex, and a std::mutex locked
    // twice by one thread can deadlock.
    std::lock_guard lock(mutex_);
    if (!dirty_) return;
    dirty_ = false;
  }
  if (text) text->SetText(Shown());
}

}  // namespace loom
