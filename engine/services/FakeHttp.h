#pragma once
// A scriptable HTTP client for tests. Answers set for a URL are delivered through MainThread
// (like the real one) when Get is called; other requests wait until Respond() answers them.
#include <map>
#include <vector>

#include "engine/services/Http.h"

namespace engine {

class FakeHttp : public Http {
 public:
  struct Pending {
    std::string url;
    std::chrono::milliseconds timeout;
    Callback done;
  };

  using Http::Get;
  void Get(const std::string& url, std::chrono::milliseconds timeout, Callback done) override;

  // Answers every later GET of `url` with `response`.
  void SetResponse(const std::string& url, HttpResponse response) { responses[url] = std::move(response); }
  // Answers the oldest waiting request (through MainThread); false when none waits.
  bool Respond(HttpResponse response);

  std::map<std::string, HttpResponse> responses;
  std::vector<std::string> requested;
  std::vector<Pending> pending;
};

}  // namespace engine
