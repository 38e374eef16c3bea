#pragma once
// The frame-time record (--frame-times FILE): one CSV row per frame the frame loop runs, under
// the header `frame,cpu_us,what`: the frame's number in the run (from 0), the CPU microseconds
// of its step (input, update, routines, tweens, draw, end of frame; the thread's own CPU time,
// so a preemption does not add to it; in a browser, where there is no such clock, the step's
// time on the page's thread) and what ran in it: notes given during the frame, joined by "; ".
// Scene loads note themselves ("scene load NAME"); callers note their own events with Note.
// Rows are written in blocks and at Close, so a record costs no system call per frame.
#include <filesystem>
#include <string_view>

namespace engine {

class FrameTimes {
 public:
  // Starts a record in `file` (replacing it). False, after an error naming the file, when it
  // cannot be written.
  static bool Open(const std::filesystem::path& file);
  // Writes what is left and ends the record.
  static void Close();
  static bool recording();

  // Labels the frame being run with `what` (an event of the caller's: any text). Outside a
  // frame (before the loop or between a test's steps) nothing is noted.
  static void Note(std::string_view what);

  // The frame loop's calls around each step.
  static void FrameStarted();
  static void FrameEnded();
};

}  // namespace engine
