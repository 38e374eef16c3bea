#pragma once
// HTTP on libcurl: one worker thread drives every request in flight; answers are posted to
// the main thread. Only http and https, redirects followed (at most 5, http/https only),
// answers capped at 8 MiB. Destroying it (also at process exit) stops the worker and drops
// requests still in flight without calling their callbacks.
#include <memory>

#include "engine/services/Http.h"

namespace engine {

class CurlHttp : public Http {
 public:
  static constexpr size_t kMaxBody = 8u << 20;

  CurlHttp();
  ~CurlHttp() override;
  CurlHttp(const CurlHttp&) = delete;
  CurlHttp& operator=(const CurlHttp&) = delete;

  using Http::Get;
  void Get(const std::string& url, std::chrono::milliseconds timeout, Callback done) override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
