// The page's services: HTTP on fetch, links in a new tab, sharing through the Web Share API
// (the clipboard where the browser has none), full screen through the Fullscreen API.
#include <emscripten.h>

#include <cstdlib>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/services/AppConfig.h"
#include "engine/services/DesktopApplication.h"
#include "engine/services/MainThread.h"
#include "engine/services/PlatformServices.h"

namespace engine {
namespace {

// Answers at most 8 MiB, like the desktop client.
constexpr int kMaxBody = 8 << 20;

struct Request {
  std::string url;
  Http::Callback done;
};

std::map<int, Request>& Pending() {
  static std::map<int, Request> pending;
  return pending;
}

// clang-format off
EM_JS(void, loom_fetch_start, (int id, const char* urlPtr, int timeoutMs, int maxBody), {
  const url = UTF8ToString(urlPtr);
  const done = (status, body, error) => {
    const bytes = body ? new Uint8Array(body) : new Uint8Array(0);
    const ptr = _malloc(bytes.length + 1);
    HEAPU8.set(bytes, ptr);
    const errLength = lengthBytesUTF8(error) + 1;
    const err = _malloc(errLength);
    stringToUTF8(error, err, errLength);
    _loom_fetch_done(id, status, ptr, bytes.length, err);
    _free(ptr);
    _free(err);
  };
  if (!/^https?:/i.test(url)) { done(0, null, "only http and https"); return; }
  const abort = new AbortController();
  const timer = setTimeout(() => abort.abort(), timeoutMs);
  fetch(url, {signal: abort.signal, redirect: "follow"})
    .then((r) => r.arrayBuffer().then((b) => {
      clearTimeout(timer);
      if (b.byteLength > maxBody) done(r.status, null, "answer larger than " + maxBody + " bytes");
      else done(r.status, b, r.ok ? "" : "HTTP " + r.status);
    }))
    .catch((e) => {
      clearTimeout(timer);
      done(0, null, abort.signal.aborted ? "no answer within " + timeoutMs + " ms" : String(e && e.message || e));
    });
});

EM_JS(int, loom_open_url, (const char* urlPtr), {
  // With noopener the browser answers null even when it opened the tab: no failure to tell.
  window.open(UTF8ToString(urlPtr), "_blank", "noopener");
  return 1;
});

EM_JS(void, loom_share, (const char* subjectPtr, const char* textPtr), {
  const title = UTF8ToString(subjectPtr), text = UTF8ToString(textPtr);
  if (navigator.share) {
    navigator.share({title, text}).catch(() => {});  // the player may cancel
  } else if (navigator.clipboard) {
    navigator.clipboard.writeText(text).catch(() => console.log("share: " + text));
  } else {
    console.log("share: " + text);
  }
});
// clang-format on

class FetchHttp final : public Http {
 public:
  using Http::Get;
  void Get(const std::string& url, std::chrono::milliseconds timeout, Callback done) override {
    static int next = 1;
    int id = next++;
    Pending().emplace(id, Request{url, std::move(done)});
    loom_fetch_start(id, url.c_str(), static_cast<int>(timeout.count() < 1 ? 1 : timeout.count()), kMaxBody);
  }
};

// The whole page goes full screen (the game's column on its linen, as in any window); on a
// phone it then keeps to portrait where the browser can lock it. The browser grants it only
// within a moment of a touch or a click, which the tap on the switch is.
EM_JS(int, loom_full_screen_offered, (), {
  return (document.fullscreenEnabled || document.webkitFullscreenEnabled) ? 1 : 0;
});
EM_JS(int, loom_full_screen_on, (), {
  return (document.fullscreenElement || document.webkitFullscreenElement) ? 1 : 0;
});
EM_JS(void, loom_set_full_screen, (int on), {
  const page = document.documentElement;
  const said = (e) => console.warn("full screen: " + e);
  if (on) {
    const ask = page.requestFullscreen ? page.requestFullscreen({navigationUI: "hide"}) : page.webkitRequestFullscreen();
    Promise.resolve(ask).then(() => {
      if (screen.orientation && screen.orientation.lock) screen.orientation.lock("portrait").catch(() => {});
    }, said);
  } else if (document.fullscreenElement || document.webkitFullscreenElement) {
    Promise.resolve(document.exitFullscreen ? document.exitFullscreen() : document.webkitExitFullscreen()).catch(said);
  }
});

class PageApplication final : public DesktopApplication {
 public:
  PageApplication() : DesktopApplication(AppConfig::Get()) {}
  bool CanGoFullScreen() const override { return loom_full_screen_offered() != 0; }
  bool IsFullScreen() const override { return loom_full_screen_on() != 0; }
  void SetFullScreen(bool on) override {
    if (CanGoFullScreen()) loom_set_full_screen(on ? 1 : 0);
  }
};

class PageBrowser final : public Browser {
 public:
  bool OpenUrl(std::string_view url) override {
    std::string link(url);
    if (link.rfind("http://", 0) != 0 && link.rfind("https://", 0) != 0) {
      Log::Warning("Browser: not a web link: " + link);
      return false;
    }
    return loom_open_url(link.c_str()) != 0;
  }
};

class PageShareSheet final : public ShareSheet {
 public:
  void Share(const ShareRequest& request) override {
    // A file in the page's memory cannot be handed to another app: the text goes alone.
    if (!request.file.empty()) Log::Info("Share \"" + request.subject + "\": file left out: " + request.file.string());
    loom_share(request.subject.c_str(), request.text.c_str());
  }
};

}  // namespace

std::unique_ptr<Http> PlatformHttp() { return std::make_unique<FetchHttp>(); }
std::unique_ptr<Browser> PlatformBrowser() { return std::make_unique<PageBrowser>(); }
std::unique_ptr<ShareSheet> PlatformShareSheet() { return std::make_unique<PageShareSheet>(); }
std::unique_ptr<Application> PlatformApplication() { return std::make_unique<PageApplication>(); }

}  // namespace engine

// fetch's answer, on the page's thread; handed to the caller on a later pump, as Http promises.
extern "C" EMSCRIPTEN_KEEPALIVE void loom_fetch_done(int id, int status, const char* body, int length,
                                                     const char* error) {
  auto& pending = engine::Pending();
  auto it = pending.find(id);
  if (it == pending.end()) return;
  engine::HttpResponse r;
  r.status = status;
  r.body.assign(body, static_cast<size_t>(length));
  std::string why = error ? error : "";
  r.ok = status >= 200 && status < 300 && why.empty();
  if (!why.empty()) r.error = why.rfind("HTTP ", 0) == 0 ? why : "GET " + it->second.url + ": " + why;
  engine::MainThread::Post([done = std::move(it->second.done), r = std::move(r)] { done(r); });
  pending.erase(it);
}
