/*
 * Measures each step between FrameStarted and FrameEnded and gathers the rows in memory, from
 * where Flush writes them in blocks. All state sits in one record shared by the process, and an
 * open file is what marks recording as on: without one, the frame calls and Note return at once.
 * Notes belong to the frame being run and are cleared when the next one starts.
 */
#include "engine/app/FrameTimes.h"

#include <cstdio>
#include <string>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <time.h>
#endif

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

struct Record {
  std::FILE* file = nullptr;
  std::filesystem::path path;
  std::string rows;   // written when large enough, and at Close
  std::string notes;  // the running frame's
  long frame = 0;
  bool inFrame = false;
  double startUs = 0;
  Event<Scene&>::Id loadedSub = 0;
  // Set by the first failed write: later blocks are dropped without another error, so a full disk
  // does not flood the log.
  bool failed = false;
};

Record& R() {
  static Record r;
  return r;
}

double CpuMicroseconds() {
#ifdef __EMSCRIPTEN__
  return emscripten_get_now() * 1000.0;
#else
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) * 1e-3;
#endif
}

// A CSV field: quoted when it holds a comma, a quote or a line break.
void AppendField(std::string& out, const std::string& text) {
  // Plain text goes out as it is. Otherwise quotes are doubled and line breaks become blanks, so a
  // frame stays on one line: a"b is written as "a""b".
  if (text.find_first_of(",\"\r\n") == std::string::npos) {
    out += text;
    return;
  }
  out += '"';
  for (char c : text) {
    if (c == '"') out += '"';
    out += c == '\r' || c == '\n' ? ' ' : c;
  }
  out += '"';
}

void Flush() {
  Record& r = R();
  if (!r.file || r.rows.empty()) return;
  if (!r.failed && (std::fwrite(r.rows.data(), 1, r.rows.size(), r.file) != r.rows.size() ||
                    std::fflush(r.file) != 0)) {
    Log::Error("frame times: cannot write " + r.path.string());
    r.failed = true;
  }
  r.rows.clear();
}

}  // namespace

bool FrameTimes::Open(const std::filesystem::path& file) {
  // Ends a record still open, so its waiting rows land in its own file and its scene subscription
  // is not left behind.
  Close();
  Record& r = R();
  r.file = std::fopen(file.c_str(), "wb");
  if (!r.file) {
    Log::Error("frame times: cannot write " + file.string());
    return false;
  }
  r.path = file;
  r.frame = 0;
  r.failed = false;
  r.rows = "frame,cpu_us,what\n";
  r.loadedSub = Scenes::Loaded().Subscribe([](Scene& scene) { Note("scene load " + scene.name()); });
  return true;
}

void FrameTimes::Close() {
  Record& r = R();
  if (!r.file) return;
  Flush();
  std::fclose(r.file);
  r.file = nullptr;
  Scenes::Loaded().Unsubscribe(r.loadedSub);
  r.inFrame = false;
  r.notes.clear();
}

bool FrameTimes::recording() { return R().file != nullptr; }

void FrameTimes::Note(std::string_view what) {
  Record& r = R();
  if (!r.file || !r.inFrame || what.empty()) return;
  if (!r.notes.empty()) r.notes += "; ";
  r.notes += what;
}

void FrameTimes::FrameStarted() {
  Record& r = R();
  if (!r.file) return;
  r.inFrame = true;
  r.notes.clear();
  r.startUs = CpuMicroseconds();
}

void FrameTimes::FrameEnded() {
  Record& r = R();
  if (!r.file || !r.inFrame) return;
  const double us = CpuMicroseconds() - r.startUs;
  r.inFrame = false;
  char head[48];
  // The number advances only here, so rows count up from 0 without gaps.
  std::snprintf(head, sizeof head, "%ld,%.0f,", r.frame++, us < 0 ? 0.0 : us);
  r.rows += head;
  AppendField(r.rows, r.notes);
  r.rows += '\n';
  if (r.rows.size() > 16384) Flush();
}

}  // namespace engine
