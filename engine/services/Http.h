#pragma once
// One HTTP GET at a time per call, answered on the main thread (through MainThread, on a later
// pump, never inside Get). The callback is the caller's: capture weak references if the
// requester may be gone by then.
#include <chrono>
#include <functional>
#include <string>

namespace engine {

struct HttpResponse {
  // The request completed and the status is 2xx.
  bool ok = false;
  // The HTTP status; 0 when no answer came.
  int status = 0;
  std::string body;
  // Why it failed (empty when ok): a transport error, a timeout, or "HTTP <status>".
  std::string error;
};

class Http {
 public:
  using Callback = std::function<void(const HttpResponse&)>;
  static constexpr std::chrono::milliseconds kDefaultTimeout{10000};

  virtual ~Http() = default;
  // GETs `url` (http or https), giving up after `timeout` in all.
  virtual void Get(const std::string& url, std::chrono::milliseconds timeout, Callback done) = 0;
  void Get(const std::string& url, Callback done) { Get(url, kDefaultTimeout, std::move(done)); }
};

}  // namespace engine
