/*
 * Turns shape requests into cached sprites. Each public shape call becomes a Request, whose text
 * key leads to a finished sprite, to an image painted ahead, or to painting on the spot. A saved
 * record can be painted beforehand by a worker thread or a frame hook, but that side makes only
 * pixels: Get alone makes textures and sprites. The sprites and this run's record belong to the
 * main thread, while what both sides touch is handed over under one mutex.
 */
#include "engine/ui/UiShapes.h"

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <vector>

#ifndef __EMSCRIPTEN__
#include <thread>
#endif

#include "engine/core/Log.h"
#include "engine/core/Loop.h"

namespace engine {

namespace {

enum class Kind { RoundedRect, Circle, Ring, Glow, Shadow };
// Indexed by the numeric value of Kind, so both lists must keep the same order. The names also
// begin each record line, so renaming one makes saved lines of that kind unreadable.
constexpr const char* kKindNames[] = {"rrect", "circle", "ring", "glow", "shadow"};

// One shape: its kind, its two sizes and its style (glows and shadows keep their colour in
// the style's top and bottom).
struct Request {
  Kind kind = Kind::RoundedRect;
  float a = 0, b = 0;
  ShapeStyle style;
};

struct Painted {
  RgbaImage image;
  SpriteBorder border;
};

// Six significant digits go into the key, so requests that differ only beyond them share one
// sprite: radii 12 and 12.00001 both print as 12.
std::string Key(const Request& r) {
  const ShapeStyle& s = r.style;
  // Eighteen numbers of at most 12 characters, 18 separators and a name of at most 6 make 240
  // characters, so a key is not cut short.
  char buf[256];
  std::snprintf(buf, sizeof buf, "%s|%g|%g|%g,%g,%g,%g|%g,%g,%g,%g|%g|%g,%g,%g,%g|%g|%g|%g",
                kKindNames[static_cast<int>(r.kind)], r.a, r.b, s.top.r, s.top.g, s.top.b, s.top.a,
                s.bottom.r, s.bottom.g, s.bottom.b, s.bottom.a, s.outline, s.outlineColor.r,
                s.outlineColor.g, s.outlineColor.b, s.outlineColor.a, s.gloss, s.bevel, s.bevelWidth);
  return buf;
}

// The fields of a request in the order a record line lists them after the kind.
std::vector<float*> Fields(Request& r) {
  // The pointers lead into r, which must outlive their use. Writing and parsing both walk this
  // list, so a change of order or length breaks saved records.
  ShapeStyle& s = r.style;
  return {&r.a, &r.b, &s.top.r, &s.top.g, &s.top.b, &s.top.a, &s.bottom.r, &s.bottom.g,
          &s.bottom.b, &s.bottom.a, &s.outline, &s.outlineColor.r, &s.outlineColor.g,
          &s.outlineColor.b, &s.outlineColor.a, &s.gloss, &s.bevel, &s.bevelWidth};
}

std::string RecordLine(Request r) {
  std::string line = kKindNames[static_cast<int>(r.kind)];
  char buf[32];
  for (float* f : Fields(r)) {
    // Nine significant digits restore a float exactly, so a parsed line gets the same Key as the
    // request that wrote it.
    std::snprintf(buf, sizeof buf, " %.9g", *f);
    line += buf;
  }
  return line;
}

// Accepts a line only whole: a known kind, eighteen finite numbers and nothing after them.
std::optional<Request> ParseLine(const std::string& line) {
  std::istringstream in(line);
  std::string kind;
  in >> kind;
  Request r;
  bool known = false;
  for (int k = 0; k < 5; ++k)
    if (kind == kKindNames[k]) r.kind = static_cast<Kind>(k), known = true;
  if (!known) return std::nullopt;
  for (float* f : Fields(r))
    if (!(in >> *f) || !std::isfinite(*f)) return std::nullopt;
  std::string rest;
  if (in >> rest) return std::nullopt;
  // Sizes a shape can have: a bad record must not ask for an enormous image.
  if (r.a < 0 || r.a > 4096 || r.b < 0 || r.b > 4096) return std::nullopt;
  return r;
}

Painted Paint(const Request& r) {
  const ShapeStyle& s = r.style;
  switch (r.kind) {
    case Kind::RoundedRect: {
      float radius = std::max(1.f, r.a);
      // Two corners plus 16 pixels: radius 12 gives a side of 40 and borders of 14, which leaves a
      // middle of 12 pixels for the nine-slice to stretch.
      int side = static_cast<int>(std::ceil(2 * radius)) + 16;
      float b = std::ceil(radius) + 2;
      return {ProceduralTextures::RoundedRect(side, side, radius, s), {b, b, b, b}};
    }
    case Kind::Circle:
      return {ProceduralTextures::Circle(static_cast<int>(r.a), s), {}};
    case Kind::Ring:
      return {ProceduralTextures::Ring(static_cast<int>(r.a), r.b, s), {}};
    case Kind::Glow:
      return {ProceduralTextures::Glow(128, s.top, r.a), {}};
    case Kind::Shadow: {
      // The blur reaches past the corner, so it counts towards side and border: radius 10 with
      // blur 6 gives a side of 48 and borders of 18.
      int side = static_cast<int>(std::ceil(2 * (r.a + r.b))) + 16;
      float b = std::ceil(r.a + r.b) + 2;
      return {ProceduralTextures::SoftShadow(side, side, r.a, r.b, s.top), {b, b, b, b}};
    }
  }
  return {};
}

struct State {
  // Main thread only.
  std::map<std::string, SpritePtr> sprites;
  std::vector<Request> record;
  // Shared with the painter ahead.
  std::mutex mutex;
  std::condition_variable done;
  std::map<std::string, Painted> ready;  // painted ahead, not yet asked for
  std::set<std::string> claimed;         // painted or being painted, by either side
  std::set<std::string> painting;        // being painted ahead right now
  std::vector<Request> ahead;            // still to paint ahead (in order)
  // Index of the next entry of ahead to take. Entries before it stay in the list, because Record
  // still reads them.
  std::size_t next = 0;
#ifndef __EMSCRIPTEN__
  std::thread worker;
  ~State() {
    // Destroying a thread that is still joinable ends the program. The members the worker uses
    // outlive this body, so it can finish its list here.
    if (worker.joinable()) worker.join();
  }
#else
  int hook = 0;
#endif
};

State& S() {
  static State s;
  return s;
}

// Paints the next shape ahead; false when none is left.
bool PaintNextAhead() {
  State& s = S();
  Request r;
  std::string key;
  {
    std::lock_guard lock(s.mutex);
    for (;;) {
      if (s.next >= s.ahead.size()) return false;
      r = s.ahead[s.next++];
      key = Key(r);
      // An entry already claimed, by Get or by an earlier duplicate in the list, is passed over.
      if (s.claimed.insert(key).second) break;
    }
    // Done under the same lock as the claim, so Get cannot find the shape claimed but neither
    // painting nor ready and paint it a second time.
    s.painting.insert(key);
  }
  // Painted with the lock released, so Get can fetch or claim other shapes meanwhile.
  Painted p = Paint(r);
  {
    std::lock_guard lock(s.mutex);
    s.ready[key] = std::move(p);
    s.painting.erase(key);
  }
  s.done.notify_all();
  return true;
}

SpritePtr Get(const Request& r) {
  State& s = S();
  std::string key = Key(r);
  if (auto it = s.sprites.find(key); it != s.sprites.end()) return it->second;
  std::optional<Painted> painted;
  {
    std::unique_lock lock(s.mutex);
    // Waits only if this very shape is being painted; once it ends, the image is in ready and is
    // taken from there.
    s.done.wait(lock, [&] { return !s.painting.contains(key); });
    if (auto it = s.ready.find(key); it != s.ready.end()) {
      painted = std::move(it->second);
      s.ready.erase(it);
    } else {
      // Claimed before painting, so the painter ahead skips this shape if it reaches it later.
      s.claimed.insert(key);
    }
  }
  if (!painted) painted = Paint(r);
  auto tex = Texture::FromImage(std::move(painted->image), key);
  auto sprite = std::make_shared<Sprite>(tex, Rect{}, Vec2{0.5f, 0.5f}, 100.f, painted->border, key);
  s.sprites[key] = sprite;
  // Cache hits return earlier, so each key is recorded once, in the order of first use.
  s.record.push_back(r);
  return sprite;
}

Request Make(Kind kind, float a, float b, const ShapeStyle& style) {
  Request r;
  r.kind = kind;
  r.a = a;
  r.b = b;
  r.style = style;
  return r;
}

}  // namespace

SpritePtr UiShapes::RoundedRect(float radius, const ShapeStyle& style) {
  return Get(Make(Kind::RoundedRect, radius, 0, style));
}

SpritePtr UiShapes::Circle(int diameter, const ShapeStyle& style) {
  return Get(Make(Kind::Circle, static_cast<float>(diameter), 0, style));
}

SpritePtr UiShapes::Ring(int diameter, float thickness, const ShapeStyle& style) {
  return Get(Make(Kind::Ring, static_cast<float>(diameter), thickness, style));
}

SpritePtr UiShapes::Glow(Color color, float hardness) {
  return Get(Make(Kind::Glow, hardness, 0, ShapeStyle::Solid(color)));
}

SpritePtr UiShapes::SoftShadow(float radius, float blur, Color color) {
  return Get(Make(Kind::Shadow, radius, blur, ShapeStyle::Solid(color)));
}

std::string UiShapes::Record() {
  State& s = S();
  // This run's shapes, then those of the record painted ahead that this run did not ask for
  // (a short run keeps what a longer one found), up to a bound against records that only grow.
  constexpr std::size_t kMostLines = 4096;
  std::string out;
  std::set<std::string> listed;
  std::size_t lines = 0;
  auto add = [&](const Request& r) {
    // A shape both used and painted ahead is written once. This run's shapes are added first, so
    // the limit cuts the leftovers before them.
    if (lines < kMostLines && listed.insert(Key(r)).second) {
      out += RecordLine(r) + "\n";
      ++lines;
    }
  };
  for (const Request& r : s.record) add(r);
  std::lock_guard lock(s.mutex);
  for (const Request& r : s.ahead) add(r);
  return out;
}

int UiShapes::PaintAhead(std::string_view record, std::string_view source) {
  // The earlier worker must have ended before its list is replaced, and assigning over a joinable
  // thread would end the program.
  FinishPaintingAhead();
  State& s = S();
  std::vector<Request> requests;
  std::istringstream in{std::string(record)};
  int lineNo = 0;
  for (std::string line; std::getline(in, line);) {
    ++lineNo;
    if (line.empty()) continue;
    if (auto r = ParseLine(line)) {
      // A shape with a sprite needs no painting, and Record still lists it from this run's own
      // record.
      if (!s.sprites.contains(Key(*r))) requests.push_back(*r);
    } else {
      Log::Warning(std::string(source) + ":" + std::to_string(lineNo) + ": not a shape, skipped: " + line);
    }
  }
  {
    std::lock_guard lock(s.mutex);
    s.ahead = std::move(requests);
    s.next = 0;
  }
  // Read without the lock: the old worker has been joined and the new one has not started.
  const int count = static_cast<int>(s.ahead.size());
  if (count == 0) return 0;
#ifndef __EMSCRIPTEN__
  s.worker = std::thread([] {
    while (PaintNextAhead()) {
    }
  });
#else
  // No threads: a few shapes at the start of each frame, within a small budget.
  if (s.hook) Loop::RemoveHook(s.hook);
  s.hook = Loop::AddHook(Loop::Phase::Input, [] {
    const auto start = std::chrono::steady_clock::now();
    // The clock is checked before each shape, so a frame can overrun the budget by the time one
    // shape takes.
    while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(2) && PaintNextAhead()) {
    }
  });
#endif
  return count;
}

void UiShapes::FinishPaintingAhead() {
  State& s = S();
#ifndef __EMSCRIPTEN__
  // The worker stops only when its list is used up, so this waits for all remaining shapes, not
  // just the current one.
  if (s.worker.joinable()) s.worker.join();
#else
  while (PaintNextAhead()) {
  }
#endif
}

void UiShapes::Clear() {
  FinishPaintingAhead();
  State& s = S();
  // Sprites already handed out live on with their holders; the next request for the same look
  // paints a new one.
  s.sprites.clear();
  s.record.clear();
  std::lock_guard lock(s.mutex);
  s.ready.clear();
  s.claimed.clear();
  s.ahead.clear();
  s.next = 0;
}

}  // namespace engine
