/*
 * Plays a text script of input and checks from a hook in the loop's Input phase. Load cuts the
 * text into numbered lines of words, Start adds the hook, and each Tick first settles the pending
 * wait and then runs lines until one of them has to let a frame pass. A failed line is logged and
 * recorded, and the script goes on with the next. Added commands and fields live in maps shared by
 * all runners, while the lines, the position and the wait belong to one runner.
 */
#include "engine/app/ScriptRunner.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/TextNumber.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderBackend.h"
#include "engine/store/DataFolder.h"
#include "engine/store/Store.h"
#include "engine/ui/BoxTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Built on first use, so a registration made during static initialisation finds the map ready. The
// transparent comparison lets a lookup by string_view do without a temporary string.
std::map<std::string, ScriptRunner::Command, std::less<>>& Commands() {
  static std::map<std::string, ScriptRunner::Command, std::less<>> c;
  return c;
}
std::map<std::string, ScriptRunner::Field, std::less<>>& Fields() {
  static std::map<std::string, ScriptRunner::Field, std::less<>> f;
  return f;
}

// Quotes only switch the splitting off and on and are dropped themselves: press "Play Button"
// gives two words. An empty pair of quotes gives no word at all, and an unclosed one runs to the
// end of the line.
std::vector<std::string> Split(const std::string& line) {
  std::vector<std::string> out;
  std::string cur;
  bool quoted = false;
  for (char ch : line) {
    if (ch == '"') {
      quoted = !quoted;
      continue;
    }
    if (!quoted && (ch == ' ' || ch == '\t')) {
      if (!cur.empty()) out.push_back(std::move(cur));
      cur.clear();
      continue;
    }
    cur += ch;
  }
  if (!cur.empty()) out.push_back(cur);
  return out;
}

// Shown texts come from outside data and may hold bytes that are not UTF-8; those print as
// U+FFFD instead of throwing.
std::string AsText(const nlohmann::json& j) { return j.is_string() ? j.get<std::string>() : Resources::JsonText(j); }

// Screen pixels with the origin at the top left (as on a screenshot) → drawable pixels, y up.
Vec2 FromScreenshot(float x, float y) {
  // With a height of 1920, y = 100 from the top becomes 1820 from the bottom. Without a backend
  // that same height is assumed.
  float h = Graphics::backend() ? static_cast<float>(Graphics::backend()->height()) : 1920.f;
  return {x, h - y};
}

std::optional<Vec2> CentreOf(Node* node) {
  auto* rt = node->transformAs<BoxTransform>();
  if (!rt) return std::nullopt;
  auto c = rt->worldCorners();
  return Vec2{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
}

Key KeyByName(std::string_view name) {
  if (name == "escape" || name == "back") return Key::Escape;
  if (name == "return" || name == "enter") return Key::Return;
  if (name == "space") return Key::Space;
  // Relies on the letter keys being consecutive in Key: "c" is Key::A + 2. Names are matched in
  // lower case only.
  if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z')
    return static_cast<Key>(static_cast<int>(Key::A) + (name[0] - 'a'));
  return Key::Unknown;
}

}  // namespace

void ScriptRunner::AddCommand(std::string name, Command command) {
  Commands()[std::move(name)] = std::move(command);
}

void ScriptRunner::AddField(std::string name, Field field) { Fields()[std::move(name)] = std::move(field); }

void ScriptRunner::ClearAdded() {
  Commands().clear();
  Fields().clear();
}

nlohmann::json ScriptRunner::Dump() {
  nlohmann::json j;
  j["scene"] = Scenes::Active().name();
  j["frame"] = Time::frames();
  j["time"] = Time::time();
  j["realTime"] = Time::realTime();
  j["timeScale"] = Time::scale();
  j["storeState"] = StoreStateName(Store::Get().State());
  j["storeReason"] = Store::Get().StateReason();
  // Added fields go in last, so one that shares a built-in name replaces it here, in line with
  // FieldValue, which looks among the added ones first.
  for (auto& [name, field] : Fields()) j[name] = field();
  return j;
}

std::optional<nlohmann::json> ScriptRunner::FieldValue(std::string_view name) {
  // Splits at the first colon, so "text:a:b" asks for the text of the node "a:b". An empty result
  // means there is no such field, whereas a text query that finds no text gives a JSON null.
  auto colon = name.find(':');
  if (colon != std::string_view::npos) {
    std::string_view kind = name.substr(0, colon);
    std::string node(name.substr(colon + 1));
    Node* n = FindNode(node, true);
    if (kind == "exists") return n != nullptr;
    if (kind == "active") return n && n->shownInTree();
    if (kind == "text") {
      auto* t = n ? n->GetBelow<engine::Text>(true) : nullptr;
      return t ? nlohmann::json(t->text()) : nlohmann::json(nullptr);
    }
    return std::nullopt;
  }
  if (auto it = Fields().find(name); it != Fields().end()) return it->second();
  // Only names that are not among the added fields get this far, since a dump calls the function
  // of every added field.
  nlohmann::json all = Dump();
  if (all.contains(std::string(name))) return all[std::string(name)];
  return std::nullopt;
}

bool ScriptRunner::Load(std::string_view text, std::string name) {
  name_ = std::move(name);
  lines_.clear();
  pc_ = 0;
  std::istringstream in{std::string(text)};
  std::string raw;
  int number = 0;
  bool ok = true;
  while (std::getline(in, raw)) {
    ++number;
    // A # starts a comment even between quotes, because the cut comes before the words are split.
    auto hash = raw.find('#');
    if (hash != std::string::npos) raw.resize(hash);
    auto words = Split(raw);
    if (words.empty()) continue;
    static const char* builtIn[] = {"wait",  "frames", "tap",  "press",   "drag",      "key",
                                    "screenshot", "dump", "log", "expect", "waituntil", "quit",
                                    "timescale"};
    bool known = Commands().count(words[0]) > 0;
    for (const char* b : builtIn) known |= words[0] == b;
    // A bad line does not end the reading, so one load reports all unknown commands. Arguments are
    // checked only when the line runs.
    if (!known) {
      Log::Error(name_ + ":" + std::to_string(number) + ": unknown command '" + words[0] + "'");
      ok = false;
      continue;
    }
    lines_.push_back({number, std::move(words)});
  }
  return ok;
}

bool ScriptRunner::LoadFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) {
    Log::Error("Cannot read script " + file.string());
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  return Load(ss.str(), file.string());
}

void ScriptRunner::Start() {
  // A second call adds no second hook, which would run the script twice per frame. The hook holds
  // this runner's address, so the runner must not go away while it is registered.
  if (!hook_) hook_ = Loop::AddHook(Loop::Phase::Input, [this] { Tick(); });
}

void ScriptRunner::Fail(const Line& line, const std::string& message) {
  std::string text = name_ + ":" + std::to_string(line.number) + ": " + message;
  Log::Error(text);
  errors_.push_back(text);
  ++failures_;
}

void ScriptRunner::Tick() {
  // Looked at before any wait, so a screenshot that failed ends the run even while a long wait is
  // pending. It sets its own flag and does not count among the failures, which keeps the two exit
  // codes apart.
  if (!unwritten_->empty()) {
    for (const auto& text : *unwritten_) {
      Log::Error(text + "; the run ends here");
      errors_.push_back(text);
    }
    unwritten_->clear();
    screenshotFailed_ = true;
    quit_ = true;
  }
  if (waiting_) {
    bool done = false;
    // A condition takes precedence, then a frame count, then the clock. The condition is tried
    // before its deadline, so one that comes true on the last frame still passes.
    if (waitCondition_) {
      done = waitCondition_();
      if (!done && Time::realTime() >= waitDeadline_) {
        Fail(*waitLine_, "timed out waiting for " + waitDescription_);
        done = true;
      }
    } else if (waitFrames_ > 0) {
      // A count of 1 set in this Tick runs out in the next, so exactly one frame passes between
      // the two lines.
      done = --waitFrames_ <= 0;
    } else {
      // The small slack keeps rounding in the summed frame times from costing one more frame.
      done = Time::realTime() + 1e-6 >= waitUntilTime_;
    }
    if (!done) return;
    waiting_ = false;
    // A condition left set would be taken for the next wait's own, whatever kind that is.
    waitCondition_ = nullptr;
  }
  while (!quit_ && pc_ < lines_.size()) {
    // The position moves on before the line runs, so after a wait the script resumes at the line
    // that follows.
    const Line& line = lines_[pc_++];
    if (!Execute(line)) return;
  }
}

// Returns true to go on with the next line in the same frame, false to leave the rest for a later
// Tick. Lines with bad arguments return true, as they have nothing to wait for.
bool ScriptRunner::Execute(const Line& line) {
  const Args& w = line.words;
  const std::string& cmd = w[0];
  auto need = [&](std::size_t n) {
    if (w.size() - 1 >= n) return true;
    Fail(line, cmd + " needs " + std::to_string(n) + " argument(s)");
    return false;
  };
  // A word that is no number, or a wait that could never end (nan, inf, below 0), fails the
  // line instead of hanging the run.
  auto number = [&](std::size_t i, float& out, bool atLeastZero = true) {
    if (NumberFromText(w[i], out) && std::isfinite(out) && (!atLeastZero || out >= 0)) return true;
    Fail(line, cmd + ": expected a number" + (atLeastZero ? ", 0 or more" : "") + ": " + w[i]);
    return false;
  };
  float a = 0, b = 0, c = 0, d = 0;
  if (cmd == "wait") {
    if (!need(1) || !number(1, a)) return true;
    waiting_ = true;
    // Real time, so a wait still ends when the script has set the time scale to 0.
    waitUntilTime_ = Time::realTime() + a;
    return false;
  }
  if (cmd == "frames") {
    if (!need(1) || !number(1, a)) return true;
    waiting_ = true;
    waitFrames_ = static_cast<long long>(a);
    return false;
  }
  if (cmd == "timescale") {
    if (need(1) && number(1, a)) Time::SetScale(a);
    return true;
  }
  if (cmd == "tap") {
    if (!need(2) || !number(1, a, false) || !number(2, b, false)) return true;
    Input::InjectTap(FromScreenshot(a, b));
    waiting_ = true;
    waitFrames_ = 1;
    return false;
  }
  if (cmd == "press") {
    if (!need(1)) return true;
    Node* n = FindNode(w[1]);
    if (!n) {
      Fail(line, "no active node named '" + w[1] + "'");
      return true;
    }
    auto centre = CentreOf(n);
    if (!centre) {
      Fail(line, "'" + w[1] + "' is not a UI element");
      return true;
    }
    Input::InjectTap(*centre);
    waiting_ = true;
    waitFrames_ = 1;
    return false;
  }
  if (cmd == "drag") {
    if (!need(4) || !number(1, a, false) || !number(2, b, false) || !number(3, c, false) ||
        !number(4, d, false))
      return true;
    float seconds = 0.3f;
    if (w.size() > 5 && !number(5, seconds)) return true;
    // The default 0.3 s makes 18 steps. The minimum of 2 gives a drag of 0 s some movement and
    // keeps the division below from meeting a zero.
    const int steps = std::max(2, static_cast<int>(seconds * 60));
    Vec2 from = FromScreenshot(a, b), to = FromScreenshot(c, d);
    Input::InjectPointerDown(from);
    // One move per frame, as a finger would.
    auto step = std::make_shared<int>(0);
    waiting_ = true;
    waitCondition_ = [=] {
      if (*step < steps) {
        ++*step;
        Input::InjectPointerMove(Lerp(from, to, static_cast<float>(*step) / steps));
        return false;
      }
      Input::InjectPointerUp(to);
      return true;
    };
    waitDeadline_ = Time::realTime() + seconds + 5;
    // Points into lines_, which must therefore stay unchanged until the wait is over.
    waitLine_ = &line;
    waitDescription_ = "the drag";
    return false;
  }
  if (cmd == "key") {
    if (!need(1)) return true;
    Key k = KeyByName(w[1]);
    if (k == Key::Unknown) {
      Fail(line, "unknown key '" + w[1] + "'");
      return true;
    }
    Input::InjectKeyDown(k);
    Input::InjectKeyUp(k);
    waiting_ = true;
    waitFrames_ = 1;
    return false;
  }
  if (cmd == "screenshot") {
    if (!need(1)) return true;
    std::string file = w[1];
    std::string where = name_ + ":" + std::to_string(line.number);
    // The result comes after this line is done, so the callback carries copies of the names and
    // its own share of the list instead of the runner. The next Tick picks up what it put there.
    Graphics::CaptureNextFrame(file, [file, where, unwritten = unwritten_](bool ok) {
      if (ok) Log::Info("screenshot: " + file);
      else unwritten->push_back(where + ": cannot write the screenshot " + file);
    });
    waiting_ = true;
    waitFrames_ = 1;
    return false;
  }
  if (cmd == "dump") {
    if (!need(1)) return true;
    std::ofstream out(w[1]);
    out << Resources::JsonText(Dump(), 2) << "\n";
    // One test covers both a file that did not open and a write that failed, as either leaves the
    // stream in a failed state.
    if (!out) Fail(line, "cannot write " + w[1]);
    return true;
  }
  if (cmd == "log") {
    std::string text;
    for (std::size_t i = 1; i < w.size(); ++i) text += (i > 1 ? " " : "") + w[i];
    Log::Info("script: " + text);
    return true;
  }
  if (cmd == "expect" || cmd == "waituntil") {
    if (!need(2)) return true;
    std::string field = w[1], expected = w[2];
    // Captures copies because waituntil calls it in later Ticks, after this function has returned.
    // A field that does not exist never matches, so waituntil can wait for one that appears later.
    auto matches = [field, expected] {
      auto v = FieldValue(field);
      return v && AsText(*v) == expected;
    };
    // The check looks once, at this moment; waituntil below looks again on each Tick, for 10 s of
    // real time unless a third argument says otherwise.
    if (cmd == "expect") {
      if (!matches()) {
        auto v = FieldValue(field);
        Fail(line, "expected " + field + " = " + expected + ", found " +
                       (v ? AsText(*v) : std::string("(no such field)")));
      }
      return true;
    }
    float timeout = 10;
    if (w.size() > 3 && !number(3, timeout)) return true;
    waiting_ = true;
    waitCondition_ = matches;
    waitDeadline_ = Time::realTime() + timeout;
    waitLine_ = &line;
    waitDescription_ = field + " = " + expected;
    return false;
  }
  if (cmd == "quit") {
    quit_ = true;
    return false;
  }
  // Comes after the built-in commands, so an added one under a built-in name is never called. The
  // command gets its words without its own name, and any text it returns is the line's failure.
  auto it = Commands().find(cmd);
  if (it != Commands().end()) {
    Args args(w.begin() + 1, w.end());
    std::string error = it->second(args);
    if (!error.empty()) Fail(line, error);
    // A game command counts as input: let a frame pass before the next line.
    waiting_ = true;
    waitFrames_ = 1;
    return false;
  }
  // Load has already refused unknown names, so this is reached when a command was removed between
  // loading and running, as ClearAdded does.
  Fail(line, "unknown command '" + cmd + "'");
  return true;
}

}  // namespace engine
