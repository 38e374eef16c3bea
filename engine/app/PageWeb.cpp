// What the page (and the page's test) can ask of the running game: the script runner's state
// fields, script commands, the back key for the browser's back gesture, the store's close
// when another tab takes the game over, and the arrival of the page's later package.
#include <emscripten.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/ScriptRunner.h"
#include "engine/assets/Resources.h"
#include "engine/input/Input.h"
#include "engine/store/Store.h"
#include "engine/text/FontChain.h"
#include "engine/text/GlyphAtlas.h"

namespace {
// The page fetches its later package (the sounds, the fonts of other scripts) from the start.
[[maybe_unused]] const bool g_laterPackageComing = (engine::Resources::SetAwaitingMore(true), true);
}  // namespace

// A state field (ScriptRunner::FieldValue) as JSON text; "null" when there is no such field.
extern "C" EMSCRIPTEN_KEEPALIVE const char* loom_field(const char* name) {
  static std::string text;
  auto v = engine::ScriptRunner::FieldValue(name ? name : "");
  text = v ? engine::Resources::JsonText(*v) : "null";
  return text.c_str();
}

// Plays script lines (docs/scripts.md) from the next frame on. Returns 0, or 1 when the text
// does not parse (the runner logs why). Runners stay: their frame hooks hold them.
extern "C" EMSCRIPTEN_KEEPALIVE int loom_script(const char* text) {
  static std::vector<std::unique_ptr<engine::ScriptRunner>> runners;
  auto runner = std::make_unique<engine::ScriptRunner>();
  if (!runner->Load(text ? text : "", "page")) return 1;
  runner->Start();
  runners.push_back(std::move(runner));
  return 0;
}

// The browser's back gesture or button: the game's back key.
extern "C" EMSCRIPTEN_KEEPALIVE void loom_back() {
  engine::Input::InjectKeyDown(engine::Key::Escape);
  engine::Input::InjectKeyUp(engine::Key::Escape);
}

// Another tab takes the game over: the store lands what waits and closes (its file whole, no
// log beside it) before the page saves the folder a last time. The page has stopped the frame
// loop first, so nothing opens it again.
extern "C" EMSCRIPTEN_KEEPALIVE void loom_close_store() { engine::Store::Install(nullptr); }

// The later package's files are in place: fonts that text wanted meanwhile open now (the text
// is laid out again: the atlas starts over), and whatever found a file missing looks again.
// Returns 1 when some text had waited for a font, else 0.
extern "C" EMSCRIPTEN_KEEPALIVE int loom_assets_arrived() {
  engine::Resources::SetAwaitingMore(false);
  const bool waited = engine::FontChain::Shared().LookAgain();
  if (waited) engine::GlyphAtlas::Shared().Clear();
  engine::Resources::Arrived().Raise();
  return waited ? 1 : 0;
}
